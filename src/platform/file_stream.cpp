#include "platform/file_stream.h"

#include <sys/stat.h>

#include <cerrno>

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

FileStream::~FileStream() { Close(); }

void FileStream::Fail(const std::string& what, const std::string& path, int error) {
  if (!failed_) error_ = what + " " + ShownPath(path) + ": " + ErrorText(error);
  failed_ = true;
}

bool FileStream::OpenRead(const std::string& path) {
  Close();
  std::string native = NativePath(path);
  failed_ = false;
  error_.clear();
  struct stat st;
  if (stat(native.c_str(), &st) != 0) {
    Fail("cannot read", native, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail("cannot read", native, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return false;
  }
  file_ = std::fopen(native.c_str(), "rb");
  if (file_ == nullptr) Fail("cannot read", native, errno);
  path_ = native;
  return file_ != nullptr;
}

bool FileStream::OpenWrite(const std::string& path) {
  Close();
  std::string native = NativePath(path);
  failed_ = false;
  error_.clear();
  file_ = std::fopen(native.c_str(), "wb");
  if (file_ == nullptr) Fail("cannot create", native, errno);
  path_ = native;
  return file_ != nullptr;
}

bool FileStream::OpenReplacing(const std::string& path) {
  std::string native = NativePath(path);
  if (!OpenWrite(native + ".tmp")) return false;
  replacing_ = native;
  return true;
}

bool FileStream::Close() {
  if (file_ == nullptr) return !failed_;
  if (std::fclose(file_) != 0) Fail("cannot write", path_, errno);
  file_ = nullptr;
  if (!replacing_.empty()) {
    if (!failed_ && std::rename(path_.c_str(), replacing_.c_str()) != 0) {
      Fail("cannot replace", replacing_, errno);
    }
    if (failed_) std::remove(path_.c_str());
    replacing_.clear();
  }
  return !failed_;
}

std::string FileStream::ReadLine() {
  std::string line;
  if (file_ == nullptr) return line;
  for (;;) {
    int c = std::fgetc(file_);
    if (c == EOF || c == '\n' || c == 0) break;
    if (c == '\r') continue;
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool FileStream::AtEnd() {
  if (file_ == nullptr) return true;
  int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

void FileStream::WriteLine(const std::string& line) {
  if (file_ == nullptr) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    Fail("cannot write", path_, errno);
  }
}

bool FileStream::ReadInt(int32_t& value) {
  unsigned char b[4];
  if (file_ == nullptr || std::fread(b, 1, 4, file_) != 4) return false;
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
  if (std::fwrite(b, 1, 4, file_) != 4) Fail("cannot write", path_, errno);
}

bool SaveReplacing(const std::string& path, std::string_view what,
                   const std::function<void(FileStream&)>& write) {
  FileStream out;
  if (out.OpenReplacing(path)) {
    write(out);
    out.Close();
  }
  if (!out.failed()) return true;
  ReportProblem(std::string(what) + " was not saved to " + ShownPath(path) + ": " + out.error());
  return false;
}

}  // namespace vennick
