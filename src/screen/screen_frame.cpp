#include "screen/screen.h"

namespace vennick {

void DrawGameScreen(Game& g) {
  g.hexAScreenX = HexScreenX(g.hexACol);
  g.hexAScreenY = HexScreenY(g.hexACol, g.hexARow);
  g.hexBScreenX = HexScreenX(g.hexBCol);
  g.hexBScreenY = HexScreenY(g.hexBCol, g.hexBRow);
}

}  // namespace vennick
