/*
 * Takes the program from the title window to exit: StartUp waits for Enter while stirring the
 * generator, opens the game view, loads the pictures and writes the unit table; RunGame repeats
 * RunLoopPass, which opens each pass with NextLook before testing Escape, and ProgramEntry returns
 * the exit code of a caught ProgramEnd.
 */
#include "flow/flow.h"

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

}  // namespace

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

void StartUp(Game& g) {
  Platform& p = g.platform;
  p.SetGraphicsMode(TITLE_WIDTH, TITLE_HEIGHT, 0, 60, 0);
  for (;;) {
    // NextLook opens every title frame, ahead of any input read.
    p.NextLook();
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
  // Six hundred dropped draws advance the generator before the first frame.
  for (int i = 0; i < 300; ++i) {
    p.RandomInt(1, 20);
    p.RandomInt(1, 30);
  }
}

void RunLoopPass(Game& g) {
  g.platform.NextLook();
  if (g.platform.KeyPressCount(KEY_ESCAPE) != 0) g.platform.EndProgram(0);
  RunFrame(g);
}

void RunGame(Game& g) {
  StartUp(g);
  for (;;) RunLoopPass(g);
}

// RunGame's loop never ends by itself, so the result comes only from a caught ProgramEnd; other
// exceptions pass through.
int ProgramEntry(Game& g) {
  try {
    RunGame(g);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}

}  // namespace vennick
