#include "platform/png_io.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <new>

#include "platform/file_stream.h"
#include "platform/report.h"

namespace vennick {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};

// What libpng's callbacks share with the function that called libpng: the file, and the first
// thing that went wrong (libpng's own words, or the errno of a failed read or write).
struct PngIo {
  std::FILE* file = nullptr;
  int systemError = 0;
  char message[160] = {};
};

// libpng's message is kept for the caller's reason; nothing is printed from inside libpng.
[[noreturn]] void KeepError(png_structp png, png_const_charp message) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  std::snprintf(io->message, sizeof(io->message), "%s", message);
  png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

// Our own reads, so that a file cut short says so rather than libpng's "Read Error".
void ReadFromFile(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, io->file) == length) return;
  if (std::ferror(io->file)) {
    io->systemError = errno;
    png_error(png, "the file cannot be read");
  }
  png_error(png, "the file ends early");
}

void WriteToFile(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, io->file) == length) return;
  io->systemError = errno;
  png_error(png, "write failed");
}

void FlushFile(png_structp png) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (std::fflush(io->file) == 0) return;
  io->systemError = errno;
  png_error(png, "write failed");
}

uint32_t BigEndian32(const unsigned char* b) {
  return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
         (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

bool Fail(std::string* why, std::string_view reason) {
  if (why != nullptr) *why = reason;
  return false;
}

}  // namespace

bool ReadPng(const std::string& path, RgbaImage& out, std::string* why) {
  out = RgbaImage();
  int error = 0;
  std::string reason;
  std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path, error, reason));
  if (!file) {
    if (error == ENOENT || error == ENOTDIR) return Fail(why, "missing");
    if (error == EISDIR || error == EINVAL) return Fail(why, "not a file");
    return Fail(why, "unreadable (" + reason + ")");
  }
  unsigned char sig[8];
  if (std::fread(sig, 1, 8, file.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    return Fail(why, "not a PNG file");
  }
  // The size stands in the header chunk, which must come first: judge it before libpng reads
  // on and before any of the picture's memory is taken.
  unsigned char head[16];
  if (std::fread(head, 1, sizeof(head), file.get()) == sizeof(head) && std::memcmp(head + 4, "IHDR", 4) == 0) {
    uint32_t width = BigEndian32(head + 8);
    uint32_t height = BigEndian32(head + 12);
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
      return Fail(why, "too large (" + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels; no side may pass " + std::to_string(kMaxPictureSide) + ")");
    }
  }
  if (std::fseek(file.get(), 8, SEEK_SET) != 0) return Fail(why, "unreadable (" + ErrorText(errno) + ")");

  // On the heap: what the callbacks change must not be a local of the function that calls
  // setjmp.
  auto io = std::make_unique<PngIo>();
  io->file = file.get();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, io.get(), KeepError, QuietWarning);
  if (png == nullptr) return Fail(why, kNotEnoughMemory);
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(why, kNotEnoughMemory);
  }
  // Declared before setjmp so that a longjmp leaves them in a defined state.
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    out = RgbaImage();
    if (io->systemError != 0) return Fail(why, "unreadable (" + ErrorText(io->systemError) + ")");
    return Fail(why, std::string("damaged (") + io->message + ")");
  }
  png_set_read_fn(png, io.get(), ReadFromFile);
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);  // as the header was judged
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);

  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(why, "damaged (a pixel format we cannot turn into RGBA)");
  }

  // Up to 64 MB for a picture of the largest size: more than a machine may have to spare.
  try {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
  } catch (const std::bad_alloc&) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(why, kNotEnoughMemory);
  }
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.hasAlpha = hasAlpha;
  out.rgba = std::move(pixels);
  return true;
}

bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels,
              bool withAlpha, std::string* why) {
  std::string reason;
  std::FILE* raw = OpenRegularFileForWriting(path, reason);
  if (raw == nullptr) return Fail(why, reason);
  std::unique_ptr<std::FILE, FileCloser> file(raw);
  auto io = std::make_unique<PngIo>();  // on the heap, as in ReadPng
  io->file = raw;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, io.get(), KeepError, QuietWarning);
  if (png == nullptr) return Fail(why, kNotEnoughMemory);
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return Fail(why, kNotEnoughMemory);
  }
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> row(static_cast<size_t>(width) * channels);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(why, io->systemError != 0 ? ErrorText(io->systemError) : std::string(io->message));
  }
  png_set_write_fn(png, io.get(), WriteToFile, FlushFile);
  png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      uint32_t p = src[x];
      uint8_t* d = row.data() + static_cast<size_t>(x) * channels;
      d[0] = static_cast<uint8_t>(p >> 16);
      d[1] = static_cast<uint8_t>(p >> 8);
      d[2] = static_cast<uint8_t>(p);
      if (withAlpha) d[3] = static_cast<uint8_t>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes reach the disk only at the close, where a full disk shows.
  if (std::fclose(file.release()) != 0) return Fail(why, ErrorText(errno));
  return true;
}

}  // namespace vennick
