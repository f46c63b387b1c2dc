#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/game.h"
#include "platform/scripted_platform.h"

namespace vennick {

// One run of either edition through the scripted back-end, exactly as a player would play it.
class ReplayRun {
 public:
  ReplayRun(Edition edition, InputScript script, long long maxFrames = 2000000);

  // Keep the draw log / the pixels of the frame shown by the n-th FlipBuffers (from 1).
  void CaptureDraws(long long frame) { drawFrames_[frame]; }
  void CapturePixels(long long frame) { pixelFrames_[frame]; }
  // Keep every RandomInt call.
  void LogRandom();
  // Turn every frame into pixels as it is drawn, as the display does (by default only the
  // frames asked for are).
  void RenderEveryFrame() { platform_->canvas().SetLazy(false); }

  // Runs the game from start-up; the exit code (0 at the script's end or on Escape, 3 when
  // --max-frames ran out).
  int Run();

  Game& game() { return *game_; }
  ScriptedPlatform& platform() { return *platform_; }

  // The captured draw log, one line per call ("clear", "image FILE X Y", "text X Y \"T\"",
  // "line X1 Y1 X2 Y2"); empty when the frame was not shown.
  const std::vector<std::string>& Draws(long long frame) { return drawFrames_[frame]; }
  struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // empty when the frame was not shown
  };
  const FramePixels& Pixels(long long frame) { return pixelFrames_[frame]; }

  struct RandomCall {
    int lo;
    int hi;
    int result;
  };
  const std::vector<RandomCall>& randomLog() const { return randomLog_; }

 private:
  std::unique_ptr<ScriptedPlatform> platform_;
  std::unique_ptr<Game> game_;
  std::map<long long, std::vector<std::string>> drawFrames_;
  std::map<long long, FramePixels> pixelFrames_;
  std::vector<RandomCall> randomLog_;
};

// The state of a game as a JSON object: every state word, the selections, the tables, the
// counter pictures, the generator and the frame count.
std::string StateJson(Game& g);

// The outputs of vennick-replay are regular files only, checked before the run (by the file
// layer's WhyUnwritable) and again when they are written: a FIFO would hold the program up for
// ever, and a device such as /dev/zero or /dev/null would take the bytes and keep nothing.
// Each output is a file of its own, by whatever path or link it is named (the file layer's
// WrittenFile): two on one file would leave only the one written last.

// Writes the bytes as the whole file at `path`; "" or the reason, without waiting should a
// FIFO or a link to a device have taken the path since the check.
std::string WriteWholeFile(const std::string& path, const std::string& bytes);

// The vennick-replay command line; returns the exit code.
int ReplayMain(int argc, char** argv);

}  // namespace vennick
