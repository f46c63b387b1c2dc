#pragma once
// The game's pictures, each drawn from scratch. Sizes are those the game's layout relies on:
// the map and its overlays are placed by the hex rule, the lower area by fixed positions.
#include "raster.h"

namespace vennick::pictures {

// The map and what lies on it.
Image DrawBoardBackground();  // files/bakboard.png, 1024 x 768
Image DrawHexGrid();          // fx/hexes.png, 1024 x 674
Image DrawSheetSeam();        // fx/wline.png
Image DrawHexFrame(Colour colour);  // fx/select.png, fx/select2.png
Image DrawRalliedHex();       // fx/used.png
Image DrawStackBadge();       // fx/stak.png

// The lower area: dashboard, buttons and markers.
Image DrawDashboard();  // fx/dash.png, 1024 x 94
enum class ButtonStyle { Plain, Lit, Danger };
Image DrawButton(const std::string& label, ButtonStyle style);  // 50 x 30
Image DrawPhaseCorner();     // fx/corn.png
Image DrawSelectionBox();    // fx/box.png, 54 x 54
Image DrawStripBar(Colour colour);  // fx/bar.png, fx/bbar.png
Image DrawPressPrompt(bool inverted);  // fx/press.png, fx/press2.png
Image DrawSightTool();       // fx/lostool.png
Image DrawRuleLine(Colour colour);  // fx/rline.png, fx/yline.png

// Counters and what goes on them.
Image DrawCounter(int unitNumber);  // files/sqN.png, 50 x 50
enum class WeaponIcon { Leader, Grenade, MachineGun };
Image DrawWeaponIcon(WeaponIcon icon, bool secondArmy);  // 25 x 25
Image DrawShakenMark();  // fx/shaken.png, 50 x 50

}  // namespace vennick::pictures
