// Counters in the board-wargame manner: the unit's number within its army at the top, a
// unit-type symbol in the middle and "fire power-movement points" at the foot. The first army's
// are olive, the second army's field-grey.
//
// The game draws a support-weapon icon over the counter's lower right quarter and the stack
// badge over its upper left corner, so the numbers that matter stay clear of both.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "pictures.h"

namespace vennick::pictures {
namespace {

enum class UnitKind {
  Leader,
  Infantry,
  Recon,
  Engineer,
  Mechanized,
  Airborne,
  MachineGun,
  Mortar,
  Artillery,
  SelfPropelled,
};

struct UnitLook {
  UnitKind kind;
  int firePower;
  int movementPoints;
};

// By the number within the army: the two armies' units of one number look the same.
UnitLook LookOf(int armyNumber) {
  switch (armyNumber) {
    case 1: case 2: return {UnitKind::Leader, 3, 4};
    case 3: case 4: case 5: return {UnitKind::Infantry, 5, 4};
    case 13: return {UnitKind::Recon, 4, 4};
    case 14: return {UnitKind::Engineer, 5, 3};
    case 15: return {UnitKind::Infantry, 5, 4};
    case 51: case 52: case 53: case 54: case 55: return {UnitKind::Infantry, 5, 4};
    case 63: case 64: case 65: return {UnitKind::Mechanized, 5, 4};
    case 21: case 22: return {UnitKind::Recon, 3, 4};
    case 23: case 24: case 25: return {UnitKind::Infantry, 5, 4};
    case 33: case 34: case 35: return {UnitKind::Airborne, 5, 4};
    case 71: case 72: return {UnitKind::MachineGun, 3, 4};
    case 73: return {UnitKind::Mortar, 3, 4};
    case 74: case 75: return {UnitKind::Artillery, 5, 2};
    case 83: case 84: case 85: return {UnitKind::SelfPropelled, 5, 9};
    default: return {UnitKind::Infantry, 0, 0};
  }
}

const char* KindCode(UnitKind kind) {
  switch (kind) {
    case UnitKind::Leader: return "LDR";
    case UnitKind::Infantry: return "INF";
    case UnitKind::Recon: return "RCN";
    case UnitKind::Engineer: return "ENG";
    case UnitKind::Mechanized: return "MEC";
    case UnitKind::Airborne: return "ABN";
    case UnitKind::MachineGun: return "MG";
    case UnitKind::Mortar: return "MTR";
    case UnitKind::Artillery: return "ART";
    case UnitKind::SelfPropelled: return "SPA";
  }
  return "";
}

struct ArmyColours {
  Colour body;
  Colour ink;
  Colour iconBody;
};

ArmyColours ArmyOf(bool secondArmy) {
  if (secondArmy) return {Hex(0x9CB1C4), Hex(0x111922), Hex(0x4D6784)};
  return {Hex(0xA0AA5C), Hex(0x161A0B), Hex(0x5C6828)};
}

std::vector<std::pair<float, float>> Star(float cx, float cy, float outer, float inner) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5.0f;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return points;
}

// Pixels of the ellipse outline (one pixel thick) centred on a pixel-centre point.
void FrameEllipse(Image& image, float cx, float cy, float rx, float ry, Colour c) {
  for (int y = static_cast<int>(cy - ry) - 2; y <= static_cast<int>(cy + ry) + 2; ++y)
    for (int x = static_cast<int>(cx - rx) - 2; x <= static_cast<int>(cx + rx) + 2; ++x) {
      float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
      float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      float d = std::sqrt(dx * dx + dy * dy);
      float width = 1.0f / std::min(rx, ry);
      if (std::fabs(d - 1.0f) <= width * 0.6f) image.Set(x, y, c);
    }
}

// An upper half circle as a connected one-pixel line, its ends on the baseline y.
void Arc(Image& image, float cx, float y, float rx, float ry, Colour c) {
  int lastX = -1;
  int lastY = -1;
  for (int step = 0; step <= 12; ++step) {
    float a = 3.14159265f * static_cast<float>(step) / 12.0f;
    int x = static_cast<int>(std::lround(cx - rx * std::cos(a)));
    int yy = static_cast<int>(std::lround(y - ry * std::sin(a)));
    if (lastX >= 0) image.Line(lastX, lastY, x, yy, c);
    lastX = x;
    lastY = yy;
  }
}

// The unit-type symbol in a box of 26 x 17 at (12, 10).
void DrawSymbol(Image& image, UnitKind kind, Colour ink) {
  constexpr int kLeft = 12;
  constexpr int kTop = 10;
  constexpr int kRight = 37;
  constexpr int kBottom = 26;
  if (kind == UnitKind::Leader) {
    image.FillPolygon(Star(25.0f, 18.8f, 9.6f, 3.9f), ink);
    return;
  }
  image.FrameRect(kLeft, kTop, kRight - kLeft + 1, kBottom - kTop + 1, ink);
  auto cross = [&] {
    image.Line(kLeft, kTop, kRight, kBottom, ink);
    image.Line(kLeft, kBottom, kRight, kTop, ink);
  };
  switch (kind) {
    case UnitKind::Infantry:
      cross();
      break;
    case UnitKind::Recon:
      image.Line(kLeft, kBottom, kRight, kTop, ink);
      break;
    case UnitKind::Engineer:
      image.FillRect(17, 14, 16, 2, ink);
      image.FillRect(17, 14, 2, 8, ink);
      image.FillRect(24, 14, 2, 8, ink);
      image.FillRect(31, 14, 2, 8, ink);
      break;
    case UnitKind::Mechanized:
      cross();
      FrameEllipse(image, 25.0f, 18.5f, 8.0f, 4.2f, ink);
      break;
    case UnitKind::Airborne:
      cross();
      // Wings along the foot of the box.
      Arc(image, 21.0f, 25.0f, 4.0f, 3.0f, ink);
      Arc(image, 29.0f, 25.0f, 4.0f, 3.0f, ink);
      break;
    case UnitKind::MachineGun:
      image.FillRect(24, 15, 2, 9, ink);
      image.FillPolygon({{25.0f, 11.5f}, {29.5f, 17.0f}, {20.5f, 17.0f}}, ink);
      image.HLine(19, 30, 23, ink);
      break;
    case UnitKind::Mortar:
      image.FillRect(24, 15, 2, 4, ink);
      image.FillPolygon({{25.0f, 11.5f}, {29.0f, 16.5f}, {21.0f, 16.5f}}, ink);
      image.FrameCircle(25.0f, 22.0f, 3.6f, 1.3f, ink);
      break;
    case UnitKind::Artillery:
      image.FillCircle(25.0f, 18.5f, 3.6f, ink);
      break;
    case UnitKind::SelfPropelled:
      // A gun on tracks.
      image.FillCircle(25.0f, 15.5f, 2.9f, ink);
      FrameEllipse(image, 25.0f, 22.0f, 9.0f, 2.6f, ink);
      break;
    case UnitKind::Leader:
      break;
  }
}

// "FP-MP" in the 8 x 16 font with a short dash, so that it ends left of the icon's quarter.
void DrawFactors(Image& image, int firePower, int movementPoints, Colour ink) {
  constexpr int kTop = 32;
  DrawText(image, std::to_string(firePower), 3, kTop, ink);
  image.FillRect(12, kTop + 7, 4, 2, ink);
  DrawText(image, std::to_string(movementPoints), 17, kTop, ink);
}

}  // namespace

Image DrawCounter(int unitNumber) {
  bool secondArmy = unitNumber > 100;
  // At each END the armies exchange numbers and every unit keeps its picture, so the only number
  // a counter can print that stays true all game is the one within its army: unit 21 and unit
  // 121 both read "21", and the colours tell the armies apart.
  int armyNumber = secondArmy ? unitNumber - 100 : unitNumber;
  ArmyColours army = ArmyOf(secondArmy);
  UnitLook look = LookOf(armyNumber);

  Image image(50, 50, Hex(0x1A1A12));
  for (int y = 1; y < 49; ++y)
    image.HLine(1, 48, y, Shade(army.body, 7 - (y * 14) / 48));
  image.HLine(1, 48, 1, Shade(army.body, 34));
  image.VLine(1, 1, 48, Shade(army.body, 26));
  image.HLine(1, 48, 48, Shade(army.body, -34));
  image.VLine(48, 2, 48, Shade(army.body, -28));

  std::string number = std::to_string(armyNumber);
  DrawSmallText(image, number, 47 - SmallTextWidth(number), 3, army.ink);
  DrawSymbol(image, look.kind, army.ink);
  DrawFactors(image, look.firePower, look.movementPoints, army.ink);
  std::string code = KindCode(look.kind);
  DrawSmallText(image, code, 47 - SmallTextWidth(code), 42, Shade(army.body, -60));
  return image;
}

Image DrawWeaponIcon(WeaponIcon icon, bool secondArmy) {
  ArmyColours army = ArmyOf(secondArmy);
  const Colour ink = Hex(0x121310);
  const Colour print = Hex(0xF4ECC8);
  Image image(25, 25, ink);
  image.FillRect(1, 1, 23, 23, army.iconBody);
  image.HLine(1, 23, 1, Shade(army.iconBody, 36));
  image.VLine(1, 1, 23, Shade(army.iconBody, 28));
  image.HLine(1, 23, 23, Shade(army.iconBody, -30));
  image.VLine(23, 2, 23, Shade(army.iconBody, -24));
  // Rounded corners.
  image.Set(0, 0, kClear);
  image.Set(24, 0, kClear);
  image.Set(0, 24, kClear);
  image.Set(24, 24, kClear);
  switch (icon) {
    case WeaponIcon::Leader:
      image.FillPolygon(Star(12.5f, 13.4f, 9.4f, 3.8f), print);
      break;
    case WeaponIcon::Grenade: {
      // A hand grenade: ribbed body, fuse head, lever and pull ring.
      image.FillCircle(12.5f, 15.5f, 6.2f, print);
      image.FillRect(7, 13, 12, 1, army.iconBody);
      image.FillRect(7, 17, 12, 1, army.iconBody);
      image.FillRect(12, 10, 1, 12, army.iconBody);
      image.FillRect(10, 6, 5, 3, print);
      image.Line(15, 6, 18, 11, print);
      image.Line(16, 6, 19, 11, print);
      image.FrameCircle(7.5f, 6.0f, 2.6f, 1.1f, print);
      break;
    }
    case WeaponIcon::MachineGun:
      DrawText(image, "MG", 5, 4, print);
      // A tripod under the letters.
      image.Line(12, 17, 7, 21, print);
      image.Line(12, 17, 17, 21, print);
      image.VLine(12, 17, 21, print);
      break;
  }
  return image;
}

Image DrawShakenMark() {
  // A red rim and a red tab in the counter's upper left, the one place that neither the unit
  // number, nor the factors, nor a support-weapon icon uses.
  Image image(50, 50);
  const Colour red = Hex(0xCC2A1C);
  const Colour dark = Hex(0x4A0C06);
  const Colour print = Hex(0xFFF0D8);
  image.FrameRect(0, 0, 50, 50, red, 2);
  image.FillRect(2, 2, 31, 7, red);
  image.HLine(2, 33, 9, dark);
  image.VLine(33, 2, 9, dark);
  const std::string text = "SHAKEN";
  DrawSmallText(image, text, 2 + (31 - SmallTextWidth(text)) / 2, 3, print);
  return image;
}

}  // namespace vennick::pictures
