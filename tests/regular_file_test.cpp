// Opening a file that must be a regular one: OpenRegularFile, and WhyUnwritable, the check
// made before writing one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_stream.h"
#include "test_support.h"

namespace vennick {
namespace {

// The open does not wait, but what it hands on reads as any stream does: a read never
// fails with EAGAIN for want of data that is on its way.
TEST(OpenRegularFile, HandsOnABlockingStream) {
  test::WorkFolder folder;
  test::WriteBytes("files/a.txt", "010211013\r\n");
  int error = -1;
  std::string why = "untouched";
  std::FILE* file = OpenRegularFile("files/a.txt", error, why);
  ASSERT_NE(file, nullptr) << why;
  EXPECT_EQ(error, 0);
  EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
  char bytes[16] = {};
  EXPECT_EQ(read(fileno(file), bytes, sizeof bytes), 11);
  EXPECT_EQ(std::string(bytes), "010211013\r\n");
  std::fclose(file);
}

// A path to check, in a work folder holding files/, old.json ("kept") and a FIFO, fifo.
struct OutputPath {
  const char* name;
  void (*make)();  // puts what the case needs beside them
  std::string path;
  std::string why;  // "" when a file can be written there
};

void MakeLink(const char* target, const char* link) {
  if (symlink(target, link) != 0) ADD_FAILURE() << "cannot make the link " << link << ": " << std::strerror(errno);
}

const OutputPath kOutputPaths[] = {
    {"NewFile", [] {}, "new.json", ""},
    {"ExistingFile", [] {}, "old.json", ""},
    {"NewFileInAFolder", [] {}, "files/new.json", ""},
    {"MissingFolder", [] {}, "no/new.json", "No such file or directory"},
    {"FolderThatIsAFile", [] {}, "old.json/new.json", "Not a directory"},
    {"Folder", [] {}, "files", "Is a directory"},
    {"NewNameEndingInASlash", [] {}, "new/", "Is a directory"},
    {"EmptyPath", [] {}, "", "No such file or directory"},
    {"Fifo", [] {}, "fifo", "not a regular file"},
    {"LinkToADevice", [] { MakeLink("/dev/full", "device"); }, "device", "not a regular file"},
    // A link that leads to nothing yet is written through: the file it names is made.
    {"LinkToANewFile", [] { MakeLink("made.json", "link"); }, "link", ""},
    {"LinkToALinkToANewFile",
     [] {
       MakeLink("second", "first");
       MakeLink("files/made.json", "second");
     },
     "first", ""},
    {"LinkIntoAMissingFolder", [] { MakeLink("no/made.json", "link"); }, "link", "No such file or directory"},
    // The link's target is taken from the link's own folder (files/sub is not there; ./sub is).
    {"LinkTakenFromItsOwnFolder",
     [] {
       std::filesystem::create_directory("sub");
       MakeLink("sub/made.json", "files/link");
     },
     "files/link", "No such file or directory"},
    {"LinkToAbsolutePathInAMissingFolder", [] { MakeLink("/nonexistent-vennick/made.json", "link"); }, "link",
     "No such file or directory"},
    {"LinksInALoop",
     [] {
       MakeLink("loop2", "loop1");
       MakeLink("loop1", "loop2");
     },
     "loop1", "Too many levels of symbolic links"},
};

void PrintTo(const OutputPath& c, std::ostream* os) { *os << c.name; }

class WhyUnwritableCheck : public ::testing::TestWithParam<OutputPath> {};

// The check before a long run must neither touch the folder (two runs checking one new path at
// once would otherwise find each other's file) nor differ from what the write then does.
TEST_P(WhyUnwritableCheck, ChangesNothingAndAgreesWithTheWrite) {
  const OutputPath& c = GetParam();
  test::WorkFolder folder;
  test::WriteBytes("old.json", "kept");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  c.make();
  test::FolderWatch watch({".", "files"});

  std::string why = WhyUnwritable(c.path);

  EXPECT_EQ(why, c.why);
  EXPECT_EQ(watch.Touched(), std::vector<std::string>{});
  EXPECT_EQ(test::ReadBytes("old.json"), "kept");
  EXPECT_EQ(WriteWholeFile(c.path, "{}\n"), why);
}

INSTANTIATE_TEST_SUITE_P(Paths, WhyUnwritableCheck, ::testing::ValuesIn(kOutputPaths), test::CaseName());

}  // namespace
}  // namespace vennick
