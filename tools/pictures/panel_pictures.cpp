// The lower area of the screen: the dashboard with its two stack strips, the buttons and the
// small markers drawn on them.
#include <string>

#include "pictures.h"

namespace vennick::pictures {
namespace {

constexpr Colour kPanel = Hex(0x2C2F24);
constexpr Colour kPanelLight = Hex(0x4A4D3C);
constexpr Colour kPanelDark = Hex(0x17190F);
constexpr Colour kWell = Hex(0x1F2118);
constexpr Colour kDisplay = Hex(0x0F140D);

// A sunken area: dark upper and left edge, light lower and right edge.
void Sunken(Image& image, int x, int y, int w, int h, Colour inside) {
  image.FillRect(x, y, w, h, inside);
  image.HLine(x, x + w - 1, y, kPanelDark);
  image.VLine(x, y, y + h - 1, kPanelDark);
  image.HLine(x, x + w - 1, y + h - 1, kPanelLight);
  image.VLine(x + w - 1, y, y + h - 1, kPanelLight);
}

}  // namespace

Image DrawDashboard() {
  // Drawn at (0, 674): screen y = 674 + image y.
  Image image(1024, 94, kPanel);
  image.HLine(0, 1023, 0, Hex(0x6E7058));
  image.HLine(0, 1023, 1, kPanelLight);
  image.HLine(0, 1023, 93, kPanelDark);

  // The two stack strips: eight cells of 50 x 50 from x 3 and x 593, 54 apart, at y 677.
  for (int strip = 0; strip < 2; ++strip) {
    int x0 = strip == 0 ? 3 : 593;
    Sunken(image, x0 - 2, 2, 8 * 54 - 2 + 2, 54, kWell);
    for (int k = 0; k < 8; ++k) {
      int x = x0 + 54 * k;
      image.FrameRect(x - 1, 2, 52, 52, Hex(0x34372A));
      image.FillRect(x, 3, 50, 50, Hex(0x24261C));
      // A faint mark in the empty cell's middle.
      image.FillRect(x + 23, 27, 4, 1, Hex(0x34372A));
      image.FillRect(x + 25, 25, 1, 5, Hex(0x34372A));
    }
  }

  // The centre panel where the game prints its text in white: a dark display.
  Sunken(image, 433, 3, 158, 91, kDisplay);

  // The button row: a groove behind the seven buttons, and a hint display on the right.
  Sunken(image, 1, 61, 432, 33, kWell);
  Sunken(image, 591, 61, 433, 33, kDisplay);
  return image;
}

Image DrawButton(const std::string& label, ButtonStyle style) {
  constexpr int kW = 50;
  constexpr int kH = 30;
  Colour top, bottom, light, shadow, ink, inkShadow, border;
  switch (style) {
    case ButtonStyle::Lit:
      top = Hex(0xFFD45A);
      bottom = Hex(0xE09A1E);
      light = Hex(0xFFF4C0);
      shadow = Hex(0xA86A10);
      ink = Hex(0x2A1800);
      inkShadow = Hex(0xFFE9A0);
      border = Hex(0x3A2606);
      break;
    case ButtonStyle::Danger:
      top = Hex(0x8A4236);
      bottom = Hex(0x5E2A22);
      light = Hex(0xB46A5C);
      shadow = Hex(0x3E1A14);
      ink = Hex(0xF2E6D2);
      inkShadow = Hex(0x240C08);
      border = Hex(0x140806);
      break;
    case ButtonStyle::Plain:
    default:
      top = Hex(0x74765C);
      bottom = Hex(0x505240);
      light = Hex(0x9C9E82);
      shadow = Hex(0x36382A);
      ink = Hex(0xEEE8CA);
      inkShadow = Hex(0x1C1D14);
      border = Hex(0x12130C);
      break;
  }
  Image image(kW, kH, border);
  for (int y = 1; y < kH - 1; ++y)
    image.HLine(1, kW - 2, y, Mix(top, bottom, static_cast<float>(y - 1) / (kH - 3)));
  image.HLine(1, kW - 2, 1, light);
  image.VLine(1, 1, kH - 2, light);
  image.HLine(1, kW - 2, kH - 2, shadow);
  image.VLine(kW - 2, 1, kH - 2, shadow);
  if (style == ButtonStyle::Lit) {
    // The lamp glows: a bright band across the upper half.
    for (int y = 3; y < 9; ++y) image.HLine(3, kW - 4, y, Mix(top, Hex(0xFFF8D8), 0.45f - 0.06f * (y - 3)));
  }
  int x = (kW - TextWidth(label)) / 2;
  constexpr int kTextTop = 7;
  DrawText(image, label, x + 1, kTextTop + 1, inkShadow);
  DrawText(image, label, x, kTextTop, ink);
  return image;
}

Image DrawPhaseCorner() {
  // A bright frame round the button of the current phase, with solid corners.
  Image image(50, 30);
  const Colour mark = Hex(0x6CF05A);
  const Colour edge = Hex(0x10300C);
  image.FrameRect(0, 0, 50, 30, mark, 2);
  image.FrameRect(2, 2, 46, 26, edge, 1);
  for (int i = 0; i < 7; ++i) {
    image.HLine(0, 6 - i, i, mark);
    image.HLine(43 + i, 49, i, mark);
    image.HLine(0, i, 23 + i, mark);
    image.HLine(49 - i, 49, 23 + i, mark);
  }
  return image;
}

Image DrawSelectionBox() {
  // Drawn two pixels left of and above a 50 x 50 cell: the frame lies just outside the cell.
  Image image(54, 54);
  image.FrameRect(0, 0, 54, 54, Hex(0xFFF6B0), 2);
  for (int i = 0; i < 8; ++i) {
    // Brighter corners, so that the box reads as a selection even over a light counter.
    image.Set(i, 0, Hex(0xFFFFFF));
    image.Set(0, i, Hex(0xFFFFFF));
    image.Set(53 - i, 53, Hex(0xFFFFFF));
    image.Set(53, 53 - i, Hex(0xFFFFFF));
  }
  return image;
}

Image DrawStripBar(Colour colour) {
  Image image(14, 5, Hex(0x101010));
  image.FillRect(1, 1, 12, 3, colour);
  image.HLine(1, 12, 1, Shade(colour, 50));
  return image;
}

Image DrawPressPrompt(bool inverted) {
  constexpr int kW = 200;
  constexpr int kH = 40;
  const Colour amber = Hex(0xF2C040);
  const Colour dark = Hex(0x1A1C12);
  Colour back = inverted ? amber : dark;
  Colour ink = inverted ? dark : amber;
  Image image(kW, kH, ink);
  image.FillRect(2, 2, kW - 4, kH - 4, back);
  const std::string first = "CLICK OR PRESS SPACE";
  const std::string second = "TO CONTINUE";
  DrawText(image, first, (kW - TextWidth(first)) / 2, 2, ink);
  DrawText(image, second, (kW - TextWidth(second)) / 2, 19, ink);
  return image;
}

Image DrawSightTool() {
  Image image(16, 16);
  const Colour ink = Hex(0xF0E8C8);
  image.FrameCircle(8.0f, 8.0f, 7.0f, 1.2f, ink);
  image.HLine(2, 13, 8, ink);
  image.VLine(8, 2, 13, ink);
  return image;
}

Image DrawRuleLine(Colour colour) {
  Image image(2, 64, colour);
  return image;
}

}  // namespace vennick::pictures
