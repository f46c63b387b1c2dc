/*
 * Takes the program from start-up to exit: StartUp waits on the title window for Enter, opens the
 * game view, loads the pictures, writes the unit table and spends start-up draws; RunGame then
 * repeats RunLoopPass, and ProgramEntry returns the exit code of a caught ProgramEnd.
 */
#include "core/core.h"

namespace vennick {
namespace {

void DrawTitleTexts(Game& g) {
  Platform& p = g.platform;
  p.DrawText("Press Enter", 50, 30);
  if (g.hotseat()) {
    p.DrawText("This version has No A.I. its a Hotseat version of the Main game", 50, 480);
    p.DrawText("You can Press 'S' to save to ascenario.txt then rename it to scenario.txt", 50, 500);
    p.DrawText("This is for initial setup, if you dont want a random game", 50, 520);
  } else {
    p.DrawText("This version has A.I.", 50, 530);
  }
}

// Kind id n fills rows n and n + 100 with the same profile, so both armies start with equal stats.
void WriteProfile(Game& g) {
  for (int side = 0; side <= 100; side += 100) {
    for (int id : UNIT_KIND_IDS) {
      UnitProfile profile = ProfileOf(id);
      g.unitTable(id + side, UT_REAL_UNIT) = profile.realUnit;
      g.unitTable(id + side, UT_LEADER_FLAG) = profile.leaderFlag;
      g.unitTable(id + side, UT_FIRE_POWER) = profile.firePower;
      g.unitTable(id + side, UT_MOVEMENT_POINTS) = profile.movementPoints;
    }
  }
}

}  // namespace

// Run at each turn hand-over: the profile columns are rewritten and every fired flag is cleared,
// while strength, shaken state and support weapons carry over.
void ResetUnitStats(Game& g) {
  WriteProfile(g);
  for (int n = 0; n < UNIT_ROWS; ++n) g.unitTable(n, UT_FIRED) = 0;
}

void LoadChitPictures(Game& g) {
  for (int id : UNIT_KIND_IDS) {
    g.chitImage[id] = g.platform.LoadImage(ChitPicturePath(id), -1);
    g.chitImage[id + 100] = g.platform.LoadImage(ChitPicturePath(id + 100), -1);
  }
}

void LoadInterfacePictures(Game& g) {
  for (const InterfacePicture& picture : InterfacePictures()) {
    g.*picture.handle = g.platform.LoadImage(picture.path, -1);
  }
}

void WriteStartingUnitRows(Game& g) {
  WriteProfile(g);
  for (int n = 0; n < UNIT_ROWS; ++n) {
    g.unitTable(n, UT_SHAKEN) = 0;
    g.unitTable(n, UT_FIRED) = 0;
    g.unitTable(n, UT_SUPPORT_WEAPON) = 0;
    g.unitTable(n, UT_STRENGTH) = START_STRENGTH;
  }
}

void StartUp(Game& g) {
  Platform& p = g.platform;
  p.SetGraphicsMode(TITLE_WIDTH, TITLE_HEIGHT, 0, 60, 0);
  // Each title frame stirs the generator and spends one more draw, so how long the player waits
  // before Enter shifts every later draw.
  for (;;) {
    StirWithMouse(g);
    p.RandomInt(1, 1000);
    DrawTitleTexts(g);
    if (p.KeyPressCount(KEY_ENTER) != 0) break;
    p.FlipBuffers(-1);
  }
  p.ClearScreen();
  p.EndGraphicsMode();
  p.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);

  LoadInterfacePictures(g);
  StirWithMouse(g);
  LoadChitPictures(g);

  // The tables exist from the game's creation, zero-filled.
  WriteStartingUnitRows(g);
  // Six hundred draws whose values are dropped, advancing the generator once more before the first
  // frame.
  for (int i = 0; i < 300; ++i) {
    p.RandomInt(1, 20);
    p.RandomInt(1, 30);
  }
}

void RunLoopPass(Game& g) {
  if (g.platform.KeyPressCount(KEY_ESCAPE) != 0) g.platform.EndProgram(0);
  RunFrame(g);
}

void RunGame(Game& g) {
  StartUp(g);
  for (;;) RunLoopPass(g);
}

int ProgramEntry(Game& g) {
  try {
    RunGame(g);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}

}  // namespace vennick
