#pragma once
// Shared fixtures: a fresh game on the headless back-end, with or without its pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

#include "core/core.h"
#include "platform/scripted_platform.h"
#include "replay/replay.h"

namespace vennick::test {

// The folder the build puts the programs, fx/ and files/ in.
inline std::string BinDir() { return VENNICK_BIN_DIR; }

// A game as start-up leaves it (tables, profile, strengths), without the title loop and
// without its draws. With pictures, they are loaded from the build's bin folder (which then
// becomes the current directory) so that draw logs name the files.
struct TestGame {
  explicit TestGame(Edition edition = Edition::Hotseat, bool withPictures = false,
                    InputScript script = {})
      : platform(std::move(script)), game(platform, edition) {
    platform.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
    platform.canvas().SetLazy(true);  // pixels only when a test asks for them
    if (withPictures) {
      if (chdir(BinDir().c_str()) != 0) ADD_FAILURE() << "cannot enter " << BinDir();
      LoadInterfacePictures(game);
      LoadChitPictures(game);
    }
    WriteStartingUnitRows(game);
  }
  // The draw log of everything drawn since the last clear, one line per call.
  std::vector<std::string> DrawLog() {
    return platform.canvas().log().Lines();
  }
  void StartDrawLog() {
    platform.canvas().SetLogging(true);
    platform.canvas().Clear();
  }

  // Runs up to n frames of the frame loop (fewer when the script ends the run or Escape ends
  // the program); returns the exit code, or -1 when all n frames ran.
  int RunFrames(int n) {
    try {
      for (int i = 0; i < n; ++i) RunLoopPass(game);
    } catch (const ProgramEnd& end) {
      return end.exitCode;
    }
    return -1;
  }

  ScriptedPlatform platform;
  Game game;
};

// A fresh folder, with an empty files/ in it, made the current directory for the fixture's
// lifetime and removed afterwards.
class WorkFolder {
 public:
  WorkFolder() {
    char pattern[] = "/tmp/vennick-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) ADD_FAILURE() << "mkdtemp";
    dir_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::create_directory(dir_ + "/files");
    Enter();
  }
  ~WorkFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  void Enter() const {
    if (chdir(dir_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir_;
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
  std::string previous_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Parses a script written inline; fails the test when it is malformed.
inline InputScript Script(const std::string& text) {
  InputScript script;
  std::string error;
  if (!InputScript::Parse(text, script, error)) ADD_FAILURE() << error;
  return script;
}

}  // namespace vennick::test
