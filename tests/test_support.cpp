// The tests' own machinery that is no fixture: the runner of other programs, and the hooks every
// fsync and every operator new of the test program go through.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "test_support.h"

namespace vennick::test {

std::function<int(int fd, bool folder)> onSync;

namespace {
// The smallest allocation that fails; none while no AllocationLimit lives.
constinit std::atomic<std::size_t> gFailingAllocation{SIZE_MAX};
}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) : previous_(gFailingAllocation.exchange(bytes)) {}
AllocationLimit::~AllocationLimit() { gFailingAllocation = previous_; }

pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const posix_spawn_file_actions_t& actions) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> words = argv, env = environment;
  std::vector<char*> wordPointers, envPointers;
  for (std::string& w : words) wordPointers.push_back(w.data());
  for (std::string& e : env) envPointers.push_back(e.data());
  wordPointers.push_back(nullptr);
  envPointers.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, wordPointers[0], &actions, &attributes, wordPointers.data(), envPointers.data());
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    std::string command;
    for (const std::string& word : argv) command += (command.empty() ? "" : " ") + word;
    ADD_FAILURE() << "cannot start " << command << ": " << std::strerror(spawned);
    return -1;
  }
  return pid;
}

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         std::chrono::seconds limit) {
  ProgramResult result;
  std::string command;
  for (const std::string& word : argv) command += (command.empty() ? "" : " ") + word;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot make a pipe for " << command << ": " << std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  // (A group of its own, so that a timeout ends whatever it started too.)
  pid_t pid = StartProgram(argv, environment, actions);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return result;
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + limit;
  bool piped = true;  // until the pipe's end: every writer, the program's children too, is gone
  bool waited = false;
  int status = 0;
  int waitError = 0;  // a failed waitpid leaves no status: the program's end is unknown
  auto wait = [&](int options) {
    pid_t ended = waitpid(pid, &status, options);
    if (ended < 0 && errno != EINTR) waitError = errno;
    waited = ended == pid || waitError != 0;
  };
  while (piped || !waited) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      kill(-pid, SIGKILL);
      while (!waited) wait(0);
      ADD_FAILURE() << command << " was still running after " << limit.count() << " s";
      break;
    }
    if (!waited) wait(WNOHANG);
    if (piped) {
      pollfd reader{pipeEnds[0], POLLIN, 0};
      // Short polls while the program runs, so that its end is seen soon after it comes.
      int waitMs = static_cast<int>(std::min<long long>(left.count(), waited ? 1000 : 10));
      if (poll(&reader, 1, waitMs) > 0) {
        char buffer[4096];
        ssize_t n = read(pipeEnds[0], buffer, sizeof(buffer));
        if (n > 0) result.err.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR) piped = false;
      }
    } else if (!waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left.count(), 10)));
    }
  }
  close(pipeEnds[0]);
  if (waitError != 0) {
    ADD_FAILURE() << "cannot wait for " << command << ": " << std::strerror(waitError);
  } else if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.exitCode = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace vennick::test

// The test program is linked with --wrap=fsync, so every fsync the game makes comes here: a
// test can make the disk fail where no real disk can be made to fail on demand.
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
  if (vennick::test::onSync) {
    struct stat st;
    bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (int error = vennick::test::onSync(fd, folder); error != 0) {
      errno = error;
      return -1;
    }
  }
  return __real_fsync(fd);
}

// The test program's own operator new, so that a test can make memory run out where no real
// machine can be made to run out on demand (AllocationLimit). Every form that takes or frees
// memory of the plain forms is here, on malloc and free, so that each pair matches, under
// AddressSanitizer too; the aligned forms stay the library's own, pairs of their own.
void* operator new(std::size_t bytes) {
  if (bytes >= vennick::test::gFailingAllocation.load(std::memory_order_relaxed)) throw std::bad_alloc();
  for (;;) {
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return operator new(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
