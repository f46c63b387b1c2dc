// Saving a file in place of an earlier one: FileStream::OpenReplacing and SaveReplacing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_stream.h"
#include "test_support.h"

namespace vennick {
namespace {

const char* const kSave = ".\\files\\keep.txt";  // a game path, as the callers give it
const char* const kShown = "files/keep.txt";

// Sets the fsync hook for the test's lifetime.
class SyncHook {
 public:
  explicit SyncHook(std::function<int(int, bool)> hook) { test::onSync = std::move(hook); }
  ~SyncHook() { test::onSync = nullptr; }
  SyncHook(const SyncHook&) = delete;
  SyncHook& operator=(const SyncHook&) = delete;
};

// Everything under the current folder: each path with "file:<bytes>", "link:<target>" or
// "folder", so that a comparison shows any change, any file left behind and any link followed.
std::map<std::string, std::string> Snapshot() {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> all;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(".")) {
    std::string path = e.path().lexically_relative(".").string();
    if (e.is_symlink()) {
      all[path] = "link:" + fs::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      all[path] = "folder";
    } else {
      all[path] = "file:" + test::ReadBytes(path);
    }
  }
  return all;
}

// Whether `name` is one the save makes for its temporary file beside `file`: the file's name,
// ".tmp." and six letters or digits.
bool IsTemporaryNameOf(const std::string& file, const std::string& name) {
  const std::string stem = file + ".tmp.";
  return name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0 &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool SaveLines(const std::string& path, const std::vector<std::string>& lines) {
  return SaveReplacing(path, "the test file", [&lines](FileStream& out) {
    for (const std::string& line : lines) out.WriteLine(line);
  });
}

TEST(ReplacingSave, TheEarlierFileStaysUntilTheClose) {
  test::WorkFolder folder;
  test::WriteBytes(kShown, "old\r\n");
  FileStream f;
  ASSERT_TRUE(f.OpenReplacing(kSave));
  f.WriteLine("new");
  EXPECT_EQ(test::ReadBytes(kShown), "old\r\n");
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"files", "folder"}, {kShown, "file:new\r\n"}}));
}

// A save given up half way is no save: whether the stream is dropped unclosed or opened again
// on another file, the earlier file stays and the half-written one goes.
struct GivenUp {
  const char* name;
  bool (*reopen)(FileStream& f);  // null: the stream is dropped
  std::map<std::string, std::string> left;  // what the new open itself leaves, closed
};

const GivenUp kGivenUps[] = {
    {"Dropped", nullptr, {}},
    {"OpenedToRead", [](FileStream& f) { return f.OpenRead("other.txt") && f.ReadLine() == "someone else's"; }, {}},
    {"OpenedToWrite", [](FileStream& f) { return f.OpenWrite("files/other.txt"); }, {{"files/other.txt", "file:"}}},
    // The second save, closed with nothing written, is the one that counts.
    {"OpenedToReplaceTheSameFile", [](FileStream& f) { return f.OpenReplacing(kSave); }, {{kShown, "file:"}}},
};

void PrintTo(const GivenUp& c, std::ostream* os) { *os << c.name; }

class ReplacingSaveGivenUp : public ::testing::TestWithParam<GivenUp> {};

TEST_P(ReplacingSaveGivenUp, LeavesTheEarlierFile) {
  test::WorkFolder folder;
  test::WriteBytes(kShown, "old\r\n");
  test::WriteBytes("other.txt", "someone else's\n");
  std::map<std::string, std::string> expected = Snapshot();
  for (const auto& [path, entry] : GetParam().left) expected[path] = entry;
  {
    FileStream f;
    ASSERT_TRUE(f.OpenReplacing(kSave));
    f.WriteLine("new");
    if (GetParam().reopen != nullptr) {
      EXPECT_TRUE(GetParam().reopen(f));
      EXPECT_FALSE(f.failed()) << f.error();
      f.Close();
    }
  }
  EXPECT_EQ(Snapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplacingSaveGivenUp, ::testing::ValuesIn(kGivenUps), test::CaseName());

// The bytes are on the disk before the rename makes them the save, and the rename is on the
// disk after it: no power cut can leave an empty or half file where the earlier one was. The
// bytes wait in a file of their own beside the save, named after it.
TEST(ReplacingSave, SyncsTheBytesBeforeTheRenameAndTheFolderAfterIt) {
  test::WorkFolder folder;
  test::WriteBytes(kShown, "old\r\n");
  std::vector<std::string> syncs;
  SyncHook hook([&syncs](int fd, bool isFolder) {
    std::string open = "/proc/self/fd/" + std::to_string(fd);
    std::string name = std::filesystem::read_symlink(open).filename().string();
    if (IsTemporaryNameOf("keep.txt", name)) name = "keep.txt.tmp.XXXXXX";
    syncs.push_back((isFolder ? "folder " + name : "file " + name + " holding " + test::ReadBytes(open)) +
                    ", save holds " + test::ReadBytes(kShown));
    return 0;
  });

  EXPECT_TRUE(SaveLines(kSave, {"new"}));

  EXPECT_EQ(syncs, (std::vector<std::string>{"file keep.txt.tmp.XXXXXX holding new\r\n, save holds old\r\n",
                                             "folder files, save holds new\r\n"}));
}

// A save that fails is told in one line on stderr and changes nothing: the earlier file stays
// and no temporary file is left.
struct FailedSave {
  const char* name;
  void (*prepare)();
  int fileSyncError;  // the errno of the file's fsync, 0 for none
  std::string told;
};

const std::string kNotSaved = "vennick: the test file was not saved to files/keep.txt: ";

const FailedSave kFailedSaves[] = {
    {"NoFolder", [] { std::filesystem::remove_all("files"); }, 0,
     kNotSaved + "cannot create a temporary file beside files/keep.txt: No such file or directory\n"},
    {"SaveIsAFolder",
     [] {
       std::filesystem::remove("files/keep.txt");
       std::filesystem::create_directory("files/keep.txt");
       test::WriteBytes("files/keep.txt/kept", "kept");
     },
     0, kNotSaved + "cannot replace files/keep.txt: Is a directory\n"},
    // The disk fills up: a file system that allocates late tells it only at the fsync.
    {"FullDisk", [] {}, ENOSPC,
     kNotSaved + "cannot write the temporary file beside files/keep.txt: No space left on device\n"},
};
// A write past the file-size limit is the program's own test (ScenarioSave) in scenario_test.

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class ReplacingSaveFails : public ::testing::TestWithParam<FailedSave> {};

TEST_P(ReplacingSaveFails, IsToldAndChangesNothing) {
  test::WorkFolder folder;
  test::WriteBytes(kShown, "old\r\n");
  GetParam().prepare();
  std::map<std::string, std::string> before = Snapshot();
  int fileSyncError = GetParam().fileSyncError;
  SyncHook hook([fileSyncError](int, bool isFolder) { return isFolder ? 0 : fileSyncError; });

  test::StderrCatcher err;
  EXPECT_FALSE(SaveLines(kSave, {"new"}));

  EXPECT_EQ(err.Take(), GetParam().told);
  EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Causes, ReplacingSaveFails, ::testing::ValuesIn(kFailedSaves), test::CaseName());

// Once the folder is to be synced, the new file has already taken the earlier one's place: the
// save stands, but the player learns that a power cut could still undo it.
TEST(ReplacingSave, AFolderThatCannotBeSyncedKeepsTheSaveAndSaysSo) {
  test::WorkFolder folder;
  test::WriteBytes(kShown, "old\r\n");
  SyncHook hook([](int, bool isFolder) { return isFolder ? EIO : 0; });

  test::StderrCatcher err;
  EXPECT_TRUE(SaveLines(kSave, {"new"}));

  EXPECT_EQ(err.Take(),
            "vennick: the test file was saved to files/keep.txt but may not outlast a power cut: "
            "cannot sync its folder: Input/output error\n");
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"files", "folder"}, {kShown, "file:new\r\n"}}));
}

// Holds a thread until the other one gets there too, so that two saves really overlap; gives up
// after a few seconds, so that a save that never gets there cannot hang the test.
class Meeting {
 public:
  bool Attend() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++arrived_;
    met_.notify_all();
    return met_.wait_for(lock, std::chrono::seconds(5), [this] { return arrived_ >= 2; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable met_;
  int arrived_ = 0;
};

// Two copies of the game save different set-ups to one file at once: both are both opened
// before either writes and both written before either closes. The later save wins whole.
TEST(ReplacingSave, TwoSavesAtOnceLeaveOneWholeFile) {
  test::WorkFolder folder;
  std::vector<std::string> setUps[2];
  for (int i = 1; i <= 60; ++i) setUps[0].push_back(std::to_string(100000000 + i * 7919));
  for (int i = 1; i <= 3; ++i) setUps[1].push_back(std::to_string(200000000 + i * 104729));
  std::string whole[2];
  for (int s = 0; s < 2; ++s) {
    for (const std::string& line : setUps[s]) whole[s] += line + "\r\n";
  }

  test::StderrCatcher err;
  for (int round = 0; round < 30; ++round) {
    Meeting opened, written;
    bool saved[2] = {false, false};
    bool met[2] = {true, true};
    auto save = [&](int s) {
      saved[s] = SaveReplacing(kSave, "a set-up", [&](FileStream& out) {
        met[s] = opened.Attend() && met[s];
        for (const std::string& line : setUps[s]) out.WriteLine(line);
        met[s] = written.Attend() && met[s];
      });
    };
    std::thread first(save, 0), second(save, 1);
    first.join();
    second.join();

    ASSERT_TRUE(met[0] && met[1]) << "round " << round << ": the saves did not overlap";
    EXPECT_TRUE(saved[0]) << "round " << round;
    EXPECT_TRUE(saved[1]) << "round " << round;
    std::string file = test::ReadBytes(kShown);
    ASSERT_TRUE(file == whole[0] || file == whole[1]) << "round " << round << ":\n" << file;
    ASSERT_EQ(Snapshot(), (std::map<std::string, std::string>{{"files", "folder"}, {kShown, "file:" + file}}))
        << "round " << round;
  }
  EXPECT_EQ(err.Take(), "");
}

// Nothing already sitting beside the save is followed or written, whatever it is; a link in
// the save's own place is replaced, never written through.
struct Sitting {
  const char* name;
  void (*prepare)();
};

const Sitting kSittings[] = {
    // Where every save used to write its temporary file.
    {"LinkAtTheOldTemporaryName",
     [] { std::filesystem::create_symlink("../other.txt", "files/keep.txt.tmp"); }},
    {"DanglingLinkAtTheOldTemporaryName",
     [] { std::filesystem::create_symlink("../made.txt", "files/keep.txt.tmp"); }},
    {"FolderAtTheOldTemporaryName", [] { std::filesystem::create_directory("files/keep.txt.tmp"); }},
    {"LinkAsTheSave",
     [] {
       std::filesystem::remove("files/keep.txt");
       std::filesystem::create_symlink("../other.txt", "files/keep.txt");
     }},
};

void PrintTo(const Sitting& c, std::ostream* os) { *os << c.name; }

class ReplacingSaveBeside : public ::testing::TestWithParam<Sitting> {};

TEST_P(ReplacingSaveBeside, NoLinkIsFollowed) {
  test::WorkFolder folder;
  test::WriteBytes(kShown, "old\r\n");
  test::WriteBytes("other.txt", "someone else's\n");
  GetParam().prepare();
  std::map<std::string, std::string> expected = Snapshot();
  expected[kShown] = "file:new\r\n";

  test::StderrCatcher err;
  EXPECT_TRUE(SaveLines(kSave, {"new"}));

  EXPECT_EQ(err.Take(), "");
  EXPECT_EQ(Snapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P(Things, ReplacingSaveBeside, ::testing::ValuesIn(kSittings), test::CaseName());

// The save keeps the permission bits of the file it replaces; a new one gets what the kernel
// gives any new file: 0666 less the umask, or what the folder's default ACL says, umask or not.
struct ModeCase {
  const char* name;
  int earlier;  // the earlier file's bits; -1: no earlier file; -2: a link to a file of 0600
  mode_t umask;
  mode_t expected;
  int folderDefault = -1;  // the folder's default ACL as owner, group and other bits; -1: none
};

const ModeCase kModeCases[] = {
    {"NewUnderUmask022", -1, 022, 0644},
    {"NewUnderUmask077", -1, 077, 0600},
    {"NewUnderUmask0", -1, 0, 0666},
    {"EarlierNarrowerThanTheUmask", 0600, 0, 0600},
    {"EarlierWiderThanTheUmask", 0664, 077, 0664},
    {"EarlierExecutable", 0750, 022, 0750},
    // The link is replaced by a file of its own, so what it points to has no say.
    {"LinkInPlace", -2, 027, 0640},
    {"NewInAFolderWithADefaultAcl", -1, 077, 0640, 0640},
    {"NewInAFolderWithAnExecutableDefaultAcl", -1, 077, 0664, 0775},  // a file is made 0666
    {"EarlierInAFolderWithADefaultAcl", 0600, 0, 0600, 0644},
};

// Gives a folder a default ACL of the owner, group and other entries only, as `setfacl -d`
// would (the kernel's own form of it, so that no tool is needed); the errno, or 0.
int SetDefaultAcl(const char* folder, int bits) {
  struct Entry {
    uint16_t tag, permissions;
    uint32_t id;
  };
  constexpr uint16_t kOwner = 0x01, kGroup = 0x04, kOther = 0x20;
  constexpr uint32_t kNoId = 0xFFFFFFFFu;
  struct {
    uint32_t version = 2;
    Entry entries[3];
  } acl;
  acl.entries[0] = {kOwner, static_cast<uint16_t>(bits >> 6 & 7), kNoId};
  acl.entries[1] = {kGroup, static_cast<uint16_t>(bits >> 3 & 7), kNoId};
  acl.entries[2] = {kOther, static_cast<uint16_t>(bits & 7), kNoId};
  return setxattr(folder, "system.posix_acl_default", &acl, sizeof acl, 0) == 0 ? 0 : errno;
}

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ReplacingSaveMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReplacingSaveMode, KeepsTheEarlierBitsOrTakesTheNewFilesBits) {
  const ModeCase& tc = GetParam();
  test::WorkFolder folder;
  if (tc.folderDefault >= 0) {
    int error = SetDefaultAcl("files", tc.folderDefault);
    if (error == ENOTSUP) GTEST_SKIP() << "the file system under /tmp keeps no ACLs";
    ASSERT_EQ(error, 0) << std::strerror(error);
  }
  if (tc.earlier >= 0) {
    test::WriteBytes(kShown, "old\r\n");
    std::filesystem::permissions(kShown, static_cast<std::filesystem::perms>(tc.earlier));
  } else if (tc.earlier == -2) {
    test::WriteBytes("other.txt", "someone else's\n");
    std::filesystem::permissions("other.txt", std::filesystem::perms(0600));
    std::filesystem::create_symlink("../other.txt", kShown);
  }
  mode_t previous = umask(tc.umask);
  bool saved = SaveLines(kSave, {"new"});
  umask(previous);

  ASSERT_TRUE(saved);
  struct stat st;
  ASSERT_EQ(lstat(kShown, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, tc.expected) << std::oct << (st.st_mode & 07777);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacingSaveMode, ::testing::ValuesIn(kModeCases), test::CaseName());

}  // namespace
}  // namespace vennick
