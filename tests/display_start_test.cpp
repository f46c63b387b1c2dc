// The programs' start on a display: a display that cannot be had is told in one line, a
// server that never answers is given up after a bounded wait, and what the display's libraries
// write meanwhile is never lost.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace vennick {
namespace {

// Our environment with the given changes, for one of the build's games. Its runtime folder is
// `runtime`, an empty one of its own: on a Wayland desktop the inherited one holds wayland-0,
// and the game would open there.
std::vector<std::string> GameEnvironment(const std::vector<std::string>& unset, const std::vector<std::string>& set,
                                         const std::string& runtime) {
  std::error_code error;
  if (!std::filesystem::create_directory(runtime, error)) ADD_FAILURE() << "cannot make " << runtime;
  std::vector<std::string> env;
  for (const std::string& entry : test::CurrentEnvironment()) {
    std::string name = entry.substr(0, entry.find('='));
    bool drop = name == "ASAN_OPTIONS" || name == "XDG_RUNTIME_DIR";
    for (const std::string& u : unset) drop = drop || name == u;
    if (!drop) env.push_back(entry);
  }
  // The sanitizer build's leak check would only report the display libraries' own allocations.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  env.push_back("XDG_RUNTIME_DIR=" + runtime);
  for (const std::string& s : set) env.push_back(s);
  return env;
}

// Every way of naming a display, left out of a game's environment so that a test names its own.
const std::vector<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                                    "SDL_VIDEODRIVER"};

// One of the build's games run with the given environment changes (within the test runner's
// bound); its exit code and what it wrote on stderr.
test::ProgramResult RunGame(const std::string& program, const std::vector<std::string>& unset,
                            const std::vector<std::string>& set) {
  test::WorkFolder folder;
  return test::RunProgram({test::BinDir() + "/" + program}, GameEnvironment(unset, set, folder.Path("runtime")),
                          std::chrono::seconds(20));
}

// Polls `done` every 50 ms for at most `limit`; whether it came true.
bool WaitFor(std::chrono::seconds limit, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A TCP port on the loopback, bound but not listening, held for the object's lifetime: an X
// display there has no server, and no other program can start one on it meanwhile.
class DeadDisplay {
 public:
  DeadDisplay() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot bind a loopback port";
      return;
    }
    number_ = ntohs(address.sin_port) - 6000;  // X display N listens on TCP port 6000 + N
    if (number_ <= 0) ADD_FAILURE() << "port " << ntohs(address.sin_port) << " is below any display's";
  }
  ~DeadDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  DeadDisplay(const DeadDisplay&) = delete;
  DeadDisplay& operator=(const DeadDisplay&) = delete;
  std::string Name() const { return "127.0.0.1:" + std::to_string(number_); }

 private:
  int fd_ = -1;
  int number_ = 0;
};

// A display of this machine that the test stands for, at its abstract socket
// ("@/tmp/.X11-unix/X<n>"), where the X libraries look first; bound for the object's lifetime,
// at a free display far above those an Xvfb picks for itself.
class LocalXSocket {
 public:
  // Nobody listens: a display with no server, whose connections are refused, and clients find
  // what serves the display's socket file.
  static LocalXSocket Unserved() { return LocalXSocket(Mode::kUnserved); }
  // Each connection is let go once its set-up request is read, without a word, as an X server
  // does that resets itself when its last client leaves. After `count` connections (0: never)
  // the socket stops listening, and clients find what serves the display's socket file.
  static LocalXSocket LettingGo(int count = 0) { return LocalXSocket(Mode::kLettingGo, count); }
  // Each connection is refused in the server's words.
  static LocalXSocket Refusing(const std::string& words) { return LocalXSocket(Mode::kRefusing, 0, words); }
  // Each connection is taken and held, and nothing is ever said: a server that has stopped.
  static LocalXSocket Silent() { return LocalXSocket(Mode::kSilent); }
  // Listens, and never takes a connection: they wait in its queue.
  static LocalXSocket NeverTaking() { return LocalXSocket(Mode::kNeverTaking); }
  // Each connection is passed on to the display's socket file, where an X server of the test's
  // listens, and cut (both ends closed) once the server has sent its set-up answer and
  // `bytes` more: a connection that breaks while its client starts.
  static LocalXSocket Cutting(size_t bytes) { return LocalXSocket(Mode::kCutting, 0, "", bytes); }

  ~LocalXSocket() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    if (fd_ >= 0) close(fd_);
  }
  LocalXSocket(const LocalXSocket&) = delete;
  LocalXSocket& operator=(const LocalXSocket&) = delete;

  int Number() const { return number_; }
  std::string Name() const { return std::string(":").append(std::to_string(number_)); }
  // The connections taken so far, and let go (or cut) so far.
  int Taken() const { return taken_; }
  int LetGo() const { return letGo_; }

 private:
  enum class Mode { kUnserved, kLettingGo, kRefusing, kSilent, kNeverTaking, kCutting };

  // A connection passed on: the client's end, the server's, and what the server sent so far.
  struct Link {
    int client;
    int server;
    size_t fromServer = 0;
    std::string header;  // the first 8 bytes of the server's set-up answer
  };

  explicit LocalXSocket(Mode mode, int lettingGo = 0, std::string refusal = "", size_t cutAfter = 0)
      : mode_(mode), lettingGo_(lettingGo), refusal_(std::move(refusal)), cutAfter_(cutAfter) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    for (int tried = 0; fd_ >= 0 && number_ < 0 && tried < 1000; ++tried) {
      int n = 1000 + (static_cast<int>(getpid()) + tried) % 1000;
      const std::string path = SocketFile(n);
      bool taken = std::filesystem::exists(path) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock");
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, path.data(), path.size());
      socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      if (!taken && bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0) number_ = n;
    }
    const bool listening = mode != Mode::kUnserved;
    if (number_ < 0 || (listening && listen(fd_, 16) != 0)) {
      ADD_FAILURE() << "cannot stand for an X display: " << std::strerror(errno);
      return;
    }
    if (listening && mode != Mode::kNeverTaking) server_ = std::thread([this] { Serve(); });
  }

  static std::string SocketFile(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

  // The X protocol's answer of a server that refuses a client: "failed", the words' length,
  // the protocol's version (11.0), the words' length in 4-byte units, then the words, padded
  // to a multiple of 4 bytes; in the client's byte order, little-endian ('l') for the games.
  std::string Refusal() const {
    std::string words = refusal_;
    words.resize((words.size() + 3) / 4 * 4, '\0');
    const auto units = static_cast<char>(words.size() / 4);
    return std::string{0, static_cast<char>(refusal_.size()), 11, 0, 0, 0, units, 0} + words;
  }

  void Serve() {
    std::vector<int> held;
    std::vector<Link> links;
    while (!stop_) {
      std::vector<pollfd> waiting;
      if (fd_ >= 0) waiting.push_back({fd_, POLLIN, 0});
      for (const Link& link : links) {
        waiting.push_back({link.client, POLLIN, 0});
        waiting.push_back({link.server, POLLIN, 0});
      }
      if (poll(waiting.data(), waiting.size(), 50) <= 0) continue;
      for (size_t i = 0; i < links.size();) {
        const size_t at = i * 2 + (fd_ >= 0 ? 1 : 0);
        if (((waiting[at].revents | waiting[at + 1].revents) != 0 && !PassOn(links[i], waiting[at].revents != 0))) {
          close(links[i].client);
          close(links[i].server);
          links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
          waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(at), waiting.begin() + static_cast<std::ptrdiff_t>(at) + 2);
          ++letGo_;
        } else {
          ++i;
        }
      }
      if (fd_ < 0 || waiting[0].revents == 0) continue;
      int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++taken_;
      if (mode_ == Mode::kSilent) {
        held.push_back(client);
      } else if (mode_ == Mode::kCutting) {
        int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = SocketFile(number_);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (server >= 0 && connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
          links.push_back(Link{client, server, 0, ""});
        } else {
          if (server >= 0) close(server);
          close(client);
        }
      } else {
        LetGoOf(client);
      }
    }
    for (int client : held) close(client);
    for (const Link& link : links) {
      close(link.client);
      close(link.server);
    }
  }

  // The connection of a server that lets go, or refuses.
  void LetGoOf(int client) {
    char request[12];
    pollfd reading{client, POLLIN, 0};
    if (poll(&reading, 1, 5000) > 0) (void)!read(client, request, sizeof request);
    if (mode_ == Mode::kRefusing) {
      const std::string answer = Refusal();
      // (A client gone already must not end the test with SIGPIPE.)
      (void)!send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    // The listener goes before the client learns of it, so that the client's next try finds
    // the display's socket file.
    if (++letGo_ == lettingGo_) {
      close(fd_);
      fd_ = -1;
    }
    close(client);
  }

  // Passes on what waits on the link, from the client or from the server; false once it ends.
  bool PassOn(Link& link, bool fromClient) {
    char buffer[65536];
    ssize_t n = read(fromClient ? link.client : link.server, buffer, sizeof buffer);
    if (n <= 0) return false;
    size_t size = static_cast<size_t>(n);
    if (fromClient) return send(link.server, buffer, size, MSG_NOSIGNAL) == n;
    // The set-up answer's length: 8 bytes, then as many 4-byte units as its bytes 6 and 7 say.
    for (size_t i = 0; i < size && link.header.size() < 8; ++i) link.header += buffer[i];
    size_t cut = SIZE_MAX;
    if (link.header.size() == 8) {
      cut = 8 + 4 * (static_cast<unsigned char>(link.header[6]) | static_cast<unsigned char>(link.header[7]) << 8) +
            cutAfter_;
    }
    size_t passed = std::min(size, cut - link.fromServer);
    link.fromServer += passed;
    return send(link.client, buffer, passed, MSG_NOSIGNAL) == static_cast<ssize_t>(passed) && link.fromServer < cut;
  }

  Mode mode_;
  int fd_ = -1;
  int number_ = -1;
  int lettingGo_;
  std::string refusal_;
  size_t cutAfter_;
  std::atomic<int> taken_{0};
  std::atomic<int> letGo_{0};
  std::atomic<bool> stop_{false};
  std::thread server_;
};

// The reason the no-display line gives for a driver: the words in the brackets after its name
// ("KMSDRM not available" in "tried ..., KMSDRM (KMSDRM not available) ..."), or "" when there
// are none.
std::string ReasonOf(const std::string& line, const std::string& driver) {
  size_t open = line.find(" " + driver + " (");
  if (open == std::string::npos) return "";
  open += driver.size() + 3;
  size_t close = line.find(')', open);
  return close == std::string::npos ? "" : line.substr(open, close - open);
}

// A program running beside the test in a process group of its own, its stderr going to a file
// and the test's descriptor `handed` (if any) open in it as descriptor 3; ended, with all it
// started, when the object goes.
class Beside {
 public:
  Beside(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
         const std::string& stderrPath, int handed = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (handed >= 0) posix_spawn_file_actions_adddup2(&actions, handed, 3);
    pid_ = test::StartProgram(argv, environment, actions);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Beside() {
    if (!Running()) return;
    kill(-pid_, SIGTERM);
    if (!WaitFor(std::chrono::seconds(5), [this] { return !Running(); })) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

  bool Running() {
    if (pid_ < 0 || ended_) return false;
    int status = 0;
    ended_ = waitpid(pid_, &status, WNOHANG) == pid_;
    if (ended_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return !ended_;
  }
  // How it ended, as a shell tells it (128 + N for signal N); -1 while it runs.
  int Status() const { return status_; }
  void Signal(int signal) const { kill(pid_, signal); }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = -1;
};

// An X server of the test's own, Xvfb on the display of a LocalXSocket, which holds the
// display's abstract socket and serves it as the test says. Xvfb listens on the
// display's socket file only; and it never resets itself, so that it drops none of its own
// (when the test's last xdotool leaves, say). The abstract socket is bound first: with it
// free, an Xvfb started meanwhile by another test could take the display for its own.
class TestXServer {
 public:
  TestXServer(const test::WorkFolder& folder, int display) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "cannot make a pipe: " << std::strerror(errno);
      return;
    }
    server_ = std::make_unique<Beside>(
        std::vector<std::string>{"Xvfb", ":" + std::to_string(display), "-displayfd", "3", "-nolisten", "tcp",
                                 "-nolisten", "local", "-noreset", "-screen", "0", "1024x768x24"},
        test::CurrentEnvironment(), folder.Path("xvfb.log"), ends[1]);
    close(ends[1]);
    // Xvfb writes the display's number once it takes clients.
    std::string number;
    WaitFor(std::chrono::seconds(20), [&] {
      pollfd reading{ends[0], POLLIN, 0};
      char c = 0;
      while (poll(&reading, 1, 0) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
      return c == '\n' || !server_->Running();
    });
    close(ends[0]);
    if (number.empty()) ADD_FAILURE() << "Xvfb gave no display: " << test::ReadBytes(folder.Path("xvfb.log"));
    number_ = number.empty() ? -1 : std::stoi(number);
  }
  int Number() const { return number_; }
  std::string Name() const { return ":" + std::to_string(number_); }
  void Signal(int signal) const { server_->Signal(signal); }

 private:
  std::unique_ptr<Beside> server_;
  int number_ = -1;
};

TEST(NoDisplay, EitherProgramEndsAtOnceWithStatusOneAndOneLineSayingWhy) {
  test::WorkFolder folder;
  DeadDisplay dead;
  LocalXSocket nobody = LocalXSocket::Unserved();
  LocalXSocket lettingAllGo = LocalXSocket::LettingGo();
  const std::string refused = "Authorization required, but no authorization protocol specified\n";
  LocalXSocket refusing = LocalXSocket::Refusing(refused);
  // An X server with one screen, on a display whose abstract socket nobody serves.
  LocalXSocket xvfbs = LocalXSocket::Unserved();
  TestXServer oneScreen(folder, xvfbs.Number());
  const std::string screen5 = oneScreen.Name() + ".5";
  struct Case {
    const char* what;
    std::vector<std::string> set;
    std::string named;   // what the line must name
    std::string x11End;  // how the reason of the X11 driver must end ("": any way)
    bool triedAgain;     // the X11 driver, for as long as the game tries a server that is there
  };
  const Case cases[] = {
      {"no DISPLAY", {}, "DISPLAY is not set", "", false},
      {"a DISPLAY without a server", {"DISPLAY=" + dead.Name()}, "DISPLAY=" + dead.Name(), "", false},
      {"a local DISPLAY without a server", {"DISPLAY=" + nobody.Name()}, "DISPLAY=" + nobody.Name(), "", false},
      {"a server that lets every connection go", {"DISPLAY=" + lettingAllGo.Name()},
       "DISPLAY=" + lettingAllGo.Name(), "its X server let every connection go unanswered for 2 s", true},
      // The X library writes the server's words on stderr itself, with no line end.
      {"a server that refuses in words", {"DISPLAY=" + refusing.Name()}, "DISPLAY=" + refusing.Name(),
       ": " + refused.substr(0, refused.size() - 1), false},
      // The server answered: what it said is told at once.
      {"a screen its server lacks", {"DISPLAY=" + screen5}, "DISPLAY=" + screen5,
       "its X server has no screen 5, only screen 0", false},
  };
  for (const char* program : {"vennick-hotseat", "vennick-solo"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " with " + c.what);
      const int letGoBefore = lettingAllGo.LetGo();
      test::ProgramResult out = RunGame(program, kDisplayVariables, c.set);
      EXPECT_EQ(out.exitCode, 1);
      ASSERT_FALSE(out.err.empty());
      EXPECT_EQ(out.err.find('\n'), out.err.size() - 1) << out.err;
      EXPECT_EQ(out.err.rfind("vennick: no display", 0), 0u) << out.err;
      EXPECT_NE(out.err.find(c.named), std::string::npos) << out.err;
      // Each driver with its own reason: "x11 (cannot connect to its X server)", say.
      const std::string x11 = ReasonOf(out.err, "x11");
      EXPECT_NE(x11, "") << out.err;
      EXPECT_TRUE(x11.ends_with(c.x11End)) << out.err;
      EXPECT_EQ(x11.find(" for 2 s") != std::string::npos, c.triedAgain) << out.err;
      if (c.triedAgain) {
        EXPECT_GT(lettingAllGo.LetGo() - letGoBefore, 1);
      }
    }
  }
}

// An X server that drops a connection still being set up, as Xvfb does when it resets itself
// at its last client's leaving (under load a game's start now and then falls in that moment):
// the game tries again, and its window comes up.
TEST(XServerReset, AStartWhoseConnectionTheServerLetGoIsTriedAgainAndTheWindowComesUp) {
  test::WorkFolder folder;
  LocalXSocket resetting = LocalXSocket::LettingGo(1);
  ASSERT_GE(resetting.Number(), 0);
  TestXServer server(folder, resetting.Number());
  ASSERT_EQ(server.Number(), resetting.Number());
  const std::string display = "DISPLAY=:" + std::to_string(server.Number());
  Beside game({test::BinDir() + "/vennick-hotseat"},
              GameEnvironment(kDisplayVariables, {display, "SDL_RENDER_VSYNC=0"}, folder.Path("runtime")),
              folder.Path("game.log"));

  // (The window is looked for only once the first connection has been let go, so that no
  // connection but the game's meets the resetting server.)
  ASSERT_TRUE(WaitFor(std::chrono::seconds(20), [&] { return resetting.LetGo() == 1 || !game.Running(); }));
  EXPECT_TRUE(WaitFor(std::chrono::seconds(20), [&] {
    return !game.Running() ||
           test::RunShell(display + " xdotool search --onlyvisible --name '^Vennick$' >/dev/null").exitCode == 0;
  }));

  EXPECT_TRUE(game.Running()) << test::ReadBytes(folder.Path("game.log"))
                              << "Xvfb's log: " << test::ReadBytes(folder.Path("xvfb.log"));
  EXPECT_EQ(resetting.LetGo(), 1);
  EXPECT_EQ(test::ReadBytes(folder.Path("game.log")), "");
}


// Drivers named in SDL_VIDEODRIVER, a list of them too, are tried in its order, each told with
// its own reason.
TEST(NoDisplay, TheDriversSdlVideoDriverNamesAreEachToldWithItsReason) {
  LocalXSocket nobody = LocalXSocket::Unserved();
  test::ProgramResult out =
      RunGame("vennick-hotseat", kDisplayVariables, {"DISPLAY=" + nobody.Name(), "SDL_VIDEODRIVER=wayland,,x11"});
  EXPECT_EQ(out.exitCode, 1);
  EXPECT_EQ(out.err.rfind("vennick: cannot start the display (SDL_VIDEODRIVER=wayland,,x11): tried wayland (", 0), 0u)
      << out.err;
  EXPECT_TRUE(out.err.ends_with(", x11 (cannot connect to its X server)\n")) << out.err;
  EXPECT_EQ(out.err.find('\n'), out.err.size() - 1) << out.err;
}

// A server that takes the connection and never answers (stopped, or a socket that holds the
// connection, or never takes it from its queue) is given up after a bounded wait, in one line
// naming the display; Ctrl+C and SIGTERM end that wait at once. (The cases run side by side:
// each waits out the bound.)
TEST(NoDisplay, AServerThatNeverAnswersIsGivenUpAfterABoundedWaitThatASignalEnds) {
  test::WorkFolder folder;
  LocalXSocket silent = LocalXSocket::Silent();
  LocalXSocket neverTaking = LocalXSocket::NeverTaking();
  LocalXSocket stoppedsOwn = LocalXSocket::Unserved();
  TestXServer stopped(folder, stoppedsOwn.Number());
  ASSERT_EQ(stopped.Number(), stoppedsOwn.Number());
  stopped.Signal(SIGSTOP);
  const struct {
    const char* program;
    std::string display;
    std::string drivers;  // SDL_VIDEODRIVER ("": not set)
  } cases[] = {{"vennick-hotseat", silent.Name(), ""},
               {"vennick-solo", neverTaking.Name(), ""},
               {"vennick-hotseat", stopped.Name(), ""},
               {"vennick-solo", silent.Name(), "wayland,x11"}};
  std::vector<test::ProgramResult> given(std::size(cases));
  std::vector<std::thread> runs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> set = {"DISPLAY=" + cases[i].display};
    if (!cases[i].drivers.empty()) set.push_back("SDL_VIDEODRIVER=" + cases[i].drivers);
    const std::vector<std::string> environment =
        GameEnvironment(kDisplayVariables, set, folder.Path("runtime" + std::to_string(i)));
    runs.emplace_back([&given, i, environment, program = cases[i].program] {
      given[i] = test::RunProgram({test::BinDir() + "/" + program}, environment, std::chrono::seconds(60));
    });
  }

  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    LocalXSocket own = LocalXSocket::Silent();
    const std::string log = folder.Path("game" + std::to_string(signal) + ".log");
    Beside game({test::BinDir() + "/vennick-solo"},
                GameEnvironment(kDisplayVariables, {"DISPLAY=" + own.Name()}, folder.Path("runtime-" + std::to_string(signal))),
                log);
    ASSERT_TRUE(WaitFor(std::chrono::seconds(20), [&] { return own.Taken() > 0 || !game.Running(); }));
    game.Signal(signal);
    EXPECT_TRUE(WaitFor(std::chrono::seconds(20), [&] { return !game.Running(); }));
    // Ended by the signal, not by the bound.
    EXPECT_EQ(game.Status(), 128 + signal);
    EXPECT_EQ(test::ReadBytes(log), "");
  }

  for (std::thread& run : runs) run.join();
  stopped.Signal(SIGCONT);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].program) + " on " + cases[i].display + " " + cases[i].drivers);
    EXPECT_EQ(given[i].exitCode, 1);
    EXPECT_EQ(given[i].err, "vennick: no display to show the game on: the X server of DISPLAY=" + cases[i].display +
                                " did not answer in 10 s\n");
  }
}

// A connection that breaks while the X11 driver starts makes the X library end the program
// with words of its own: they reach stderr, and a line of the game's own follows them.
TEST(XServerBreaks, TheWordsOfALibraryThatEndsTheProgramAsTheDriverStartsAreToldWithALineAfter) {
  test::WorkFolder folder;
  // The game's first look at the server is its set-up answer alone: the driver's connection is
  // the one that breaks.
  LocalXSocket cutting = LocalXSocket::Cutting(4096);
  TestXServer server(folder, cutting.Number());
  ASSERT_EQ(server.Number(), cutting.Number());
  for (const char* program : {"vennick-hotseat", "vennick-solo"}) {
    SCOPED_TRACE(program);
    const int cutBefore = cutting.LetGo();
    test::ProgramResult out = RunGame(program, kDisplayVariables, {"DISPLAY=" + server.Name()});
    EXPECT_GT(cutting.LetGo(), cutBefore) << "no connection was cut";
    EXPECT_EQ(out.exitCode, 1);
    const size_t ours = out.err.rfind("\nvennick: ");
    ASSERT_NE(ours, std::string::npos) << out.err;
    const std::string line = out.err.substr(ours + 1);
    EXPECT_EQ(line.rfind("vennick: cannot start the display: the program ended while the video driver x11 started (DISPLAY=" +
                             server.Name() + "; ",
                         0),
              0u)
        << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    // The X library's words before it, naming the display ("XIO:  fatal IO error 11 (...) on X
    // server ":N"", or "X connection to :N broken", as the connection goes).
    EXPECT_NE(out.err.substr(0, ours).find(server.Name()), std::string::npos) << out.err;
  }
}

}  // namespace
}  // namespace vennick
