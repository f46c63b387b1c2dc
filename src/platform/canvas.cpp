/*
 * Turns drawing calls into the pixels of a software canvas, either straight away or, in lazy mode,
 * queued in a DrawList that Pixels() rasterizes only when asked. Pictures are prepared once into
 * per-row runs of kept pixels, so drawing one copies whole runs with memcpy. Every drawing call
 * goes through Submit, which logs it when logging is on, draws it at once when not lazy, and
 * otherwise queues it, dropping the queue first when the call covers the whole canvas. version_
 * rises whenever the pixels may have changed.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/font.h"
#include "platform/line.h"

namespace vennick {

Picture Picture::FromImage(const RgbaImage& image, const std::string& path) {
  Picture p;
  p.path = path;
  p.width = image.width;
  p.height = image.height;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  p.rowFirstRun.reserve(static_cast<size_t>(p.height) + 1);
  size_t kept = 0;
  for (int y = 0; y < p.height; ++y) {
    p.rowFirstRun.push_back(static_cast<int>(p.runs.size()));
    int runStart = -1;
    // x runs one past the last column so that a run reaching the right edge is still closed: for
    // width 4 with pixels 2 and 3 kept, x = 4 counts as not kept and pushes {2, 2}.
    for (int x = 0; x <= p.width; ++x) {
      bool keep = false;
      if (x < p.width) {
        const uint8_t* s = image.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
        keep = image.hasAlpha ? s[3] >= 128 : (s[0] | s[1] | s[2]) != 0;
        if (keep) {
          p.pixels[static_cast<size_t>(y) * p.width + x] =
              0xFF000000u | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
          ++kept;
        }
      }
      if (keep && runStart < 0) runStart = x;
      if (!keep && runStart >= 0) {
        p.runs.push_back({runStart, x - runStart});
        runStart = -1;
      }
    }
  }
  // The closing entry makes rowFirstRun[y + 1] valid for the last row too, so a row's runs are
  // always read between two entries.
  p.rowFirstRun.push_back(static_cast<int>(p.runs.size()));
  // A 0 by 0 picture is never opaque, so it can never count as covering the canvas and drop the
  // queue.
  p.opaque = kept == p.pixels.size() && !p.pixels.empty();
  return p;
}

void DrawList::Add(DrawOp op, const std::string& text) {
  // The op keeps only an offset and length into the list's shared text buffer, so texts must be
  // read back through TextOf.
  op.textStart = static_cast<uint32_t>(text_.size());
  op.textLength = static_cast<uint32_t>(text.size());
  text_ += text;
  ops_.push_back(op);
}

bool DrawList::operator==(const DrawList& other) const {
  if (ops_.size() != other.ops_.size() || text_ != other.text_) return false;
  for (size_t i = 0; i < ops_.size(); ++i) {
    const DrawOp& a = ops_[i];
    const DrawOp& b = other.ops_[i];
    if (a.kind != b.kind || a.handle != b.handle || a.picture != b.picture || a.x1 != b.x1 ||
        a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2 || a.textStart != b.textStart ||
        a.textLength != b.textLength) {
      return false;
    }
  }
  return true;
}

void Canvas::Resize(int width, int height) {
  // The pixels first: should the memory not hold them, the canvas stays as it was.
  pixels_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  width_ = width;
  height_ = height;
  pending_.Clear();
  lastDrawn_.Clear();
  ++version_;
  log_.Clear();
}

void Canvas::SetLazy(bool lazy) {
  // Turning lazy mode off first draws what is queued, so no queued call is lost.
  if (!lazy) Pixels();
  lazy_ = lazy;
}

void Canvas::Clear() {
  DrawOp op;
  op.kind = DrawKind::Clear;
  // Calls made before a clear no longer show on the canvas, so the log starts anew.
  log_.Clear();
  Submit(op, std::string(), true);
}

void Canvas::DrawPicture(int handle, const Picture* picture, int x, int y) {
  DrawOp op;
  op.kind = DrawKind::Image;
  op.handle = handle;
  op.picture = picture;
  op.x1 = x;
  op.y1 = y;
  // For example, an opaque 800 by 600 picture at (0, 0) on an 800 by 600 canvas gives 0 + 800 >=
  // 800 and 0 + 600 >= 600, so it covers everything.
  bool coversAll = picture != nullptr && picture->opaque && x <= 0 && y <= 0 &&
                   x + picture->width >= width_ && y + picture->height >= height_;
  Submit(op, std::string(), coversAll);
}

void Canvas::DrawText(const std::string& text, int x, int y) {
  DrawOp op;
  op.kind = DrawKind::Text;
  op.x1 = x;
  op.y1 = y;
  Submit(op, text, false);
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  DrawOp op;
  op.kind = DrawKind::Line;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  Submit(op, std::string(), false);
}

void Canvas::Submit(const DrawOp& op, const std::string& text, bool coversAll) {
  if (logging_) log_.Add(op, text);
  if (!lazy_) {
    Rasterize(op, text);
    // A direct draw changes the pixels outside the queue, so a later queue equal to lastDrawn_
    // must not be skipped as a repeat.
    lastDrawn_.Clear();
    ++version_;
    return;
  }
  if (coversAll) pending_.Clear();
  pending_.Add(op, text);
}

const uint32_t* Canvas::Pixels() {
  if (pending_.empty()) return pixels_.data();
  // version_ is not raised here, because the pixels already hold what this queue would draw.
  if (pending_ == lastDrawn_) {
    pending_.Clear();
    return pixels_.data();
  }
  for (const DrawOp& op : pending_.ops()) {
    Rasterize(op, op.kind == DrawKind::Text ? pending_.TextOf(op) : std::string());
  }
  ++version_;
  std::swap(lastDrawn_, pending_);  // keeps both buffers: no allocation once grown
  pending_.Clear();
  return pixels_.data();
}

void Canvas::Rasterize(const DrawOp& op, const std::string& text) {
  switch (op.kind) {
    case DrawKind::Clear:
      RasterClear();
      break;
    case DrawKind::Image:
      if (op.picture != nullptr) RasterPicture(*op.picture, op.x1, op.y1);
      break;
    case DrawKind::Text:
      RasterText(text, op.x1, op.y1);
      break;
    case DrawKind::Line:
      RasterLine(op.x1, op.y1, op.x2, op.y2);
      break;
  }
}

void Canvas::RasterClear() { std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u); }

void Canvas::RasterPicture(const Picture& picture, int x, int y) {
  int y0 = std::max(0, y);
  // The rows are clipped to the canvas, and py stays within the picture's rows.
  int y1 = std::min(height_, y + picture.height);
  for (int cy = y0; cy < y1; ++cy) {
    int py = cy - y;
    uint32_t* dst = pixels_.data() + static_cast<size_t>(cy) * width_;
    const uint32_t* src = picture.pixels.data() + static_cast<size_t>(py) * picture.width;
    for (int r = picture.rowFirstRun[py]; r < picture.rowFirstRun[py + 1]; ++r) {
      const Picture::Run& run = picture.runs[r];
      // Each run is clipped on its own. With x = -3 and run {1, 5}, from = 0 and to = 3, so source
      // columns 3 to 5 are copied.
      int from = std::max(x + run.x, 0);
      int to = std::min(x + run.x + run.length, width_);
      if (from >= to) continue;
      std::memcpy(dst + from, src + (from - x), static_cast<size_t>(to - from) * sizeof(uint32_t));
    }
  }
}

void Canvas::RasterText(const std::string& text, int x, int y) {
  int penX = x;
  for (unsigned char c : text) {
    // A character outside the font is skipped without moving the pen.
    if (c < kFontFirstChar || c > kFontLastChar) continue;
    const unsigned char* glyph = kFontGlyphs[c - kFontFirstChar];
    for (int row = 0; row < kFontHeight; ++row) {
      int cy = y + row;
      if (cy < 0 || cy >= height_) continue;
      unsigned bits = glyph[row];
      for (int col = 0; col < kFontWidth; ++col) {
        int cx = penX + col;
        // Bit 7 of a glyph row is its leftmost column, and only set bits are painted white.
        if ((bits & (0x80u >> col)) != 0 && cx >= 0 && cx < width_) {
          pixels_[static_cast<size_t>(cy) * width_ + cx] = 0xFFFFFFFFu;
        }
      }
    }
    penX += kFontWidth;
  }
}

void Canvas::RasterLine(int x1, int y1, int x2, int y2) {
  // Pixels off the canvas are left out.
  ForEachLinePixel(x1, y1, x2, y2, [this](long long x, long long y) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
      pixels_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = 0xFFFFFFFFu;
    }
  });
}

std::vector<std::string> DrawList::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(ops_.size());
  for (const DrawOp& op : ops_) {
    switch (op.kind) {
      case DrawKind::Clear:
        lines.push_back("clear");
        break;
      case DrawKind::Image:
        // A picture given as nullptr shows as "none".
        lines.push_back("image " + (op.picture != nullptr ? op.picture->path : std::string("none")) +
                        " " + std::to_string(op.x1) + " " + std::to_string(op.y1));
        break;
      case DrawKind::Text:
        lines.push_back("text " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " \"" +
                        TextOf(op) + "\"");
        break;
      case DrawKind::Line:
        lines.push_back("line " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " " +
                        std::to_string(op.x2) + " " + std::to_string(op.y2));
        break;
    }
  }
  return lines;
}

}  // namespace vennick
