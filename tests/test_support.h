#pragma once
// Shared fixtures: a fresh game on the headless back-end, with or without its pictures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "flow/flow.h"
#include "platform/scripted_platform.h"
#include "replay/replay.h"
#include "screen/screen.h"

extern char** environ;

namespace vennick::test {

// Called at every fsync of the test program (linked with --wrap=fsync; see test_support.cpp)
// with the descriptor and whether it is a folder; a non-zero result fails that fsync with the
// result as errno. Empty: every fsync goes through.
extern std::function<int(int fd, bool folder)> onSync;

// While it lives, every allocation of the test program through operator new of at least `bytes`
// fails with std::bad_alloc, as when the memory runs out (see test_support.cpp). Smaller ones,
// and memory taken with malloc (by libpng, for one), go through.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  std::size_t previous_;
};

// Whether this is the sanitizer build, where AddressSanitizer reserves terabytes of address
// space at start-up, so that no program of the build can run under a limit on it (ulimit -v).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The folder the build puts the programs, fx/ and files/ in.
inline std::string BinDir() { return VENNICK_BIN_DIR; }

// One RandomInt call: its bounds and its result.
struct Draw {
  int lo;
  int hi;
  int result;
  bool operator==(const Draw&) const = default;
};

// A game as start-up leaves it (tables, profile, strengths), without the title loop and
// without its draws. With pictures, they are loaded from the build's bin folder (which then
// becomes the current directory) so that draw logs name the files.
struct TestGame {
  explicit TestGame(Edition edition = Edition::Hotseat, bool withPictures = false,
                    InputScript script = {})
      : platform(std::move(script)), game(platform, edition) {
    platform.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
    platform.canvas().SetLazy(true);  // pixels only when a test asks for them
    if (withPictures) {
      if (chdir(BinDir().c_str()) != 0) ADD_FAILURE() << "cannot enter " << BinDir();
      LoadInterfacePictures(game);
      LoadChitPictures(game);
    }
    WriteStartingUnitRows(game);
  }
  // The draw log of everything drawn since the last clear, one line per call.
  std::vector<std::string> DrawLog() {
    return platform.canvas().log().Lines();
  }
  void StartDrawLog() {
    platform.canvas().SetLogging(true);
    platform.canvas().Clear();
  }

  // Keep every RandomInt call in `draws` from now on.
  void RecordDraws() {
    platform.onRandom = [this](int lo, int hi, int result) { draws.push_back({lo, hi, result}); };
  }
  // The results of the recorded draws with the given bounds, in order.
  std::vector<int> Rolls(int lo, int hi) const {
    std::vector<int> rolls;
    for (const Draw& d : draws) {
      if (d.lo == lo && d.hi == hi) rolls.push_back(d.result);
    }
    return rolls;
  }
  int CountDraws(int lo, int hi) const { return static_cast<int>(Rolls(lo, hi).size()); }
  // Burns draws until the draws that come after `skip` more draws give the wanted results.
  // Every draw takes two steps of the generator whatever its bounds, so only the count of the
  // draws in between matters. The burnt draws are not recorded.
  void SteerDraws(int skip, const std::vector<Draw>& wanted) {
    Generator& gen = platform.generator();
    for (int tries = 0; tries < 1000000; ++tries) {
      Generator copy = gen;
      for (int i = 0; i < skip; ++i) copy.RandomInt(0, 1);
      bool all = true;
      for (const Draw& w : wanted) all = all && copy.RandomInt(w.lo, w.hi) == w.result;
      if (all) return;
      gen.RandomInt(0, 1);
    }
    ADD_FAILURE() << "the wanted draws never came";
  }
  void SteerDraws(int skip, int lo, int hi, const std::vector<int>& values) {
    std::vector<Draw> wanted;
    for (int v : values) wanted.push_back({lo, hi, v});
    SteerDraws(skip, wanted);
  }

  // Slots 1..n of a hex hold the units, the other slots are empty.
  void Stack(int col, int row, const std::vector<int>& units) {
    for (int k = 1; k <= MAX_STACK; ++k) {
      game.board(col, row, k) = k <= static_cast<int>(units.size()) ? units[k - 1] : 0;
    }
  }
  // Slots 1..8 of a hex.
  std::vector<int> StackOf(int col, int row) {
    std::vector<int> units;
    for (int k = 1; k <= MAX_STACK; ++k) units.push_back(game.board(col, row, k));
    return units;
  }
  void HexA(int col, int row) {
    game.hexACol = col;
    game.hexARow = row;
  }
  void HexB(int col, int row) {
    game.hexBCol = col;
    game.hexBRow = row;
  }
  // Exactly the given slots selected.
  static void Select(CheckedArray<int, MAX_STACK + 1>& selected, const std::vector<int>& slots) {
    selected.Fill(0);
    for (int k : slots) selected[k] = 1;
  }
  void SelectA(const std::vector<int>& slots) { Select(game.chitSelectedA, slots); }
  void SelectB(const std::vector<int>& slots) { Select(game.chitSelectedB, slots); }
  // The position words as a draw of the screen leaves them for the current hex A and hex B.
  void DrawPositions() {
    game.hexAScreenX = HexScreenX(game.hexACol);
    game.hexAScreenY = HexScreenY(game.hexACol, game.hexARow);
    game.hexBScreenX = HexScreenX(game.hexBCol);
    game.hexBScreenY = HexScreenY(game.hexBCol, game.hexBRow);
  }
  int& Unit(int n, int column) { return game.unitTable(n, column); }

  // Runs up to n frames of the frame loop (fewer when the script ends the run or Escape ends
  // the program); returns the exit code, or -1 when all n frames ran.
  int RunFrames(int n) {
    try {
      for (int i = 0; i < n; ++i) RunLoopPass(game);
    } catch (const ProgramEnd& end) {
      return end.exitCode;
    }
    return -1;
  }

  ScriptedPlatform platform;
  Game game;
  std::vector<Draw> draws;
};

// A fresh folder, with an empty files/ in it, made the current directory for the fixture's
// lifetime and removed afterwards.
class WorkFolder {
 public:
  WorkFolder() {
    char pattern[] = "/tmp/vennick-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) ADD_FAILURE() << "mkdtemp";
    dir_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::create_directory(dir_ + "/files");
    Enter();
  }
  ~WorkFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  void Enter() const {
    if (chdir(dir_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir_;
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
  std::string previous_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The names in a folder, sorted; empty when it cannot be read.
inline std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Everything made, removed, renamed or changed in the watched folders since the watch began.
class FolderWatch {
 public:
  explicit FolderWatch(const std::vector<std::string>& folders) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) ADD_FAILURE() << "inotify_init1: " << std::strerror(errno);
    for (const std::string& folder : folders) {
      if (inotify_add_watch(fd_, folder.c_str(),
                            IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO) < 0) {
        ADD_FAILURE() << "inotify_add_watch " << folder << ": " << std::strerror(errno);
      }
    }
  }
  ~FolderWatch() {
    if (fd_ >= 0) close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  // The names touched, in order.
  std::vector<std::string> Touched() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        names.emplace_back(event->len > 0 ? event->name : ".");
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

// A game folder: a work folder with a copy of the build's pictures (a copy, so that a test may
// spoil them) and no set-up files.
class GameFolder : public WorkFolder {
 public:
  explicit GameFolder(bool withPictures = true) {
    namespace fs = std::filesystem;
    if (withPictures) {
      fs::copy(fs::path(BinDir()) / "fx", Path("fx"), fs::copy_options::recursive);
      fs::copy(fs::path(BinDir()) / "files", Path("files"),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::remove(Path("files/scenario.txt"));
    fs::remove(Path("files/ascenario.txt"));
  }
  void Write(const std::string& name, const std::string& bytes) const { WriteBytes(Path(name), bytes); }
  std::string Read(const std::string& name) const { return ReadBytes(Path(name)); }
};

// Script lines for a click at (x, y): pressed at the start of a frame, released during the
// wait of the frame that saw it held.
inline std::string Click(int x, int y, const char* button = "left") {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown " + button +
         "\nframes 1\nup " + button + "\nframes 1\n";
}

// A path as one word for sh.
inline std::string ShellWord(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// What a program leaves its user: the exit code (128 + N when signal N ended it) and what it
// printed on stderr. Its stdout is dropped.
struct ProgramResult {
  int exitCode = -1;
  std::string err;
};

// Our own environment, as NAME=VALUE entries.
inline std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) entries.emplace_back(*e);
  return entries;
}

// Starts a program (argv[0] is its path, or a name to look for on PATH) with the given
// environment and descriptors, in a process group of its own, so that it can be ended with
// every process it starts. Its pid, or -1 with the test failed, naming it.
pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const posix_spawn_file_actions_t& actions);

// Runs a program (argv[0] is its path) with the given environment. Its stderr comes through a
// pipe, so that it is caught even when the program limits the size of the files it may write.
// The run is bounded: a program still running after `limit` is killed, with every process it
// started in its process group, and the test fails naming it. A program that cannot be started
// or waited for fails the test too, with an exit code of -1.
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = CurrentEnvironment(),
                         std::chrono::seconds limit = std::chrono::seconds(60));

// Runs a command line with sh, as RunProgram runs a program.
inline ProgramResult RunShell(const std::string& command) {
  return RunProgram({"/bin/sh", "-c", command});
}

// The command line of the build's vennick-replay with the given arguments.
inline std::string Replay(const std::string& arguments) {
  return ShellWord(BinDir() + "/vennick-replay") + " " + arguments;
}

// Everything the code under test prints on stderr while the object lives.
class StderrCatcher {
 public:
  StderrCatcher() { ::testing::internal::CaptureStderr(); }
  ~StderrCatcher() {
    if (!taken_) ::testing::internal::GetCapturedStderr();
  }
  StderrCatcher(const StderrCatcher&) = delete;
  StderrCatcher& operator=(const StderrCatcher&) = delete;
  // Stops catching and returns what was printed.
  std::string Take() {
    taken_ = true;
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  bool taken_ = false;
};

// Names each case of a parameterised test after its `name`, so that a test reads the same in
// every build and in every listing. GoogleTest takes only letters, digits and underscores: each
// run of other bytes (and of underscores) becomes one underscore, so that the words stay apart.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return Readable(info.param.name);
  }
  static std::string Readable(std::string_view text) {
    std::string name;
    bool apart = false;
    for (char c : text) {
      if (!std::isalnum(static_cast<unsigned char>(c))) {
        apart = true;
        continue;
      }
      if (apart && !name.empty()) name += '_';
      apart = false;
      name += c;
    }
    return name;
  }
};

// Parses a script written inline; fails the test when it is malformed.
inline InputScript Script(const std::string& text) {
  InputScript script;
  std::string error;
  if (!InputScript::Parse(text, script, error)) ADD_FAILURE() << error;
  return script;
}

}  // namespace vennick::test
