#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/generator.h"

namespace vennick {

// Key codes of the input queries (the classic virtual-key numbers).
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_S = 83;
constexpr int kKeyCodeCount = 256;

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
// Buttons are numbered from 1: tables indexed by button number have this many entries.
constexpr int kMouseButtonCount = 3;
constexpr bool IsMouseButton(int button) { return button == MOUSE_LEFT || button == MOUSE_RIGHT; }

// Thrown by EndProgram (and by the scripted back-end when its script is played out): it
// unwinds the game's loops to the program's entry, which returns the exit code.
struct ProgramEnd {
  int exitCode;
};

// Everything the game asks of the machine: the window and full-screen mode, pictures, drawing
// into the software canvas, polled input, the random generator and the end of the program.
// Back-ends supply the window and the input; drawing, pictures and chance are shared.
class Platform {
 public:
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // A window when depth is 0, a full-screen mode otherwise. The canvas takes the given size;
  // when the memory cannot hold it, the program ends (exit code 1) and stderr says so.
  virtual void SetGraphicsMode(int width, int height, int depth, int hertz, int flags);
  // Closes the window or mode and forgets pending key presses and mouse-button states.
  virtual void EndGraphicsMode();
  // Shows the frame; -1 paces to the display's refresh.
  virtual void FlipBuffers(int pacing) = 0;

  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  // 1 while the button (MOUSE_LEFT or MOUSE_RIGHT) is held, else 0.
  virtual int MouseDown(int button) = 0;
  // Presses of the key since its last query; the query resets the count.
  virtual int KeyPressCount(int key) = 0;
  virtual void ClearMouseState() = 0;
  virtual void ClearKeyState() = 0;

  // Where the game stands with its input, for a back-end that hands the window's input over
  // one event at a time (the scripted back-end plays its script by its clock and needs
  // neither). They are no questions: they take in no input and move no clock.
  // The game has done all it does with the input it was handed, and begins a frame of its own
  // loop or a pass of a loop that waits for input (the title, a pause).
  virtual void NextLook() {}
  // A click handler found `button` held over its area and waits for its release, asking
  // MouseDown(button) and nothing else until the button is up.
  virtual void AwaitRelease(int /*button*/) {}
  // The game is about to show a frame without asking for input (the computer's moves): until
  // it asks again (its next look, or ResumeAsking), what is made is what the mouse and keys are
  // then.
  virtual void UnaskedFrame() {}
  // The game asks for input again within a frame whose look has passed (the rest of END's
  // frame, once the computer's moves are over): what is made from now on waits for its next
  // look, as it would made slowly.
  virtual void ResumeAsking() {}

  // Loads a picture (backslashes of the path become slashes); its handle, or 0 when the file
  // is missing or unreadable, which is told on stderr. Handles are given out in load order
  // from 1.
  int LoadImage(const std::string& path, int flags);
  void DrawImage(int handle, int x, int y, int frame);
  void DrawText(const std::string& text, int x, int y);
  void DrawLine(int x1, int y1, int x2, int y2);
  void ClearScreen();

  int RandomInt(int lo, int hi);

  [[noreturn]] void EndProgram(int exitCode);

  // The picture behind a handle, nullptr for 0 or an unknown handle.
  const Picture* PictureOf(int handle) const;
  // The path a handle was loaded from ("none" for 0 or an unknown handle).
  std::string PathOf(int handle) const;

  // Called after every RandomInt with its bounds and result (for the random log).
  std::function<void(int lo, int hi, int result)> onRandom;

  Canvas& canvas() { return canvas_; }
  Generator& generator() { return generator_; }
  const Generator& generator() const { return generator_; }
  // FlipBuffers calls so far.
  long long frames() const { return frames_; }

 protected:
  // Back-ends count every shown frame here.
  void CountFrame() { ++frames_; }

 private:
  Canvas canvas_;
  Generator generator_;
  std::vector<std::unique_ptr<Picture>> pictures_;
  long long frames_ = 0;
};

}  // namespace vennick
