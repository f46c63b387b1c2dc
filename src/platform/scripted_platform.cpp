#include "platform/scripted_platform.h"

#include <charconv>
#include <sstream>

namespace vennick {
namespace {

// Virtual time after the script is played out that an input query may still spend (a button
// held forever, say) before the run is given up.
constexpr int64_t kStallUnits = 60LL * 60000;

bool ParseButton(const std::string& word, int& button) {
  if (word == "left") button = MOUSE_LEFT;
  else if (word == "right") button = MOUSE_RIGHT;
  else return false;
  return true;
}

bool ParseKey(const std::string& word, int& code) {
  if (word == "enter") code = KEY_ENTER;
  else if (word == "escape") code = KEY_ESCAPE;
  else if (word == "space") code = KEY_SPACE;
  else if (word == "s") code = KEY_S;
  else {
    long long v = 0;
    if (!ParseNumber(word, 0, kKeyCodeCount - 1, v)) return false;
    code = static_cast<int>(v);
  }
  return true;
}

// A word of the script as an error message quotes it: long words are cut.
std::string Quoted(const std::string& word) {
  constexpr size_t kLongest = 32;
  return "'" + (word.size() > kLongest ? word.substr(0, kLongest) + "..." : word) + "'";
}

}  // namespace

bool ParseNumber(std::string_view word, long long lo, long long hi, long long& out) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  long long value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || value < lo || value > hi) return false;
  out = value;
  return true;
}

bool InputScript::Parse(const std::string& text, InputScript& out, std::string& error) {
  out = InputScript();
  // getline and >> catch what goes wrong inside them (a line the memory cannot hold) and only
  // mark the stream bad, which would pass for the end of the script: the rest of the script
  // would go unplayed, and the run for a success. With badbit among the exceptions they throw
  // it on, as its own exception, to the caller.
  std::istringstream in(text);
  in.exceptions(std::ios::badbit);
  std::string line;
  int lineNo = 0;
  int64_t now = 0;
  constexpr int64_t kMaxTime = kMaxFrames * ScriptedPlatform::kUnitsPerFrame;
  while (std::getline(in, line)) {
    ++lineNo;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    words.exceptions(std::ios::badbit);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    const std::string& verb = w[0];
    long long n = 0, m = 0;
    if (verb == "move") {
      if (w.size() != 3 || !ParseNumber(w[1], -100000, 100000, n) || !ParseNumber(w[2], -100000, 100000, m)) {
        return fail("expected: move X Y");
      }
      out.events.push_back({now, Kind::Move, static_cast<int>(n), static_cast<int>(m)});
    } else if (verb == "down" || verb == "up") {
      int button = 0;
      if (w.size() != 2 || !ParseButton(w[1], button)) return fail("expected: " + verb + " left|right");
      out.events.push_back({now, verb == "down" ? Kind::Down : Kind::Up, button, 0});
    } else if (verb == "key") {
      int code = 0;
      if (w.size() != 2 || !ParseKey(w[1], code)) return fail("expected: key enter|escape|space|s|CODE");
      out.events.push_back({now, Kind::Key, code, 0});
    } else if (verb == "frames" || verb == "ms") {
      if (w.size() != 2 || !ParseNumber(w[1], 0, kMaxFrames, n)) return fail("expected: " + verb + " N");
      // Both terms stay below 2^41, so the sum cannot overflow before it is checked.
      now += n * (verb == "frames" ? ScriptedPlatform::kUnitsPerFrame : ScriptedPlatform::kUnitsPerMs);
      if (now > kMaxTime) {
        return fail("the script runs past " + std::to_string(kMaxFrames) + " frames, the most a script may span");
      }
    } else {
      return fail("unknown command " + Quoted(verb));
    }
  }
  out.lastTime = now;
  return true;
}

ScriptedPlatform::ScriptedPlatform(InputScript script, long long maxFrames)
    : script_(std::move(script)), maxFrames_(maxFrames) {}

void ScriptedPlatform::Pump() {
  // A wait that shows no frame plays the script on all the same: the frames it spends count
  // against the limit as shown ones do, or a held button would let it play for ever.
  if (clock_ >= maxFrames_ * kUnitsPerFrame) StopAtTheLimit();
  while (next_ < script_.events.size() && script_.events[next_].stamp <= clock_) {
    const InputScript::Event& e = script_.events[next_++];
    switch (e.kind) {
      case InputScript::Kind::Move:
        mouseX_ = e.a;
        mouseY_ = e.b;
        break;
      case InputScript::Kind::Down:
        input_.Press(e.a);
        break;
      case InputScript::Kind::Up:
        input_.Release(e.a);
        break;
      case InputScript::Kind::Key:
        input_.CountKeyPress(e.a);
        break;
    }
  }
  ++clock_;
  if (next_ >= script_.events.size() && clock_ > script_.lastTime + kStallUnits) {
    // Nothing more will ever come: a wait that needs more input would never end.
    for (int button : {MOUSE_LEFT, MOUSE_RIGHT}) {
      if (input_.Held(button) != 0) {
        Stop(std::string("the game waits for the ") + (button == MOUSE_LEFT ? "left" : "right") +
             " button to be released, and the script never releases it");
      }
    }
    Stop("the game waits for input, and the script has none left");
  }
}

void ScriptedPlatform::Stop(std::string reason) {
  stopReason_ = std::move(reason);
  throw ProgramEnd{3};
}

void ScriptedPlatform::StopAtTheLimit() {
  limitReached_ = true;
  Stop("the limit of " + std::to_string(maxFrames_) + " frames was reached");
}

void ScriptedPlatform::FlipBuffers(int /*pacing*/) {
  CountFrame();
  if (onFrame) onFrame(frames(), canvas());
  canvas().MarkShown();
  if (PlayedOut()) throw ProgramEnd{0};
  if (frames() >= maxFrames_) StopAtTheLimit();
  clock_ = (clock_ / kUnitsPerFrame + 1) * kUnitsPerFrame;
}

namespace {
// Like a real pointer, the position never lies outside the window.
int ClampTo(int value, int size) {
  if (size <= 0 || value < 0) return 0;
  return value >= size ? size - 1 : value;
}
}  // namespace

int ScriptedPlatform::MouseX() {
  Pump();
  return ClampTo(mouseX_, canvas().width());
}

int ScriptedPlatform::MouseY() {
  Pump();
  return ClampTo(mouseY_, canvas().height());
}

int ScriptedPlatform::MouseDown(int button) {
  Pump();
  return input_.Held(button);
}

int ScriptedPlatform::KeyPressCount(int key) {
  Pump();
  return input_.TakeKeyPresses(key);
}

void ScriptedPlatform::ClearMouseState() {
  Pump();
  input_.ForgetButtons();
}

void ScriptedPlatform::ClearKeyState() {
  Pump();
  input_.ForgetKeys();
}

}  // namespace vennick
