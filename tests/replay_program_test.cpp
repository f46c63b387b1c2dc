// The vennick-replay program: every run that fails says why in one line on stderr, with the
// exit code its usage text gives, and a bad output path is found before the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_stream.h"
#include "platform/png_io.h"
#include "platform/process.h"
#include "test_support.h"

namespace vennick {
namespace {

struct ReplayCase {
  const char* name;
  std::string script;     // written to {work}/script.txt
  // {work}: the work folder (holding files/ and a FIFO, fifo), {bin}: the build's program folder
  // {empty}: an empty word
  std::string arguments;
  int exitCode;
  std::string told;  // all of stderr
};

const std::string kGame = "--edition hotseat --dir {bin} --script {work}/script.txt ";
const std::string kTwoFrames = "key enter\nframes 1\n";

const ReplayCase kCases[] = {
    {"PlaysCleanly", kTwoFrames, "--edition solo --dir {bin} --script {work}/script.txt --state {work}/s.json",
     0, ""},
    // One frame past the longest time a script may span.
    {"ScriptPastTheTimeBound", "frames 1000000000\n\nframes 1\n", kGame + "--max-frames 5", 2,
     "vennick-replay: {work}/script.txt: script line 3: the script runs past 1000000000 frames, the "
     "most a script may span\n"},
    {"ScriptIsAFolder", kTwoFrames, "--edition hotseat --dir {bin} --script {work}/files", 2,
     "vennick-replay: cannot read the script {work}/files: Is a directory\n"},
    {"ScriptMissing", kTwoFrames, "--edition hotseat --dir {bin} --script {work}/none.txt", 2,
     "vennick-replay: cannot read the script {work}/none.txt: No such file or directory\n"},
    // Only a regular file is read: a device may never end, and a FIFO waits for a writer.
    {"ScriptIsAnEndlessDevice", kTwoFrames, "--edition hotseat --dir {bin} --script /dev/zero", 2,
     "vennick-replay: cannot read the script /dev/zero: not a regular file\n"},
    // A read error is told, not taken for the end of the script (the kernel's file of the
    // program's memory is regular, and fails the first read, of the unmapped page 0).
    {"ScriptReadFails", kTwoFrames, "--edition hotseat --dir {bin} --script /proc/self/mem", 2,
     "vennick-replay: cannot read the script /proc/self/mem: Input/output error\n"},
    {"ScriptIsAFifo", kTwoFrames, "--edition hotseat --dir {bin} --script {work}/fifo", 2,
     "vennick-replay: cannot read the script {work}/fifo: not a regular file\n"},
    {"UnknownOptionLast", kTwoFrames, kGame + "--bogus", 2,
     "vennick-replay: unknown option --bogus (--help shows the usage)\n"},
    {"MissingValue", kTwoFrames, kGame + "--max-frames", 2, "vennick-replay: missing value after --max-frames\n"},
    {"MaxFramesWithLetters", kTwoFrames, kGame + "--max-frames 5abc", 2,
     "vennick-replay: --max-frames takes a number of frames from 1 to 1000000000, not '5abc'\n"},
    {"MaxFramesWithASign", kTwoFrames, kGame + "--max-frames +5", 2,
     "vennick-replay: --max-frames takes a number of frames from 1 to 1000000000, not '+5'\n"},
    {"FrameNumberWithLetters", kTwoFrames, kGame + "--frame-png 1x={work}/a.png", 2,
     "vennick-replay: --frame-png takes N=FILE with N a frame number from 1 to 1000000000, not "
     "'1x={work}/a.png'\n"},
    {"UnknownEdition", kTwoFrames, "--edition duo --dir {bin} --script {work}/script.txt", 2,
     "vennick-replay: --edition takes hotseat or solo, not 'duo'\n"},
    {"MaxFramesReached", "key enter\nframes 100\n", kGame + "--max-frames 5", 3,
     "vennick-replay: stopped after frame 5: --max-frames 5 reached\n"},
    // The game waits for the release without showing a frame; the script's frames run on.
    {"ButtonHeldPastMaxFrames", "key enter\nframes 2\nmove 500 300\ndown left\nframes 10000000\n",
     kGame + "--max-frames 10", 3, "vennick-replay: stopped after frame 2: --max-frames 10 reached\n"},
    {"ButtonNeverReleased", "key enter\nframes 2\nmove 500 300\ndown left\nframes 1\n", kGame, 3,
     "vennick-replay: stopped after frame 2: the game waits for the left button to be released, and "
     "the script never releases it\n"},
    // Each output is tried before the run: the run would stop at --max-frames with exit 3.
    {"StateInAMissingFolder", "key enter\nframes 100\n", kGame + "--max-frames 5 --state {work}/no/s.json", 2,
     "vennick-replay: cannot write --state {work}/no/s.json: No such file or directory\n"},
    {"DrawsIntoAFolder", "key enter\nframes 100\n", kGame + "--max-frames 5 --frame-draws 2={work}/files", 2,
     "vennick-replay: cannot write --frame-draws {work}/files: Is a directory\n"},
    {"RandomLogIntoAFolder", "key enter\nframes 100\n", kGame + "--max-frames 5 --random-log {work}/files", 2,
     "vennick-replay: cannot write --random-log {work}/files: Is a directory\n"},
    {"PngInAMissingFolder", "key enter\nframes 100\n", kGame + "--max-frames 5 --frame-png 2={work}/no/a.png", 2,
     "vennick-replay: cannot write --frame-png {work}/no/a.png: No such file or directory\n"},
    // An output given an empty path is asked for all the same, and cannot be written.
    {"StateOfAnEmptyPath", kTwoFrames, kGame + "--state {empty}", 2, "vennick-replay: empty value after --state\n"},
    {"RandomLogOfAnEmptyPath", kTwoFrames, kGame + "--random-log {empty}", 2,
     "vennick-replay: empty value after --random-log\n"},
    {"PngOfAnEmptyPath", kTwoFrames, kGame + "--frame-png 1=", 2,
     "vennick-replay: --frame-png takes N=FILE with N a frame number from 1 to 1000000000, not '1='\n"},
    {"DrawsOfAnEmptyPath", kTwoFrames, kGame + "--frame-draws 1=", 2,
     "vennick-replay: --frame-draws takes N=FILE with N a frame number from 1 to 1000000000, not '1='\n"},
    // A link to a file not there yet is written through, as the writer follows it (to
    // {work}/made.json, or into the missing folder {work}/no).
    {"StateThroughALinkToANewFile", kTwoFrames, kGame + "--state {work}/dangling", 0, ""},
    {"StateThroughALinkIntoAMissingFolder", "key enter\nframes 100\n", kGame + "--max-frames 5 --state {work}/astray",
     2, "vennick-replay: cannot write --state {work}/astray: No such file or directory\n"},
    // An output is a regular file or a new one: a FIFO would hold up the check itself.
    {"StateIntoAFifo", "key enter\nframes 100\n", kGame + "--max-frames 5 --state {work}/fifo", 2,
     "vennick-replay: cannot write --state {work}/fifo: not a regular file\n"},
    {"StateIntoADevice", "key enter\nframes 100\n", kGame + "--max-frames 5 --state /dev/full", 2,
     "vennick-replay: cannot write --state /dev/full: not a regular file\n"},
    // Found after the run (as is an output past the file-size limit, tested below); the file
    // of a frame never shown is not written at all.
    {"FrameNeverShown", kTwoFrames, kGame + "--frame-png 99={work}/unshown", 1,
     "vennick-replay: --frame-png 99: frame 99 was not shown (the run showed 2)\n"},
    {"DrawsOfAFrameNeverShown", kTwoFrames, kGame + "--frame-draws 3={work}/unshown", 1,
     "vennick-replay: --frame-draws 3: frame 3 was not shown (the run showed 2)\n"},
    {"AFrameNeverShownAskedIntoTwoFiles", kTwoFrames,
     kGame + "--frame-draws 3={work}/unshown --frame-draws 3={work}/files/unshown", 1,
     "vennick-replay: --frame-draws 3: frame 3 was not shown (the run showed 2)\n"},
    // Bytes that could drive the terminal are escaped.
    {"ControlBytesInTheScript", "\x1b[2J\n", kGame, 2,
     "vennick-replay: {work}/script.txt: script line 1: unknown command '\\x1b[2J'\n"},
    {"ControlBytesInAnOption", kTwoFrames, kGame + "--\x01\xff x", 2,
     "vennick-replay: unknown option --\\x01\\xff (--help shows the usage)\n"},
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

std::string Fill(std::string text, const std::string& work) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{work}", work}, {"{bin}", test::BinDir()}}) {
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}

// The arguments as shell words (split at white space; no case needs it inside a word).
std::string Words(const std::string& arguments) {
  std::istringstream in(arguments);
  std::string words;
  for (std::string word; in >> word;) {
    words += ' ';
    words += test::ShellWord(word == "{empty}" ? "" : word);
  }
  return words;
}

// The work folder's path, with the script written in it as script.txt.
std::string FolderWithScript(const test::WorkFolder& folder, const std::string& script) {
  std::string work = folder.Path("");
  work.pop_back();
  test::WriteBytes(work + "/script.txt", script);
  return work;
}

class ReplayProgram : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayProgram, ExitsWithItsCodeAndSaysWhy) {
  const ReplayCase& c = GetParam();
  test::WorkFolder folder;
  std::string work = FolderWithScript(folder, c.script);
  ASSERT_EQ(mkfifo((work + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("made.json", (work + "/dangling").c_str()), 0);
  ASSERT_EQ(symlink("no/s.json", (work + "/astray").c_str()), 0);

  test::ProgramResult run = test::RunShell(test::Replay(Words(Fill(c.arguments, work))));

  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.err, Fill(c.told, work));
  // Nothing is left behind by the checks of the output paths, nor for a frame never shown.
  EXPECT_FALSE(std::filesystem::exists(work + "/no"));
  EXPECT_FALSE(std::filesystem::exists(work + "/unshown"));
  EXPECT_FALSE(std::filesystem::exists(work + "/files/unshown"));
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayProgram, ::testing::ValuesIn(kCases),
                         test::CaseName());

// Two outputs that lead to one file: written one after the other, the last would be all that
// is left of them. Refused before the run (which would stop at --max-frames with exit 3), by
// any path or link that leads there.
struct SharedFileCase {
  const char* name;
  // {work} holds old ("kept"), a hard link to it (hard), a symbolic link to it (soft), one to
  // the new file made (dangling), a folder sub and a symbolic link to it (subl).
  std::string arguments;
  std::string told;  // all of stderr
};

const SharedFileCase kSharedFiles[] = {
    {"DrawsAndState", "--frame-draws 3={work}/x --state {work}/x",
     "cannot write --state {work}/x: --frame-draws 3 writes that file too"},
    {"RandomLogAndState", "--random-log {work}/z --state {work}/z",
     "cannot write --state {work}/z: --random-log writes that file too"},
    {"DrawsOfTwoFrames", "--frame-draws 3={work}/y --frame-draws 5={work}/y",
     "cannot write --frame-draws 5 {work}/y: --frame-draws 3 writes that file too"},
    {"PngAndDraws", "--frame-png 3={work}/p --frame-draws 3={work}/p",
     "cannot write --frame-draws 3 {work}/p: --frame-png 3 writes that file too"},
    // Asked twice, one frame is still two outputs, the second of which would write the file
    // again.
    {"OneFrameTwiceIntoOneFile", "--frame-draws 3={work}/x --frame-draws 3={work}/x",
     "cannot write --frame-draws 3 {work}/x: --frame-draws 3 writes that file too"},
    {"ARelativePath", "--state x --frame-png 2={work}/x",
     "cannot write --frame-png 2 {work}/x: --state writes that file too"},
    {"ThroughDot", "--state {work}/x --random-log {work}/./x",
     "cannot write --random-log {work}/./x: --state writes that file too (as {work}/x)"},
    {"ThroughDotDot", "--state {work}/x --frame-png 2={work}/sub/../x",
     "cannot write --frame-png 2 {work}/sub/../x: --state writes that file too (as {work}/x)"},
    {"ThroughALinkToTheFolder", "--state {work}/sub/x --frame-draws 2={work}/subl/x",
     "cannot write --frame-draws 2 {work}/subl/x: --state writes that file too (as {work}/sub/x)"},
    {"ALinkToAFile", "--state {work}/old --frame-draws 2={work}/soft",
     "cannot write --frame-draws 2 {work}/soft: --state writes that file too (as {work}/old)"},
    {"ALinkToANewFile", "--frame-draws 2={work}/dangling --state {work}/made",
     "cannot write --state {work}/made: --frame-draws 2 writes that file too (as {work}/dangling)"},
    {"AHardLink", "--random-log {work}/old --state {work}/hard",
     "cannot write --state {work}/hard: --random-log writes that file too (as {work}/old)"},
    // A run has one state and one random log to write, whatever the paths.
    {"StateTwice", "--state {work}/a --state {work}/b", "cannot write --state {work}/b: --state is given twice ({work}/a first)"},
    {"RandomLogTwice", "--random-log {work}/a --frame-png 2={work}/c --random-log {work}/a",
     "cannot write --random-log {work}/a: --random-log is given twice ({work}/a first)"},
};

void PrintTo(const SharedFileCase& c, std::ostream* os) { *os << c.name; }

class ReplayOutputsOnOneFile : public ::testing::TestWithParam<SharedFileCase> {};

TEST_P(ReplayOutputsOnOneFile, AreRefusedBeforeTheRun) {
  const SharedFileCase& c = GetParam();
  test::WorkFolder folder;
  std::string work = FolderWithScript(folder, "key enter\nframes 100\n");
  test::WriteBytes(work + "/old", "kept");
  ASSERT_EQ(link((work + "/old").c_str(), (work + "/hard").c_str()), 0) << std::strerror(errno);
  ASSERT_EQ(symlink("old", (work + "/soft").c_str()), 0) << std::strerror(errno);
  ASSERT_EQ(symlink("made", (work + "/dangling").c_str()), 0) << std::strerror(errno);
  ASSERT_TRUE(std::filesystem::create_directory(work + "/sub"));
  ASSERT_EQ(symlink("sub", (work + "/subl").c_str()), 0) << std::strerror(errno);
  test::FolderWatch watch({work, work + "/sub"});

  test::ProgramResult run = test::RunShell(test::Replay(Words(Fill(kGame + "--max-frames 5 " + c.arguments, work))));

  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, Fill("vennick-replay: " + c.told + "\n", work));
  // No output was made, emptied or written.
  EXPECT_EQ(watch.Touched(), std::vector<std::string>{});
  EXPECT_EQ(test::ReadBytes(work + "/old"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Paths, ReplayOutputsOnOneFile, ::testing::ValuesIn(kSharedFiles), test::CaseName());

// One frame asked into several files goes to each of them, as it goes to a file of its own,
// beside another frame's file (frames 1 and 3 differ: a hex is picked in between).
struct FrameOutputCase {
  const char* name;
  std::string option;
};

const FrameOutputCase kFrameOutputs[] = {{"Draws", "--frame-draws"}, {"Png", "--frame-png"}};

void PrintTo(const FrameOutputCase& c, std::ostream* os) { *os << c.name; }

class ReplayOneFrameIntoTwoFiles : public ::testing::TestWithParam<FrameOutputCase> {};

TEST_P(ReplayOneFrameIntoTwoFiles, WritesBoth) {
  const std::string option = " " + GetParam().option + " ";
  test::WorkFolder folder;
  std::string work =
      FolderWithScript(folder, "key enter\nframes 1\nmove 500 300\ndown left\nframes 1\nup left\nframes 2\n");
  auto replay = [&work](const std::string& outputs) {
    return test::RunShell(test::Replay(Words(Fill(kGame, work)) + Words(Fill(outputs, work))));
  };

  test::ProgramResult alone = replay(option + "3={work}/alone3" + option + "1={work}/alone1");
  test::ProgramResult both = replay(option + "3={work}/a" + option + "1={work}/c" + option + "3={work}/b");

  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(both.exitCode, 0);
  EXPECT_EQ(both.err, "");
  const std::string frame3 = test::ReadBytes(work + "/alone3");
  ASSERT_NE(frame3, "");
  ASSERT_NE(frame3, test::ReadBytes(work + "/alone1"));
  EXPECT_EQ(test::ReadBytes(work + "/a"), frame3);
  EXPECT_EQ(test::ReadBytes(work + "/b"), frame3);
  EXPECT_EQ(test::ReadBytes(work + "/c"), test::ReadBytes(work + "/alone1"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReplayOneFrameIntoTwoFiles, ::testing::ValuesIn(kFrameOutputs), test::CaseName());

// A path that opens but cannot take the bytes fails after the run, and says so.
TEST(ReplayProgram, AnOutputPastTheFileSizeLimitFailsAfterTheRun) {
  test::WorkFolder folder;
  std::string work = FolderWithScript(folder, kTwoFrames);

  test::ProgramResult run =
      test::RunShell("ulimit -f 0; exec " + test::Replay(Words(Fill(kGame + "--state {work}/s.json", work))));

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, Fill("vennick-replay: cannot write --state {work}/s.json: File too large\n", work));
}

// The real program under a limit on its memory (ulimit -v): a script the memory left cannot
// hold is a bad script like any other, told in one line, never an abort, nor a run cut short
// that passes for a success. Each script is sparse, so that it takes no room on the disk: its
// head, a hole of zero bytes up to `size`, then its tail.
struct ScriptTooLargeCase {
  const char* name;
  std::string head;
  off_t size;
  std::string tail;
  int limitKib;
};

const ScriptTooLargeCase kScriptsTooLarge[] = {
    {"AsText", "", off_t{1} << 30, "", 524288},
    // The text fits; the 200 MB comment line does not fit beside it as a line of its own
    // (with 100 MB less memory the text would not fit, with 100 MB more the line would).
    {"ALongLine", "frames 3\n#", 200000000, "\nkey enter\nframes 3\nbogus\n", 560000},
};

void PrintTo(const ScriptTooLargeCase& c, std::ostream* os) { *os << c.name; }

class ReplayScriptTooLarge : public ::testing::TestWithParam<ScriptTooLargeCase> {};

TEST_P(ReplayScriptTooLarge, IsABadScript) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's reserved address space leaves no room for ulimit -v";
  const ScriptTooLargeCase& c = GetParam();
  test::WorkFolder folder;
  const std::string script = folder.Path("script.txt");
  test::WriteBytes(script, c.head);
  ASSERT_EQ(truncate(script.c_str(), c.size), 0) << std::strerror(errno);
  std::ofstream(script, std::ios::binary | std::ios::app) << c.tail;
  ASSERT_EQ(std::filesystem::file_size(script), static_cast<uintmax_t>(c.size) + c.tail.size());

  test::ProgramResult run =
      test::RunShell("ulimit -v " + std::to_string(c.limitKib) + " && exec " +
                     test::Replay("--edition hotseat --script " + test::ShellWord(script)));

  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "vennick-replay: cannot read the script " + script + ": not enough memory\n");
}

INSTANTIATE_TEST_SUITE_P(UnderAMemoryLimit, ReplayScriptTooLarge, ::testing::ValuesIn(kScriptsTooLarge),
                         test::CaseName());

// The memory runs out at a given step: the program says so in one line and ends with its exit
// code, never with an abort. Each run is the program's main, here in this process, with every
// allocation of at least `failing` bytes failing (test::AllocationLimit).
struct OutOfMemoryCase {
  const char* name;
  const char* edition;
  std::string script;  // written to {work}/script.txt
  size_t failing;
  int exitCode;
  std::string told;
};

const OutOfMemoryCase kOutOfMemoryCases[] = {
    // A comment line of 2 MiB: the text outgrows the memory while it is read.
    {"ScriptAsText", "hotseat", std::string(2 << 20, '#') + "\n" + kTwoFrames, 1 << 20, 2,
     "vennick-replay: cannot read the script {work}/script.txt: not enough memory\n"},
    // The hotseat edition's unit table takes 1.1 MB (the solo edition's 0.3 MB), the title
    // screen's canvas 1.8 MiB, the game's 3 MiB.
    {"UnitTable", "hotseat", kTwoFrames, 1 << 20, 1, "vennick-replay: cannot go on: not enough memory\n"},
    {"TitleScreen", "solo", kTwoFrames, 1 << 20, 1,
     "vennick: cannot set up the screen (800 x 600 pixels): not enough memory\n"},
    {"GameScreen", "hotseat", kTwoFrames, 5 << 19, 1,
     "vennick: cannot set up the screen (1024 x 768 pixels): not enough memory\n"},
};

void PrintTo(const OutOfMemoryCase& c, std::ostream* os) { *os << c.name; }

class ReplayOutOfMemory : public ::testing::TestWithParam<OutOfMemoryCase> {};

TEST_P(ReplayOutOfMemory, SaysSoInOneLineAndExits) {
  const OutOfMemoryCase& c = GetParam();
  test::WorkFolder folder;
  std::string work = FolderWithScript(folder, c.script);
  std::vector<std::string> words = {"vennick-replay", "--edition", c.edition, "--dir", test::BinDir(),
                                    "--script", work + "/script.txt"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  test::StderrCatcher err;
  int code = -1;
  {
    test::AllocationLimit limit(c.failing);
    code = RunMain("vennick-replay", [&argv] { return ReplayMain(static_cast<int>(argv.size()) - 1, argv.data()); });
  }

  EXPECT_EQ(code, c.exitCode);
  EXPECT_EQ(err.Take(), Fill(c.told, work));
}

INSTANTIATE_TEST_SUITE_P(Steps, ReplayOutOfMemory, ::testing::ValuesIn(kOutOfMemoryCases), test::CaseName());

// Something that takes an output's path between the check before the run and the write after
// it. make() puts it at the path and returns a descriptor the test keeps open (or -1).
struct LateComer {
  const char* name;
  int (*make)(const std::string& path);
};

const LateComer kLateComers[] = {
    // The open of a FIFO for writing waits for a reader.
    {"AFifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0 ? -1 : -2; }},
    // With a reader there the open goes through at once; the bytes must not.
    {"AFifoWithAReader",
     [](const std::string& path) {
       return mkfifo(path.c_str(), 0600) == 0 ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -2;
     }},
    {"ALinkToADevice", [](const std::string& path) { return symlink("/dev/null", path.c_str()) == 0 ? -1 : -2; }},
};

void PrintTo(const LateComer& c, std::ostream* os) { *os << c.name; }

class ReplayOutputTakenAfterTheCheck : public ::testing::TestWithParam<LateComer> {};

// Each way the tool writes an output (--state and --frame-draws, --frame-png) refuses the path
// at once, with the reason its one line on stderr gives.
TEST_P(ReplayOutputTakenAfterTheCheck, IsRefusedWithoutWaiting) {
  test::WorkFolder folder;
  const std::string path = folder.Path("out");
  ASSERT_EQ(WhyUnwritable(path), "");
  int kept = GetParam().make(path);
  ASSERT_NE(kept, -2) << std::strerror(errno);

  const uint32_t pixel = 0xff336699;
  auto writes = std::async(std::launch::async, [&path, &pixel] {
    std::string png;
    if (WritePng(path, 1, 1, &pixel, false, &png)) png.clear();
    return std::pair{WriteWholeFile(path, "{}\n"), png};
  });
  // Far beyond any open that does not wait. Should one wait, a reader sets it free, so that the
  // test fails rather than hangs.
  if (writes.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "a write waited on the FIFO at " << path;
    if (kept < 0) kept = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  auto [told, toldPng] = writes.get();

  EXPECT_EQ(told, "not a regular file");
  EXPECT_EQ(toldPng, "not a regular file");
  if (kept >= 0) {
    char byte = 0;
    EXPECT_LE(read(kept, &byte, 1), 0) << "bytes went into the FIFO";
    close(kept);
  }
}

INSTANTIATE_TEST_SUITE_P(LateComers, ReplayOutputTakenAfterTheCheck, ::testing::ValuesIn(kLateComers),
                         test::CaseName());

TEST(ReplayProgram, HelpGivesTheBoundAndTheExitCodes) {
  test::ProgramResult help = test::RunShell(test::Replay("--help") + " >&2");  // the usage as caught
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.err.find("at most 1000000000 frames"), std::string::npos) << help.err;
  EXPECT_NE(help.err.find("3 the run stopped"), std::string::npos) << help.err;
}

}  // namespace
}  // namespace vennick
