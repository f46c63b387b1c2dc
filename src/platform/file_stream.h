#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace vennick {

// Backslashes of a game path become slashes: ".\files\scenario.txt" -> "./files/scenario.txt".
std::string NativePath(const std::string& path);
// A game path as the player knows it, relative to the program's folder: "files/scenario.txt".
std::string ShownPath(const std::string& path);

// Opens an existing regular file for reading without waiting: a FIFO would wait for a writer,
// and a device may never end. The stream (an ordinary, blocking one), or nullptr with the errno
// in `error` (EISDIR for a folder, EINVAL for anything else that is no regular file) and the
// reason in words in `why` ("not a regular file" for the latter).
std::FILE* OpenRegularFile(const std::string& path, int& error, std::string& why);

// Opens a file for writing, emptied, or makes it (0666 less the umask) when it is not there,
// again without waiting: a FIFO would wait for a reader, and a device may swallow the bytes or
// never take them. The stream, or nullptr with the reason in words in `why` ("not a regular
// file" for a FIFO, a device or a socket, or a link to one).
std::FILE* OpenRegularFileForWriting(const std::string& path, std::string& why);

// Why OpenRegularFileForWriting would refuse `path`, in the words it would use ("Is a
// directory", "not a regular file", "No such file or directory"...), or "" when it would open
// it. Found without making, emptying or waiting on anything, so that programs checking one new
// path at the same time never stand in each other's way. A symbolic link is followed as the
// writer follows it: one that leads to nothing yet stands for the path it leads to.
std::string WhyUnwritable(const std::string& path);

// The file a writer of a path writes: the file there (its device and inode), or, for a file not
// there yet, the folder it is made in and its name there. Every spelling of one file gives the
// same identity: "x", "./x", "d/../x", a symbolic link to it (one that leads to nothing yet
// too) and a hard link.
struct WrittenFile {
  uint64_t device = 0;
  uint64_t inode = 0;
  std::string newName;  // empty for a file that is there
  bool operator==(const WrittenFile&) const = default;
};

// As WhyUnwritable; when it finds nothing against the path, `written` is the file it leads to.
std::string WhyUnwritable(const std::string& path, WrittenFile& written);

// A file opened for reading or writing by the game's rules: lines end at LF (consumed) or at a
// 0 byte (consumed) or at the end; every CR is dropped; written lines end with CR LF.
class FileStream {
 public:
  FileStream() = default;
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool OpenRead(const std::string& path);
  bool OpenWrite(const std::string& path);
  // Like OpenWrite, but the lines go to a new temporary file beside the path, which Close() puts
  // in the file's place only when every write succeeded and the bytes are on the disk: a failed
  // write, a crash or a power cut never costs the old file, and two games saving to one path
  // at once never mix their lines. The file keeps the old file's permission bits; a file new
  // to the folder gets what the kernel gives any new file there (0666 less the umask, or what
  // the folder's default ACL says). A symbolic link at the path is replaced by a regular file,
  // and the file it pointed to is left as it was.
  bool OpenReplacing(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // The open file's size in bytes; -1 when none is open or its size cannot be had.
  int64_t Size() const;
  // Closes the file; false when a write or the close failed. A replacing stream destroyed or
  // opened again without Close() is abandoned: its temporary file goes and the old file stays.
  bool Close();

  std::string ReadLine();
  bool AtEnd();
  void WriteLine(const std::string& line);

  // One signed 32-bit little-endian integer; false when four bytes could not be read.
  bool ReadInt(int32_t& value);

  // Reading stops once `bytes` bytes of the open file have been read, as if it ended there:
  // a size looked at before reading does not bound a file that grows meanwhile (or one whose
  // size tells nothing, as those under /proc). Whether the file went on is PastLimit()'s to
  // tell, which reads one byte more to know it.
  void LimitReading(int64_t bytes) { readLimit_ = bytes; }
  bool PastLimit();
  void WriteInt(int32_t value);

  bool failed() const { return failed_; }
  // The first failure of an open, a read, a write or the close, in words ("cannot create a
  // temporary file beside files/a.txt: No such file or directory", "cannot read files/a.txt:
  // Input/output error"); empty while nothing failed. A read that failed reads as the end.
  const std::string& error() const { return error_; }
  // The errno value of that failure (0 while nothing failed), e.g. ENOENT for a missing file.
  int errorNumber() const { return errorNumber_; }
  // What went wrong after a replacing stream had put its file in place, so too late to fail
  // it ("cannot sync its folder: Input/output error"); empty when nothing did.
  const std::string& warning() const { return warning_; }

 private:
  void Fail(const std::string& what, const std::string& path, int error);
  void Fail(const std::string& what, const std::string& path, int error, const std::string& why);
  void FailWrite(int error);
  int ReadByte();  // the next byte, or EOF at the end, the limit or a read error
  int TakeByte();  // the next byte of the file, whatever the limit, or EOF
  bool AtLimit() const;
  bool MoreInFile();  // a byte is left in the file, whatever the limit; none is taken
  void Reset();
  void Abandon();
  bool CloseReplacing();
  void SyncFolder();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::string error_;
  int errorNumber_ = 0;
  std::string warning_;
  std::string path_;       // the open file, with slashes
  std::string replacing_;  // the file a temporary one will replace, if any
  int64_t bytesRead_ = 0;
  int64_t readLimit_ = -1;  // none
};

// Writes a file through `write` with OpenReplacing, so that a failed save leaves the old file
// as it was. A failure is told on stderr in one line: "<what> was not saved to <path>: <why>";
// a save that stands but may not outlast a power cut likewise: "<what> was saved to <path> but
// may not outlast a power cut: <why>".
bool SaveReplacing(const std::string& path, std::string_view what,
                   const std::function<void(FileStream&)>& write);

}  // namespace vennick
