// The map: a patchwork of fields with woods, hills, a stream, roads and a village, and the
// overlays that follow the hex grid.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "pictures.h"

namespace vennick::pictures {
namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kMapHeight = 674;  // the dashboard covers everything below

struct Point {
  float x;
  float y;
};

struct Circle {
  float x;
  float y;
  float r;
};

// Distance to a union of circles (negative inside), roughened by noise so that the outline
// looks drawn by hand rather than by compass.
float BlobDistance(const std::vector<Circle>& blob, float x, float y, uint32_t seed, float rough) {
  float d = std::numeric_limits<float>::max();
  for (const Circle& c : blob) d = std::min(d, std::hypot(x - c.x, y - c.y) - c.r);
  return d + (FractalNoise(x / 38.0f, y / 38.0f, seed, 3) - 0.5f) * rough;
}

// A Catmull-Rom curve through the control points, sampled every few pixels.
std::vector<Point> Curve(const std::vector<Point>& control) {
  std::vector<Point> out;
  for (size_t i = 0; i + 1 < control.size(); ++i) {
    Point p0 = control[i == 0 ? 0 : i - 1];
    Point p1 = control[i];
    Point p2 = control[i + 1];
    Point p3 = control[i + 2 < control.size() ? i + 2 : i + 1];
    float length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    int steps = std::max(2, static_cast<int>(length / 3.0f));
    for (int s = 0; s < steps; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(steps);
      float t2 = t * t;
      float t3 = t2 * t;
      auto blend = [&](float a, float b, float c, float d) {
        return 0.5f * (2.0f * b + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (-a + 3.0f * b - 3.0f * c + d) * t3);
      };
      out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(control.back());
  return out;
}

// Per-pixel distance to the nearest of a set of paths, filled only within reach of them.
class DistanceField {
 public:
  DistanceField() : d_(static_cast<size_t>(kScreenWidth) * kMapHeight, kFar) {}

  void AddPath(const std::vector<Point>& path, float reach) {
    for (size_t i = 0; i + 1 < path.size(); ++i) AddSegment(path[i], path[i + 1], reach);
  }

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kMapHeight) return kFar;
    return d_[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
  }

  static constexpr float kFar = 1.0e6f;

 private:
  void AddSegment(Point a, Point b, float reach) {
    int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
    int x1 = std::min(kScreenWidth - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    int y1 = std::min(kMapHeight - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    float vx = b.x - a.x;
    float vy = b.y - a.y;
    float len2 = std::max(1.0e-6f, vx * vx + vy * vy);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = static_cast<float>(x) + 0.5f;
        float py = static_cast<float>(y) + 0.5f;
        float t = Clamp01(((px - a.x) * vx + (py - a.y) * vy) / len2);
        float d = std::hypot(px - (a.x + vx * t), py - (a.y + vy * t));
        float& cell = d_[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
        cell = std::min(cell, d);
      }
  }

  std::vector<float> d_;
};

struct Road {
  std::vector<Point> control;
  float halfWidth;
  Colour fill;
  Colour edge;
};

struct Building {
  float x;
  float y;
  float length;  // along the ridge
  float depth;
  float angle;   // radians, ridge direction
  Colour roof;
};

// --- The landscape -------------------------------------------------------------------------

const std::vector<Point>& StreamCourse() {
  static const std::vector<Point> course = {
      {586, -20}, {572, 60},  {548, 140}, {566, 215}, {606, 276}, {616, 330},
      {600, 398}, {628, 468}, {688, 528}, {738, 598}, {772, 700}};
  return course;
}

const std::vector<Road>& Roads() {
  static const std::vector<Road> roads = {
      // Farm tracks first, so that the better roads run over them where they meet.
      {{{430, 344}, {450, 262}, {498, 184}, {520, 100}, {532, -20}}, 2.6f, Hex(0xD4C69A), Hex(0x857457)},
      {{{832, 250}, {868, 330}, {896, 420}, {930, 520}, {944, 600}, {960, 700}}, 2.6f, Hex(0xD4C69A), Hex(0x857457)},
      {{{140, 306}, {150, 390}, {186, 470}, {236, 520}}, 2.4f, Hex(0xD4C69A), Hex(0x857457)},
      // The village road south.
      {{{408, 346}, {398, 430}, {362, 510}, {312, 582}, {276, 640}, {256, 700}}, 3.2f, Hex(0xDACDA3), Hex(0x7B6A50)},
      // The main road across the map.
      {{{-30, 300}, {90, 296}, {200, 318}, {300, 338}, {400, 346}, {500, 336}, {612, 318},
        {722, 282}, {832, 250}, {942, 236}, {1060, 232}},
       4.4f, Hex(0xD9D1B2), Hex(0x6E634E)},
  };
  return roads;
}

const std::vector<std::vector<Circle>>& Woods() {
  static const std::vector<std::vector<Circle>> woods = {
      {{80, 92, 58}, {152, 70, 54}, {204, 132, 42}, {112, 160, 44}, {30, 40, 40}},
      {{62, 520, 54}, {140, 560, 58}, {86, 616, 46}, {200, 604, 38}},
      {{326, 102, 42}, {380, 72, 38}, {350, 40, 30}},
      {{700, 112, 48}, {770, 92, 44}, {742, 162, 38}},
      {{872, 468, 50}, {952, 518, 58}, {904, 584, 48}, {990, 440, 40}},
      {{520, 566, 28}, {560, 594, 26}},
      {{246, 424, 26}},
      {{690, 420, 24}, {720, 400, 20}},
  };
  return woods;
}

struct Hill {
  std::vector<Circle> lower;
  std::vector<Circle> upper;
};

const std::vector<Hill>& Hills() {
  static const std::vector<Hill> hills = {
      {{{900, 128, 82}, {972, 88, 62}, {836, 170, 48}, {1010, 170, 50}}, {{922, 110, 42}, {966, 90, 30}}},
      {{{476, 520, 66}, {552, 484, 48}, {430, 580, 40}}, {{484, 512, 28}}},
      {{{250, 200, 54}, {300, 240, 40}}, {}},
  };
  return hills;
}

const std::vector<Building>& Buildings() {
  static const Colour kTile = Hex(0xA0614B);
  static const Colour kSlate = Hex(0x7F8284);
  static const Colour kThatch = Hex(0xB8975E);
  static const std::vector<Building> buildings = {
      // The village along the main road.
      {372, 322, 24, 14, -0.08f, kTile},  {404, 318, 16, 15, 0.0f, kSlate},
      {438, 320, 26, 13, -0.06f, kTile},  {468, 316, 14, 12, -0.1f, kThatch},
      {378, 372, 20, 14, 0.06f, kSlate},  {432, 368, 26, 15, 0.0f, kTile},
      {456, 396, 16, 12, 0.35f, kThatch}, {372, 400, 12, 16, 0.05f, kTile},
      {338, 358, 14, 11, 0.1f, kThatch},
      // Farms.
      {770, 330, 24, 13, 0.3f, kTile},    {792, 352, 14, 11, 1.85f, kThatch},
      {176, 372, 22, 12, -0.2f, kSlate},  {160, 392, 12, 10, 1.4f, kThatch},
      {990, 300, 20, 13, 0.1f, kTile},
  };
  return buildings;
}

// Fields: the open ground is a patchwork of cells around jittered points.
struct FieldSample {
  Colour colour;
  float border;  // distance to the nearest field boundary
  int cellX;
  int cellY;
};

constexpr float kFieldCell = 118.0f;

void FieldPoint(int cx, int cy, float& x, float& y) {
  x = (static_cast<float>(cx) + 0.15f + 0.7f * HashNoise(cx, cy, 11)) * kFieldCell;
  y = (static_cast<float>(cy) + 0.15f + 0.7f * HashNoise(cx, cy, 12)) * kFieldCell;
}

FieldSample SampleField(float px, float py) {
  int cx0 = static_cast<int>(std::floor(px / kFieldCell));
  int cy0 = static_cast<int>(std::floor(py / kFieldCell));
  float best = std::numeric_limits<float>::max();
  float second = best;
  int bestX = 0;
  int bestY = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      float fx, fy;
      FieldPoint(cx0 + dx, cy0 + dy, fx, fy);
      float d = std::hypot(px - fx, py - fy);
      if (d < best) {
        second = best;
        best = d;
        bestX = cx0 + dx;
        bestY = cy0 + dy;
      } else if (d < second) {
        second = d;
      }
    }
  static const Colour kTones[] = {Hex(0xB7B98A), Hex(0xC3C294), Hex(0xCBC08F), Hex(0xABAF7E),
                                  Hex(0xBEB08A), Hex(0xB3B587)};
  int tone = static_cast<int>(HashNoise(bestX, bestY, 13) * 6.0f) % 6;
  FieldSample s;
  s.colour = kTones[tone];
  s.border = (second - best) * 0.5f;
  s.cellX = bestX;
  s.cellY = bestY;
  return s;
}

// Trees: crowns on a jittered lattice, kept where a wood or a hedgerow stands.
constexpr int kCrownCell = 8;
constexpr int kCrownColumns = kScreenWidth / kCrownCell + 2;
constexpr int kCrownRows = kMapHeight / kCrownCell + 2;

struct Crown {
  bool present = false;
  float x = 0;
  float y = 0;
  float r = 0;
  float tint = 0;  // -1..1, the foliage's shade
  float lift = 0;  // how far the crown stands above its neighbours
};

}  // namespace

Image DrawBoardBackground() {
  Image image(kScreenWidth, kScreenHeight, Hex(0x2A2D22));

  DistanceField water;
  std::vector<Point> stream = Curve(StreamCourse());
  water.AddPath(stream, 16.0f);
  std::vector<DistanceField> roadFields(Roads().size());
  DistanceField anyRoad;
  for (size_t i = 0; i < Roads().size(); ++i) {
    std::vector<Point> path = Curve(Roads()[i].control);
    roadFields[i].AddPath(path, 12.0f);
    anyRoad.AddPath(path, 12.0f);
  }
  constexpr float kStreamHalfWidth = 4.2f;

  // Ground: fields, hedges, furrows and a faint mottling like printed card.
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      float px = static_cast<float>(x) + 0.5f;
      float py = static_cast<float>(y) + 0.5f;
      FieldSample field = SampleField(px, py);
      Colour c = field.colour;
      float kind = HashNoise(field.cellX, field.cellY, 14);
      if (kind < 0.35f) {
        // Ploughed: furrows along a direction of the field's own.
        float angle = HashNoise(field.cellX, field.cellY, 15) * 3.14159f;
        float along = px * std::cos(angle) + py * std::sin(angle);
        float furrow = std::sin(along * 2.0f * 3.14159f / 5.0f);
        c = Shade(c, static_cast<int>(furrow * 4.0f));
      }
      float mottle = FractalNoise(px / 44.0f, py / 44.0f, 21, 4) - 0.5f;
      c = Shade(c, static_cast<int>(mottle * 22.0f + (HashNoise(x, y, 22) - 0.5f) * 5.0f));
      if (field.border < 1.6f) c = Mix(c, Hex(0x8E9266), 0.55f * Clamp01(1.6f - field.border));
      image.Set(x, y, c);
    }

  // Hills: two tinted levels with contour lines.
  uint32_t hillSeed = 31;
  for (const Hill& hill : Hills()) {
    for (int y = 0; y < kMapHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        float px = static_cast<float>(x) + 0.5f;
        float py = static_cast<float>(y) + 0.5f;
        float lower = BlobDistance(hill.lower, px, py, hillSeed, 22.0f);
        if (lower > 2.0f) continue;
        Colour c = image.Get(x, y);
        if (lower < 0.0f) c = Mix(c, Hex(0xCDB886), 0.72f);
        if (!hill.upper.empty()) {
          float upper = BlobDistance(hill.upper, px, py, hillSeed + 7, 16.0f);
          if (upper < 0.0f) c = Mix(c, Hex(0xBCA274), 0.8f);
          c = Mix(c, Hex(0x8A7048), Clamp01(1.0f - std::fabs(upper) / 0.9f) * 0.85f);
        }
        c = Mix(c, Hex(0x8A7048), Clamp01(1.0f - std::fabs(lower) / 0.9f) * 0.85f);
        image.Set(x, y, c);
      }
    hillSeed += 17;
  }

  // The stream: dark banks, water, a lighter middle.
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      float d = water.At(x, y) - kStreamHalfWidth;
      if (d > 1.0f) continue;
      float inner = Clamp01(0.5f - (d + 1.6f));
      Colour c = Mix(Hex(0x4F6F7C), Hex(0x7FA2B2), inner);
      c = Mix(c, Hex(0x9DBCC8), Clamp01(1.0f - (water.At(x, y)) / 1.4f) * 0.5f);
      image.Blend(x, y, c, Clamp01(0.5f - d));
    }

  // Trees: a dark floor under the woods, then crowns inside them and a few along the hedges.
  auto woodDistance = [&](float px, float py) {
    float best = std::numeric_limits<float>::max();
    uint32_t seed = 51;
    for (const auto& wood : Woods()) {
      float plain = std::numeric_limits<float>::max();
      for (const Circle& c : wood) plain = std::min(plain, std::hypot(px - c.x, py - c.y) - c.r);
      if (plain < 20.0f) best = std::min(best, BlobDistance(wood, px, py, seed, 30.0f));
      seed += 3;
    }
    return best;
  };
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      float d = woodDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (d < -3.0f && anyRoad.At(x, y) > 9.0f && water.At(x, y) > 10.0f)
        image.Set(x, y, Mix(image.Get(x, y), Hex(0x34462A), 0.85f));
    }
  std::vector<Crown> crowns(static_cast<size_t>(kCrownColumns) * kCrownRows);
  for (int cy = 0; cy < kCrownRows; ++cy)
    for (int cx = 0; cx < kCrownColumns; ++cx) {
      Crown crown;
      crown.x = (static_cast<float>(cx) + 0.2f + 0.6f * HashNoise(cx, cy, 41)) * kCrownCell;
      crown.y = (static_cast<float>(cy) + 0.2f + 0.6f * HashNoise(cx, cy, 42)) * kCrownCell;
      float size = HashNoise(cx, cy, 43);
      crown.r = 4.4f + 4.6f * size * size;
      crown.tint = HashNoise(cx, cy, 44) * 2.0f - 1.0f;
      crown.lift = HashNoise(cx, cy, 46) * 2.5f;
      int ix = static_cast<int>(crown.x);
      int iy = static_cast<int>(crown.y);
      bool clearOfWays = anyRoad.At(ix, iy) > crown.r + 3.0f && water.At(ix, iy) > crown.r + 5.0f;
      bool inWood = woodDistance(crown.x, crown.y) < 0.0f;
      bool hedgeTree = SampleField(crown.x, crown.y).border < 4.0f && HashNoise(cx, cy, 45) < 0.12f;
      if (crown.y > kMapHeight - 4) clearOfWays = false;
      crown.present = clearOfWays && (inWood || hedgeTree);
      crowns[static_cast<size_t>(cy) * kCrownColumns + static_cast<size_t>(cx)] = crown;
    }
  auto crownAt = [&](int cx, int cy) -> const Crown* {
    if (cx < 0 || cy < 0 || cx >= kCrownColumns || cy >= kCrownRows) return nullptr;
    const Crown& c = crowns[static_cast<size_t>(cy) * kCrownColumns + static_cast<size_t>(cx)];
    return c.present ? &c : nullptr;
  };
  // The crown whose dome stands highest over a point, if any; nx, ny give the dome's slope.
  auto topCrown = [&](float px, float py, float& nx, float& ny) -> const Crown* {
    int cx0 = static_cast<int>(std::floor(px / kCrownCell));
    int cy0 = static_cast<int>(std::floor(py / kCrownCell));
    const Crown* best = nullptr;
    float top = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Crown* c = crownAt(cx0 + dx, cy0 + dy);
        if (c == nullptr) continue;
        float ox = px - c->x;
        float oy = py - c->y;
        float inside = c->r * c->r - ox * ox - oy * oy;
        if (inside <= 0.0f) continue;
        float height = std::sqrt(inside) + c->lift;
        if (height > top) {
          top = height;
          best = c;
          nx = ox / c->r;
          ny = oy / c->r;
        }
      }
    return best;
  };
  // Shadows first, cast toward the lower right, then the foliage lit from the upper left.
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      float nx, ny;
      if (topCrown(static_cast<float>(x) - 2.5f, static_cast<float>(y) - 2.5f, nx, ny) != nullptr)
        image.Set(x, y, Scale(image.Get(x, y), 0.7f));
    }
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      float nx, ny;
      const Crown* c = topCrown(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, nx, ny);
      if (c == nullptr) continue;
      float rim = nx * nx + ny * ny;
      float nz = std::sqrt(Clamp01(1.0f - rim));
      float light = Clamp01((-0.5f * nx - 0.5f * ny + 0.7f * nz) * 0.85f + 0.1f);
      Colour shadow = c->tint > 0.3f ? Hex(0x40552C) : Hex(0x3A5230);
      Colour lit = c->tint > 0.3f ? Hex(0x93A85E) : (c->tint < -0.4f ? Hex(0x7A9A5C) : Hex(0x86A25C));
      Colour leaf = Mix(shadow, lit, light);
      leaf = Shade(leaf, static_cast<int>(c->tint * 6.0f + (HashNoise(x, y, 47) - 0.5f) * 8.0f));
      if (rim > 0.8f) leaf = Mix(leaf, Hex(0x2E3F24), 0.55f);
      image.Set(x, y, leaf);
    }

  // Roads: the minor ones first, the main road over them; bridges where they meet water.
  for (size_t i = 0; i < Roads().size(); ++i) {
    const Road& road = Roads()[i];
    const DistanceField& field = roadFields[i];
    for (int y = 0; y < kMapHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        float d = field.At(x, y) - road.halfWidth;
        if (d > 1.0f) continue;
        bool onBridge = water.At(x, y) < kStreamHalfWidth + 5.0f;
        float inner = Clamp01(0.5f - (d + 1.3f));
        Colour fill = onBridge ? Hex(0xB9AE92) : road.fill;
        Colour edge = onBridge ? Hex(0x3E362A) : road.edge;
        Colour c = Mix(edge, fill, inner);
        if (!onBridge) c = Shade(c, static_cast<int>((HashNoise(x, y, 61) - 0.5f) * 8.0f));
        image.Blend(x, y, c, Clamp01(0.5f - d));
      }
  }

  // Buildings: a cast shadow, then the roof split along its ridge into a lit and a shaded half.
  for (const Building& b : Buildings()) {
    float ca = std::cos(b.angle);
    float sa = std::sin(b.angle);
    auto local = [&](float px, float py, float& u, float& v) {
      float dx = px - b.x;
      float dy = py - b.y;
      u = dx * ca + dy * sa;
      v = -dx * sa + dy * ca;
    };
    auto boxDistance = [&](float u, float v) {
      return std::max(std::fabs(u) - b.length * 0.5f, std::fabs(v) - b.depth * 0.5f);
    };
    int reach = static_cast<int>(b.length + b.depth);
    for (int y = static_cast<int>(b.y) - reach; y <= static_cast<int>(b.y) + reach; ++y)
      for (int x = static_cast<int>(b.x) - reach; x <= static_cast<int>(b.x) + reach; ++x) {
        if (y >= kMapHeight) continue;
        float u, v;
        local(static_cast<float>(x) + 0.5f - 3.0f, static_cast<float>(y) + 0.5f - 3.0f, u, v);
        float d = boxDistance(u, v);
        if (d < 0.5f && image.Inside(x, y))
          image.Set(x, y, Scale(image.Get(x, y), 0.6f + 0.4f * Clamp01(d + 0.5f)));
      }
    for (int y = static_cast<int>(b.y) - reach; y <= static_cast<int>(b.y) + reach; ++y)
      for (int x = static_cast<int>(b.x) - reach; x <= static_cast<int>(b.x) + reach; ++x) {
        if (y >= kMapHeight) continue;
        float u, v;
        local(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, u, v);
        float d = boxDistance(u, v);
        if (d > 0.5f) continue;
        // The half of the roof that faces up-left catches the light.
        bool lit = (v < 0.0f) == (ca - sa > 0.0f);
        Colour roof = lit ? Shade(b.roof, 18) : Shade(b.roof, -16);
        if (std::fabs(v) < 0.7f) roof = Shade(b.roof, -34);
        if (d > -1.0f) roof = Hex(0x2F2822);
        image.Blend(x, y, roof, Clamp01(0.5f - d));
      }
  }
  return image;
}

namespace {

// The index of the hex whose outline holds the pixel's centre, -1 off the map.
std::vector<int> HexLabels(int width, int height) {
  std::vector<int> labels(static_cast<size_t>(width) * height, -1);
  for (int c = 1; c <= kBoardColumns; ++c)
    for (int r = 1; r <= kBoardRows; ++r) {
      int left = HexLeft(c);
      int top = HexTop(c, r);
      for (int y = std::max(0, top); y < std::min(height, top + 68); ++y)
        for (int x = std::max(0, left - 1); x < std::min(width, left + 79); ++x)
          if (InsideHex(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, left, top))
            labels[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = (c - 1) * kBoardRows + (r - 1);
    }
  return labels;
}

constexpr Colour kGridInk = Hex(0x33352A);

}  // namespace

Image DrawHexGrid() {
  constexpr int kWidth = 1024;
  constexpr int kHeight = 674;
  Image image(kWidth, kHeight);
  std::vector<int> labels = HexLabels(kWidth, kHeight);
  auto label = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    return labels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
  };
  // The outline runs on the upper and left side of every boundary between two hexes, and
  // around the rim of the board.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int here = label(x, y);
      if (here != label(x + 1, y) || here != label(x, y + 1)) image.Set(x, y, kGridInk);
    }
  // Hex numbers (column then row, two digits each) under the top edge, and a centre dot.
  for (int c = 1; c <= kBoardColumns; ++c)
    for (int r = 1; r <= kBoardRows; ++r) {
      int left = HexLeft(c);
      int top = HexTop(c, r);
      char digits[8];
      std::snprintf(digits, sizeof digits, "%02d%02d", c, r);
      const std::string id = digits;
      DrawSmallText(image, id, left + 39 - SmallTextWidth(id) / 2, top + 2, kGridInk);
      image.FillRect(left + 37, top + 32, 2, 2, kGridInk);
    }
  return image;
}

Image DrawSheetSeam() {
  // Where two map sheets meet: a fine dark line with a light edge beside it.
  Image image(6, 100);
  for (int y = 0; y < 100; ++y) {
    image.Set(2, y, Hex(0x6B6A4A));
    if (y % 2 == 0) image.Set(3, y, Hex(0xD8D3AB));
  }
  return image;
}

Image DrawHexFrame(Colour colour) {
  Image image(78, 67);
  Colour inner = Scale(colour, 0.35f);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      float d = -HexEdgeDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0, 0);
      if (d > -0.5f && d < 3.4f) image.Set(x, y, colour);
      else if (d >= 3.4f && d < 4.4f) image.Set(x, y, inner);
    }
  return image;
}

Image DrawRalliedHex() {
  // Cross-hatching inside the hex, clear of the frame band so that hex A's or hex B's frame
  // stays whole where both are drawn; the counters cover the middle, the hatching shows round
  // them.
  Image image(78, 67);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      float d = -HexEdgeDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0, 0);
      if (d < 4.5f) continue;
      int up = (x + y) % 6;
      int down = (x - y + 600) % 6;
      if (up == 0 || down == 0) image.Set(x, y, Hex(0xEEF6D6));
      else if (up == 1 || down == 1) image.Set(x, y, Hex(0x2E5A2A));
    }
  return image;
}

Image DrawStackBadge() {
  // Two counters, one behind the other.
  Image image(12, 12);
  const Colour ink = Hex(0x1E1E18);
  const Colour paper = Hex(0xF2EEDC);
  image.FillRect(3, 0, 9, 9, ink);
  image.FillRect(4, 1, 7, 7, paper);
  image.FillRect(0, 3, 9, 9, ink);
  image.FillRect(1, 4, 7, 7, paper);
  image.FillRect(3, 6, 3, 3, Hex(0xC23A2A));
  return image;
}

}  // namespace vennick::pictures
