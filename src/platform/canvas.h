#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_io.h"

namespace vennick {

// A picture prepared once at load time for fast masked drawing: its kept pixels and, per row,
// the runs of kept pixels. A pixel is left out when its alpha is below 128; in a picture
// without alpha every exactly black pixel is left out.
struct Picture {
  struct Run {
    int x;
    int length;
  };
  std::string path;  // as loaded, with slashes and without a leading "./"
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xFFRRGGBB, width * height
  std::vector<Run> runs;         // the runs of all rows, row by row
  std::vector<int> rowFirstRun;  // height + 1 entries: runs of row y are [rowFirstRun[y], rowFirstRun[y+1])
  bool opaque = false;           // every pixel kept

  static Picture FromImage(const RgbaImage& image, const std::string& path);
};

enum class DrawKind : uint8_t { Clear, Image, Text, Line };

// One drawing call. Its text, if any, is kept by the list it belongs to.
struct DrawOp {
  DrawKind kind = DrawKind::Clear;
  int handle = 0;                     // Image: the picture handle (0 = none)
  const Picture* picture = nullptr;   // Image: the picture, nullptr for none
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Image/Text: position in x1, y1; Line: both ends
  uint32_t textStart = 0;             // Text: where its characters stand in the list's text
  uint32_t textLength = 0;
};

// Drawing calls in order, their texts side by side in one buffer, so that keeping a call costs
// no allocation once the list has grown to a frame's size.
class DrawList {
 public:
  void Add(DrawOp op, const std::string& text = std::string());
  void Clear() {
    ops_.clear();
    text_.clear();
  }
  const std::vector<DrawOp>& ops() const { return ops_; }
  bool empty() const { return ops_.empty(); }
  // The same calls with the same texts, in the same order.
  bool operator==(const DrawList& other) const;
  std::string TextOf(const DrawOp& op) const { return text_.substr(op.textStart, op.textLength); }
  // One line per call: "clear", "image FILE X Y", "text X Y \"TEXT\"", "line X1 Y1 X2 Y2".
  std::vector<std::string> Lines() const;

 private:
  std::vector<DrawOp> ops_;
  std::string text_;
};

// The software canvas of 32-bit pixels (0xFFRRGGBB) that every frame is drawn into.
// In lazy mode drawing calls are queued and only turned into pixels when Pixels() is asked;
// a clear or an opaque picture that covers the whole canvas drops what is queued before it,
// so the queue stays short and the pixels come out exactly as if drawn at once. Every call
// only overwrites pixels (nothing blends), so a list of calls drawn twice leaves what it left
// once: a queue that repeats the calls last turned into pixels is dropped undrawn.
class Canvas {
 public:
  // Throws std::bad_alloc, and changes nothing, when the memory cannot hold the pixels.
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void SetLazy(bool lazy);
  // Keep the drawing calls since the last clear or show, for the draw log.
  void SetLogging(bool logging) { logging_ = logging; }

  void Clear();
  void DrawPicture(int handle, const Picture* picture, int x, int y);
  void DrawText(const std::string& text, int x, int y);
  void DrawLine(int x1, int y1, int x2, int y2);

  // The frame has been shown: the draw log starts anew.
  void MarkShown() { log_.Clear(); }
  const DrawList& log() const { return log_; }

  // The pixels as drawn so far.
  const uint32_t* Pixels();
  // Counts the changes of the pixels, or of what they may hold: equal counts, equal pixels.
  uint64_t version() const { return version_; }

 private:
  void Submit(const DrawOp& op, const std::string& text, bool coversAll);
  void Rasterize(const DrawOp& op, const std::string& text);
  void RasterClear();
  void RasterPicture(const Picture& picture, int x, int y);
  void RasterText(const std::string& text, int x, int y);
  void RasterLine(int x1, int y1, int x2, int y2);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  bool lazy_ = false;
  bool logging_ = false;
  DrawList pending_;
  DrawList lastDrawn_;  // the queue last turned into pixels, while nothing else was drawn since
  uint64_t version_ = 0;
  DrawList log_;
};

}  // namespace vennick
