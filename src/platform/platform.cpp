#include "platform/platform.h"

#include <new>
#include <string>

#include "platform/file_stream.h"
#include "platform/png_io.h"
#include "platform/report.h"

namespace vennick {

Platform::Platform() = default;
Platform::~Platform() = default;

void Platform::SetGraphicsMode(int width, int height, int /*depth*/, int /*hertz*/, int /*flags*/) {
  // Without its screen the game can show nothing: it ends as when there is no display.
  try {
    canvas_.Resize(width, height);
  } catch (const std::bad_alloc&) {
    ReportProblem("cannot set up the screen (" + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels): " + std::string(kNotEnoughMemory));
    EndProgram(1);
  }
}

void Platform::EndGraphicsMode() {
  ClearKeyState();
  ClearMouseState();
}

int Platform::LoadImage(const std::string& path, int /*flags*/) {
  std::string native = NativePath(path);
  std::string shown = ShownPath(native);
  std::string why;
  // A picture the memory cannot hold (decoded, or turned into the canvas's form) is one more
  // picture that cannot be loaded; nothing of it is kept.
  try {
    RgbaImage image;
    if (ReadPng(native, image, &why)) {
      pictures_.push_back(std::make_unique<Picture>(Picture::FromImage(image, shown)));
      return static_cast<int>(pictures_.size());
    }
  } catch (const std::bad_alloc&) {
    why = kNotEnoughMemory;
  }
  // The game goes on without the picture.
  ReportProblem("cannot load the picture " + shown + ": " + why);
  return 0;
}

const Picture* Platform::PictureOf(int handle) const {
  if (handle < 1 || handle > static_cast<int>(pictures_.size())) return nullptr;
  return pictures_[static_cast<size_t>(handle) - 1].get();
}

std::string Platform::PathOf(int handle) const {
  const Picture* p = PictureOf(handle);
  return p != nullptr ? p->path : std::string("none");
}

void Platform::DrawImage(int handle, int x, int y, int /*frame*/) {
  canvas_.DrawPicture(handle, PictureOf(handle), x, y);
}

void Platform::DrawText(const std::string& text, int x, int y) { canvas_.DrawText(text, x, y); }

void Platform::DrawLine(int x1, int y1, int x2, int y2) { canvas_.DrawLine(x1, y1, x2, y2); }

void Platform::ClearScreen() { canvas_.Clear(); }

int Platform::RandomInt(int lo, int hi) {
  int result = generator_.RandomInt(lo, hi);
  if (onRandom) onRandom(lo, hi, result);
  return result;
}

void Platform::EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace vennick
