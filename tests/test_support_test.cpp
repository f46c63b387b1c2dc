// The tests' own helpers: the runner of other programs (what it catches of them, and that a
// program which does not end is ended, with everything it started, and fails the test instead
// of hanging it), and the names given to the cases of table tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "test_support.h"

namespace vennick {
namespace {

struct RunCase {
  const char* name;
  std::string command;
  int exitCode;
  std::string err;
};

const RunCase kRuns[] = {
    {"OnlyStderrIsKept", "echo dropped; echo kept >&2; exit 3", 3, "kept\n"},
    {"ASignalGivesOneHundredTwentyEightPlusItsNumber", "echo before >&2; kill -TERM $$", 128 + SIGTERM,
     "before\n"},
    // The pipe takes what a file could not under the limit.
    {"StderrIsCaughtUnderAFileSizeLimit", "ulimit -f 0; echo told >&2", 0, "told\n"},
    {"MoreThanAPipeHolds", "head -c 300000 /dev/zero | tr '\\0' x >&2", 0, std::string(300000, 'x')},
    // Whatever the program left running with the pipe still open is waited for.
    {"ChildrenOutliveTheProgram", "(sleep 0.2; echo late >&2) & echo early >&2", 0, "early\nlate\n"},
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ShellRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ShellRun, GivesTheExitCodeAndStderr) {
  test::ProgramResult run = test::RunShell(GetParam().command);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Commands, ShellRun, ::testing::ValuesIn(kRuns), test::CaseName());

// Whether the process is gone (or a zombie its new parent has yet to reap).
bool Gone(pid_t pid) {
  std::string stat = test::ReadBytes("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return stat.empty() || (close != std::string::npos && stat.compare(close, 4, ") Z ") == 0);
}

TEST(ProgramRunner, AProgramPastItsBoundIsEndedWithWhatItStartedAndFailsTheTest) {
  const std::string script = "sleep 1000 & echo $! >&2; exec sleep 1000";
  const std::vector<std::string> argv = {"/bin/sh", "-c", script};
  test::ProgramResult run;
  EXPECT_NONFATAL_FAILURE(run = test::RunProgram(argv, test::CurrentEnvironment(), std::chrono::seconds(1)),
                          "/bin/sh -c " + script + " was still running after 1 s");
  EXPECT_EQ(run.exitCode, 128 + SIGKILL);
  pid_t child = std::stoi(run.err);
  // The killed child's own child is reaped by whoever adopted it, a moment later.
  for (int i = 0; i < 500 && !Gone(child); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(Gone(child)) << "the program's child " << child << " still runs";
}

TEST(ProgramRunner, AProgramThatCannotStartFailsTheTestNamingIt) {
  const std::vector<std::string> argv = {"/nonexistent/program", "--flag"};
  test::ProgramResult run;
  EXPECT_NONFATAL_FAILURE(run = test::RunProgram(argv),
                          "cannot start /nonexistent/program --flag: No such file or directory");
  EXPECT_EQ(run.exitCode, -1);
}

// With SIGCHLD ignored the kernel reaps the program itself, so waitpid finds no child: how the
// program ended is unknown, and that must not pass for a clean exit.
TEST(ProgramRunner, AProgramThatCannotBeWaitedForFailsTheTest) {
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &previous), 0);
  test::ProgramResult run;
  EXPECT_NONFATAL_FAILURE(run = test::RunShell("exit 0"), "cannot wait for /bin/sh -c exit 0: No child processes");
  sigaction(SIGCHLD, &previous, nullptr);
  EXPECT_EQ(run.exitCode, -1);
}

TEST(CaseName, KeepsTheWordsApartWithOneUnderscore) {
  const std::pair<const char*, const char*> kNames[] = {
      {"group 3 lands alone on group 1's hex", "group_3_lands_alone_on_group_1_s_hex"},
      {"PlaysCleanly", "PlaysCleanly"},
      {"hotseat_new_hover", "hotseat_new_hover"},
      {" -- (a)  /  b__c. ", "a_b_c"},
  };
  for (const auto& [given, name] : kNames) EXPECT_EQ(test::CaseName::Readable(given), name) << given;
}

}  // namespace
}  // namespace vennick
