#include "replay/replay.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <fstream>
#include <new>
#include <sstream>

#include "flow/flow.h"
#include "opponent/opponent.h"
#include "platform/file_stream.h"
#include "platform/png_io.h"
#include "platform/report.h"

namespace vennick {

ReplayRun::ReplayRun(Edition edition, InputScript script, long long maxFrames)
    : platform_(std::make_unique<ScriptedPlatform>(std::move(script), maxFrames)),
      game_(std::make_unique<Game>(*platform_, edition)) {
  if (edition == Edition::Solo) game_->runComputerTurn = RunComputerTurn;
  platform_->canvas().SetLazy(true);
}

void ReplayRun::LogRandom() {
  platform_->onRandom = [this](int lo, int hi, int result) {
    randomLog_.push_back({lo, hi, result});
  };
}

int ReplayRun::Run() {
  ScriptedPlatform& p = *platform_;
  bool anyDraws = !drawFrames_.empty();
  p.canvas().SetLogging(anyDraws);
  p.onFrame = [this](long long frame, Canvas& canvas) {
    auto d = drawFrames_.find(frame);
    if (d != drawFrames_.end()) {
      d->second = canvas.log().Lines();
    }
    auto px = pixelFrames_.find(frame);
    if (px != pixelFrames_.end()) {
      const uint32_t* pixels = canvas.Pixels();
      px->second.width = canvas.width();
      px->second.height = canvas.height();
      px->second.pixels.assign(pixels, pixels + static_cast<size_t>(canvas.width()) * canvas.height());
    }
  };
  return ProgramEntry(*game_);
}

namespace {

void AppendWords(std::ostringstream& out, const char* name, const CheckedArray<int, MAX_STACK + 1>& a) {
  out << "  \"" << name << "\": [";
  for (int k = 1; k <= MAX_STACK; ++k) out << (k > 1 ? ", " : "") << a[k];
  out << "],\n";
}

}  // namespace

std::string StateJson(Game& g) {
  std::ostringstream out;
  out << "{\n";
  out << "  \"edition\": \"" << (g.hotseat() ? "hotseat" : "solo") << "\",\n";
  for (const auto& [name, member] : StateWords()) out << "  \"" << name << "\": " << g.*member << ",\n";
  AppendWords(out, "chitSelectedA", g.chitSelectedA);
  AppendWords(out, "chitSelectedB", g.chitSelectedB);
  out << "  \"board\": [";
  for (int c = 0; c < BOARD_TABLE_COLS; ++c) {
    out << (c > 0 ? ",\n    [" : "\n    [");
    for (int r = 0; r < BOARD_TABLE_ROWS; ++r) {
      out << (r > 0 ? ", [" : "[");
      for (int k = 0; k <= MAX_STACK; ++k) out << (k > 0 ? ", " : "") << g.board(c, r, k);
      out << "]";
    }
    out << "]";
  }
  out << "],\n  \"hexUsed\": [";
  for (int c = 0; c < BOARD_TABLE_COLS; ++c) {
    out << (c > 0 ? ", [" : "[");
    for (int r = 0; r < BOARD_TABLE_ROWS; ++r) out << (r > 0 ? ", " : "") << g.hexUsed(c, r, 1);
    out << "]";
  }
  out << "],\n  \"unitTable\": [";
  for (int n = 0; n < UNIT_ROWS; ++n) {
    out << (n > 0 ? ",\n    [" : "\n    [");
    for (int c = 0; c <= UT_SUPPORT_WEAPON; ++c) out << (c > 0 ? ", " : "") << g.unitTable(n, c);
    out << "]";
  }
  out << "],\n  \"chitImage\": {";
  bool first = true;
  for (int side = 0; side <= 100; side += 100) {
    for (int id : UNIT_KIND_IDS) {
      out << (first ? "" : ", ") << "\"" << id + side << "\": \"" << g.platform.PathOf(g.chitImage[id + side]) << "\"";
      first = false;
    }
  }
  out << "},\n";
  out << "  \"randomState\": " << g.platform.generator().state() << ",\n";
  out << "  \"randomDraws\": " << g.platform.generator().draws() << ",\n";
  out << "  \"frames\": " << g.platform.frames() << "\n}\n";
  return out.str();
}

namespace {

const char* const kUsage =
    "usage: vennick-replay --edition hotseat|solo --script FILE [--dir DIR] [--state FILE]\n"
    "       [--random-log FILE] [--frame-png N=FILE]... [--frame-draws N=FILE]... [--max-frames N]\n"
    "\n"
    "Plays either edition headless from an input script, one command a line ('#' starts a\n"
    "comment): move X Y, down left|right, up left|right, key enter|escape|space|s|CODE,\n"
    "frames N (N frames of 1/60 s), ms N. A script may span at most 1000000000 frames.\n"
    "DIR is the game's folder (default: this program's folder). The run stops once\n"
    "--max-frames frames (default 2000000) have gone by, shown or spent while the game waits\n"
    "for input; N counts shown frames from 1, and a frame may go to several files. The\n"
    "script must be a regular file, and each output a regular file or a path not there yet,\n"
    "before the run and when it is written, and a file of its own: two outputs that lead to\n"
    "one file (by any path, or a symbolic or hard link) are refused before the run.\n"
    "\n"
    "Exit codes: 0 the script was played out or Escape pressed; 1 an output could not be\n"
    "written, a frame asked for was not shown, or the memory ran out during the run; 2 bad\n"
    "arguments or script (one the memory cannot hold too), or an output path that cannot be\n"
    "written or that another output writes too (checked before the run); 3 the run stopped:\n"
    "--max-frames reached, or the game waits for input that the script never gives.\n";

const char* const kProgram = "vennick-replay";

int Fail(int code, const std::string& why) {
  PrintProblem(kProgram, why);
  return code;
}

// A frame number or a frame count: digits only, from 1 up to the longest script.
bool ParseFrames(const std::string& word, long long& out) {
  return !word.empty() && word[0] != '-' && ParseNumber(word, 1, InputScript::kMaxFrames, out);
}

bool SplitFrameArg(const std::string& arg, long long& frame, std::string& file) {
  size_t eq = arg.find('=');
  if (eq == std::string::npos || eq + 1 >= arg.size()) return false;
  if (!ParseFrames(arg.substr(0, eq), frame)) return false;
  file = arg.substr(eq + 1);
  return true;
}

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (getcwd(cwd, sizeof(cwd)) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

// The whole file, or false with the reason.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& why) {
  int error = 0;
  std::FILE* f = OpenRegularFile(path, error, why);
  if (f == nullptr) return false;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) text.append(buffer, n);
  bool ok = !std::ferror(f);
  if (!ok) why = ErrorText(errno);
  std::fclose(f);
  return ok;
}

// Closes a written file; "" or the system's reason for the first write that failed
// (writeError, 0 for none) or for the close, where the last bytes reach the disk.
std::string FinishWriting(std::FILE* f, int writeError) {
  if (std::fclose(f) != 0 && writeError == 0) writeError = errno;
  return writeError == 0 ? "" : ErrorText(writeError);
}

struct Output {
  std::string option;  // "--state", ...
  std::string path;
  long long frame = 0;  // the frame of --frame-png and --frame-draws
  int place = 0;        // where on the command line it was asked for
  // The option as the user gave it, with the frame it writes: "--frame-draws 3".
  std::string Name() const { return frame == 0 ? option : option + " " + std::to_string(frame); }
};

// Why the outputs cannot all be written, or "": each must be writable and, as each is written
// whole after the run, the only one to write its file (whatever path or link leads there), or
// the last written would be all that is left. Told in the order the command line asks for them.
std::string WhyOutputsUnwritable(std::vector<Output> outputs) {
  std::sort(outputs.begin(), outputs.end(), [](const Output& a, const Output& b) { return a.place < b.place; });
  std::vector<WrittenFile> written(outputs.size());
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Output& out = outputs[i];
    std::string reason = WhyUnwritable(out.path, written[i]);
    if (!reason.empty()) return "cannot write " + out.option + " " + out.path + ": " + reason;
    for (size_t earlier = 0; earlier < i; ++earlier) {
      if (written[earlier] != written[i]) continue;
      const Output& other = outputs[earlier];
      return "cannot write " + out.Name() + " " + out.path + ": " + other.Name() + " writes that file too" +
             (other.path == out.path ? "" : " (as " + other.path + ")");
    }
  }
  return "";
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::string why;
  std::FILE* f = OpenRegularFileForWriting(path, why);
  if (f == nullptr) return why;
  int writeError = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() ? 0 : errno;
  return FinishWriting(f, writeError);
}

int ReplayMain(int argc, char** argv) {
  std::string edition, dir, scriptPath;
  Output stateOutput, randomOutput;  // not asked for while their path is empty
  // Each frame's files, in the order asked for: one frame may go to several files.
  std::multimap<long long, Output> pngs, draws;
  long long maxFrames = 2000000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    static const char* const kTakingAValue[] = {"--edition",    "--dir",        "--script",
                                                "--state",      "--random-log", "--frame-png",
                                                "--frame-draws", "--max-frames"};
    if (std::find(std::begin(kTakingAValue), std::end(kTakingAValue), a) == std::end(kTakingAValue)) {
      return Fail(2, "unknown option " + a + " (--help shows the usage)");
    }
    if (i + 1 >= argc) return Fail(2, "missing value after " + a);
    std::string v = argv[++i];
    // An empty word is no path (nor anything else): taken as not given, it would let an output
    // asked for go unwritten while the run passed for a success.
    if (v.empty()) return Fail(2, "empty value after " + a);
    long long frame = 0;
    std::string file;
    if (a == "--edition") edition = v;
    else if (a == "--dir") dir = v;
    else if (a == "--script") scriptPath = Absolute(v);
    else if (a == "--state" || a == "--random-log") {
      // A run has one state and one random log: a second path would go unwritten.
      Output& out = a == "--state" ? stateOutput : randomOutput;
      const std::string path = Absolute(v);
      if (!out.path.empty()) {
        return Fail(2, "cannot write " + a + " " + path + ": " + a + " is given twice (" + out.path + " first)");
      }
      out = {a, path, 0, i};
    }
    else if (a == "--frame-png" || a == "--frame-draws") {
      if (!SplitFrameArg(v, frame, file)) {
        return Fail(2, a + " takes N=FILE with N a frame number from 1 to " +
                           std::to_string(InputScript::kMaxFrames) + ", not '" + v + "'");
      }
      (a == "--frame-png" ? pngs : draws).insert({frame, {a, Absolute(file), frame, i}});
    } else if (!ParseFrames(v, maxFrames)) {  // --max-frames
      return Fail(2, "--max-frames takes a number of frames from 1 to " +
                         std::to_string(InputScript::kMaxFrames) + ", not '" + v + "'");
    }
  }
  if (edition != "hotseat" && edition != "solo") {
    return Fail(2, edition.empty() ? "--edition hotseat|solo is required (--help shows the usage)"
                                   : "--edition takes hotseat or solo, not '" + edition + "'");
  }
  if (scriptPath.empty()) return Fail(2, "--script FILE is required (--help shows the usage)");
  std::string why;
  InputScript script;
  // A script the memory cannot hold, as text or as the commands it makes, is a bad script
  // like any other that cannot be read.
  try {
    std::string text, error;
    if (!ReadWholeFile(scriptPath, text, why)) return Fail(2, "cannot read the script " + scriptPath + ": " + why);
    if (!InputScript::Parse(text, script, error)) return Fail(2, scriptPath + ": " + error);
  } catch (const std::bad_alloc&) {
    return Fail(2, "cannot read the script " + scriptPath + ": " + std::string(kNotEnoughMemory));
  }

  // Every output is tried before the run, so that a long run is not lost to a wrong path.
  std::vector<Output> outputs;
  if (!stateOutput.path.empty()) outputs.push_back(stateOutput);
  if (!randomOutput.path.empty()) outputs.push_back(randomOutput);
  for (const auto& [frame, out] : pngs) outputs.push_back(out);
  for (const auto& [frame, out] : draws) outputs.push_back(out);
  why = WhyOutputsUnwritable(std::move(outputs));
  if (!why.empty()) return Fail(2, why);

  if (dir.empty()) {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n > 0) {
      std::string self(buffer, static_cast<size_t>(n));
      dir = self.substr(0, self.rfind('/'));
    }
  }
  if (!dir.empty() && chdir(dir.c_str()) != 0) return Fail(2, "cannot enter --dir " + dir + ": " + ErrorText(errno));

  ReplayRun run(edition == "hotseat" ? Edition::Hotseat : Edition::Solo, std::move(script), maxFrames);
  for (const auto& [frame, out] : pngs) run.CapturePixels(frame);
  for (const auto& [frame, out] : draws) run.CaptureDraws(frame);
  std::FILE* randomLog = nullptr;
  int randomLogError = 0;
  if (!randomOutput.path.empty()) {
    randomLog = OpenRegularFileForWriting(randomOutput.path, why);
    if (randomLog == nullptr) return Fail(2, "cannot write --random-log " + randomOutput.path + ": " + why);
    run.platform().onRandom = [randomLog, &randomLogError](int lo, int hi, int result) {
      if (std::fprintf(randomLog, "%d %d %d\n", lo, hi, result) < 0 && randomLogError == 0) randomLogError = errno;
    };
  }
  int code = run.Run();
  // The game could not be played (no memory for its screen), and has said so: there is
  // nothing to write.
  if (code == 1) {
    if (randomLog != nullptr) std::fclose(randomLog);
    return 1;
  }
  const long long shown = run.platform().frames();
  if (code == 3) {
    std::string cause = run.platform().LimitReached() ? "--max-frames " + std::to_string(maxFrames) + " reached"
                                                      : run.platform().stopReason();
    Fail(3, "stopped after frame " + std::to_string(shown) + ": " + cause);
  }

  // A failure after the run is told, and turns a clean exit into 1.
  int status = code;
  auto failAfterRun = [&status](const std::string& why) {
    Fail(1, why);
    if (status == 0) status = 1;
  };
  auto failOutput = [&failAfterRun](const Output& out, const std::string& reason) {
    failAfterRun("cannot write " + out.option + " " + out.path + ": " + reason);
  };
  if (randomLog != nullptr) {
    std::string reason = FinishWriting(randomLog, randomLogError);
    if (!reason.empty()) failOutput(randomOutput, reason);
  }
  // Each frame was captured once, and goes to each of its files alike: `writerOf(frame)` gives
  // what writes it into a file ("" or why it could not). A frame the run never showed has
  // nothing to write, told once however many files asked for it: its files are left as they
  // were, so that an empty or an older file cannot pass for that frame.
  auto writeFrames = [&](const std::multimap<long long, Output>& outputs, const auto& writerOf) {
    for (auto first = outputs.begin(), last = first; first != outputs.end(); first = last) {
      const long long frame = first->first;
      last = outputs.upper_bound(frame);
      if (frame > shown) {
        const std::string number = std::to_string(frame);
        failAfterRun(first->second.option + " " + number + ": frame " + number +
                     " was not shown (the run showed " + std::to_string(shown) + ")");
        continue;
      }
      const auto write = writerOf(frame);
      for (auto at = first; at != last; ++at) {
        std::string reason = write(at->second.path);
        if (!reason.empty()) failOutput(at->second, reason);
      }
    }
  };
  writeFrames(pngs, [&run](long long frame) {
    return [&shot = run.Pixels(frame)](const std::string& path) {
      std::string why;
      return WritePng(path, shot.width, shot.height, shot.pixels.data(), false, &why) ? std::string() : why;
    };
  });
  writeFrames(draws, [&run](long long frame) {
    std::string lines;
    for (const std::string& line : run.Draws(frame)) lines += line + "\n";
    return [lines](const std::string& path) { return WriteWholeFile(path, lines); };
  });
  if (!stateOutput.path.empty()) {
    std::string reason = WriteWholeFile(stateOutput.path, StateJson(run.game()));
    if (!reason.empty()) failOutput(stateOutput, reason);
  }
  return status;
}

}  // namespace vennick
