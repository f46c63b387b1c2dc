#include "platform/file_stream.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "platform/report.h"

namespace vennick {

std::string NativePath(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string ShownPath(const std::string& path) {
  std::string native = NativePath(path);
  return native.rfind("./", 0) == 0 ? native.substr(2) : native;
}

namespace {

// Six letters and digits for a temporary file's name, from the kernel's random source; never
// from the game's generator, whose every draw belongs to the game. Where the kernel has none
// to give (a kernel without getrandom, or one just booted), the clock, the process and a count
// make the name: a name already taken only costs another try.
std::string RandomNameCharacters() {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr uint64_t kCount = sizeof(kCharacters) - 1;
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    static std::atomic<uint64_t> made{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    bits = static_cast<uint64_t>(now.tv_sec) * 1000000007u + static_cast<uint64_t>(now.tv_nsec) +
           (static_cast<uint64_t>(getpid()) << 40) + made.fetch_add(1) * 0x9E3779B97F4A7C15u;
    bits = (bits ^ (bits >> 31)) * 0xBF58476D1CE4E5B9u;  // spreads the clock's low bits over all
    bits ^= bits >> 29;
  }
  std::string name;
  for (int i = 0; i < 6; ++i) {
    name += kCharacters[bits % kCount];
    bits /= kCount;
  }
  return name;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens with the given flags a path that must be a regular file, without ever waiting: a FIFO
// would wait for its other end (or, for writing with no reader, fail with ENXIO), and a device
// may never end. The stream comes back blocking: O_NONBLOCK was there only for the open; left
// on, a read from a file system that can be slow (a network or FUSE one) could fail with EAGAIN,
// which stdio takes for an error.
std::FILE* OpenRegular(const std::string& path, int openFlags, const char* mode, int& error,
                       std::string& why) {
  int fd = open(path.c_str(), openFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  struct stat st;
  int flags = 0;
  std::FILE* file = nullptr;
  if (fd < 0 && errno == ENXIO) {
    error = EINVAL;
    why = "not a regular file";
  } else if (fd < 0 || fstat(fd, &st) != 0) {
    error = errno;
    why = ErrorText(error);
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
    why = ErrorText(error);
  } else if (!S_ISREG(st.st_mode)) {
    error = EINVAL;
    why = "not a regular file";
  } else if ((flags = fcntl(fd, F_GETFL)) < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
             (file = fdopen(fd, mode)) == nullptr) {
    error = errno;
    why = ErrorText(error);
  } else {
    error = 0;
    return file;
  }
  if (fd >= 0) close(fd);
  return nullptr;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path, int& error, std::string& why) {
  return OpenRegular(path, O_RDONLY, "rb", error, why);
}

std::FILE* OpenRegularFileForWriting(const std::string& path, std::string& why) {
  int error = 0;
  return OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC, "wb", error, why);
}

std::string WhyUnwritable(const std::string& path) {
  WrittenFile ignored;
  return WhyUnwritable(path, ignored);
}

std::string WhyUnwritable(const std::string& path, WrittenFile& written) {
  if (path.empty()) return ErrorText(ENOENT);  // as open("") says
  // Past this many links the kernel gives up on a path, and so does the writer.
  constexpr int kMostLinks = 40;
  std::string target = path;
  struct stat st;
  for (int links = 0;; ++links) {
    int error = 0;
    std::string why;
    // An existing file is opened for writing as it is: neither emptied nor made.
    if (std::FILE* existing = OpenRegular(target, O_WRONLY, "wb", error, why)) {
      bool known = fstat(fileno(existing), &st) == 0;
      int statError = errno;
      std::fclose(existing);
      if (!known) return ErrorText(statError);
      written = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), ""};
      return "";
    }
    if (error != ENOENT) return why;
    char link[PATH_MAX];
    ssize_t length = readlink(target.c_str(), link, sizeof link);
    if (length < 0) break;  // no link: nothing is there yet
    if (links == kMostLinks) return ErrorText(ELOOP);
    if (length == static_cast<ssize_t>(sizeof link)) return ErrorText(ENAMETOOLONG);
    std::string next(link, static_cast<size_t>(length));
    target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
  }
  // The writer makes the file: its folder must take a new name.
  size_t end = target.find_last_not_of('/');
  bool endsInASlash = end != std::string::npos && end + 1 < target.size();
  std::string folder = FolderOf(end == std::string::npos ? target : target.substr(0, end + 1));
  if (stat(folder.c_str(), &st) != 0) return ErrorText(errno);
  if (!S_ISDIR(st.st_mode)) return ErrorText(ENOTDIR);
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return ErrorText(errno);
  // A new name that ends in a slash is a folder's, and the writer makes no folder.
  if (endsInASlash) return ErrorText(EISDIR);
  written = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
             target.substr(target.rfind('/') + 1)};
  return "";
}

FileStream::~FileStream() { Abandon(); }

// A replacing stream dropped or opened again before its Close() is abandoned: it counts as
// failed, so its temporary file goes and the old file stays. Any other stream is just closed.
void FileStream::Abandon() {
  if (!replacing_.empty()) failed_ = true;
  Close();
}

void FileStream::Fail(const std::string& what, const std::string& path, int error) {
  Fail(what, path, error, ErrorText(error));
}

void FileStream::Fail(const std::string& what, const std::string& path, int error,
                      const std::string& why) {
  if (!failed_) {
    error_ = what + " " + ShownPath(path) + ": " + why;
    errorNumber_ = error;
  }
  failed_ = true;
}

// The temporary file has a made-up name that means nothing to the player; the message names
// the file it was to become.
void FileStream::FailWrite(int error) {
  if (replacing_.empty()) {
    Fail("cannot write", path_, error);
  } else {
    Fail("cannot write the temporary file beside", replacing_, error);
  }
}

void FileStream::Reset() {
  Abandon();
  failed_ = false;
  error_.clear();
  errorNumber_ = 0;
  warning_.clear();
  bytesRead_ = 0;
  readLimit_ = -1;
}

bool FileStream::OpenRead(const std::string& path) {
  Reset();
  std::string native = NativePath(path);
  int error = 0;
  std::string why;
  file_ = OpenRegularFile(native, error, why);
  if (file_ == nullptr) Fail("cannot read", native, error, why);
  path_ = native;
  return file_ != nullptr;
}

bool FileStream::OpenWrite(const std::string& path) {
  Reset();
  std::string native = NativePath(path);
  file_ = std::fopen(native.c_str(), "wb");
  if (file_ == nullptr) Fail("cannot create", native, errno);
  path_ = native;
  return file_ != nullptr;
}

bool FileStream::OpenReplacing(const std::string& path) {
  Reset();
  std::string native = NativePath(path);
  // A name of its own for every save, made with O_EXCL: two games saving at once never write
  // into one file, and a link or anything else already sitting at a name is never followed.
  // It lies in the file's own folder, where the rename is atomic. The kernel gives the new file
  // its permission bits, as it gives any new file: 0666 less the umask, or what the folder's
  // default ACL says.
  constexpr int kNamesTried = 100;
  std::string temporary;
  int fd = -1;
  for (int tried = 0; fd < 0 && tried < kNamesTried; ++tried) {
    temporary = native + ".tmp." + RandomNameCharacters();
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Fail("cannot create a temporary file beside", native, errno);
    return false;
  }
  // The save looks like the file it replaces. A link in the file's place is not looked through:
  // the save replaces the link itself, so the bits of whatever it points to have no say.
  struct stat earlier;
  bool keepBits = lstat(native.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
  if ((keepBits && fchmod(fd, earlier.st_mode & 0777) != 0) || (file_ = fdopen(fd, "wb")) == nullptr) {
    Fail("cannot create a temporary file beside", native, errno);
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  path_ = temporary;
  replacing_ = native;
  return true;
}

int64_t FileStream::Size() const {
  struct stat st;
  if (file_ == nullptr || fstat(fileno(file_), &st) != 0) return -1;
  return st.st_size;
}

bool FileStream::Close() {
  if (file_ == nullptr) return !failed_;
  if (!replacing_.empty()) return CloseReplacing();
  if (std::fclose(file_) != 0) Fail("cannot write", path_, errno);
  file_ = nullptr;
  return !failed_;
}

// The bytes go to the disk before the rename makes them the save: otherwise a power cut just
// after the rename could leave an empty file where the old save was.
bool FileStream::CloseReplacing() {
  if (!failed_ && (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)) FailWrite(errno);
  if (std::fclose(file_) != 0) FailWrite(errno);  // only the first failure is kept
  file_ = nullptr;
  if (!failed_ && std::rename(path_.c_str(), replacing_.c_str()) != 0) {
    Fail("cannot replace", replacing_, errno);
  }
  if (failed_) {
    unlink(path_.c_str());
  } else {
    SyncFolder();
  }
  replacing_.clear();
  return !failed_;
}

// The rename lasts through a power cut only once the folder is on the disk too. When that sync
// fails the new file has already taken the old one's place, so the save cannot be failed and
// the old file cannot be given back; the save stands and the stream keeps a warning, which
// SaveReplacing tells the player.
void FileStream::SyncFolder() {
  int fd = open(FolderOf(replacing_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) warning_ = "cannot sync its folder: " + ErrorText(errno);
  if (fd >= 0) close(fd);
}

int FileStream::ReadByte() {
  if (AtLimit()) return EOF;
  int c = TakeByte();
  if (c != EOF) ++bytesRead_;
  return c;
}

// stdio tells a read error by the same EOF as the end: unchecked, a failing disk would pass for
// a shorter file. The error is kept as the stream's failure, and nothing is read after it (a
// read tried again could carry on past the bytes that were lost).
int FileStream::TakeByte() {
  if (failed_) return EOF;
  int c = std::fgetc(file_);
  if (c == EOF && std::ferror(file_)) Fail("cannot read", path_, errno);
  return c;
}

std::string FileStream::ReadLine() {
  std::string line;
  if (file_ == nullptr) return line;
  for (;;) {
    int c = ReadByte();
    if (c == EOF || c == '\n' || c == 0) break;
    if (c == '\r') continue;
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool FileStream::AtLimit() const { return readLimit_ >= 0 && bytesRead_ >= readLimit_; }

bool FileStream::MoreInFile() {
  int c = TakeByte();
  if (c == EOF) return false;
  std::ungetc(c, file_);
  return true;
}

bool FileStream::AtEnd() { return file_ == nullptr || AtLimit() || !MoreInFile(); }

bool FileStream::PastLimit() { return file_ != nullptr && AtLimit() && MoreInFile(); }

void FileStream::WriteLine(const std::string& line) {
  if (file_ == nullptr) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    FailWrite(errno);
  }
}

bool FileStream::ReadInt(int32_t& value) {
  unsigned char b[4];
  if (file_ == nullptr) return false;
  for (unsigned char& byte : b) {
    int c = ReadByte();
    if (c == EOF) return false;
    byte = static_cast<unsigned char>(c);
  }
  value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                               (static_cast<uint32_t>(b[2]) << 16) |
                               (static_cast<uint32_t>(b[3]) << 24));
  return true;
}

void FileStream::WriteInt(int32_t value) {
  if (file_ == nullptr) return;
  uint32_t u = static_cast<uint32_t>(value);
  unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  if (std::fwrite(b, 1, 4, file_) != 4) FailWrite(errno);
}

bool SaveReplacing(const std::string& path, std::string_view what,
                   const std::function<void(FileStream&)>& write) {
  FileStream out;
  if (out.OpenReplacing(path)) {
    write(out);
    out.Close();
  }
  if (out.failed()) {
    ReportProblem(std::string(what) + " was not saved to " + ShownPath(path) + ": " + out.error());
    return false;
  }
  if (!out.warning().empty()) {
    ReportProblem(std::string(what) + " was saved to " + ShownPath(path) +
                  " but may not outlast a power cut: " + out.warning());
  }
  return true;
}

}  // namespace vennick
