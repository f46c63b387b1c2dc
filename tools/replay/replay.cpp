#include "replay/replay.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "flow/flow.h"
#include "opponent/opponent.h"
#include "platform/png_io.h"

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

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "vennick-replay: %s\n"
               "usage: vennick-replay --edition hotseat|solo --dir DIR --script FILE [--state FILE]\n"
               "       [--random-log FILE] [--frame-png N=FILE]... [--frame-draws N=FILE]...\n"
               "       [--max-frames N]\n",
               why.c_str());
  return 2;
}

bool SplitFrameArg(const std::string& arg, long long& frame, std::string& file) {
  size_t eq = arg.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 >= arg.size()) return false;
  try {
    size_t used = 0;
    frame = std::stoll(arg.substr(0, eq), &used);
    if (used != eq || frame < 1) return false;
  } catch (...) {
    return false;
  }
  file = arg.substr(eq + 1);
  return true;
}

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (getcwd(cwd, sizeof(cwd)) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

int ReplayMain(int argc, char** argv) {
  std::string edition, dir, scriptPath, statePath, randomPath;
  std::map<long long, std::string> pngs, draws;
  long long maxFrames = 2000000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + a);
    std::string v = argv[++i];
    long long frame = 0;
    std::string file;
    if (a == "--edition") edition = v;
    else if (a == "--dir") dir = v;
    else if (a == "--script") scriptPath = Absolute(v);
    else if (a == "--state") statePath = Absolute(v);
    else if (a == "--random-log") randomPath = Absolute(v);
    else if (a == "--frame-png" || a == "--frame-draws") {
      if (!SplitFrameArg(v, frame, file)) return Usage("expected N=FILE after " + a);
      (a == "--frame-png" ? pngs : draws)[frame] = Absolute(file);
    } else if (a == "--max-frames") {
      try {
        maxFrames = std::stoll(v);
      } catch (...) {
        return Usage("bad --max-frames");
      }
      if (maxFrames < 1) return Usage("bad --max-frames");
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (edition != "hotseat" && edition != "solo") return Usage("--edition hotseat|solo is required");
  if (scriptPath.empty()) return Usage("--script FILE is required");
  std::ifstream scriptFile(scriptPath, std::ios::binary);
  if (!scriptFile) return Usage("cannot read " + scriptPath);
  std::stringstream text;
  text << scriptFile.rdbuf();
  InputScript script;
  std::string error;
  if (!InputScript::Parse(text.str(), script, error)) return Usage(error);

  if (dir.empty()) {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n > 0) {
      std::string self(buffer, static_cast<size_t>(n));
      dir = self.substr(0, self.rfind('/'));
    }
  }
  if (!dir.empty() && chdir(dir.c_str()) != 0) return Usage("cannot enter " + dir);

  ReplayRun run(edition == "hotseat" ? Edition::Hotseat : Edition::Solo, std::move(script), maxFrames);
  for (const auto& [frame, file] : pngs) run.CapturePixels(frame);
  for (const auto& [frame, file] : draws) run.CaptureDraws(frame);
  std::FILE* randomLog = nullptr;
  if (!randomPath.empty()) {
    randomLog = std::fopen(randomPath.c_str(), "w");
    if (randomLog == nullptr) return Usage("cannot write " + randomPath);
    run.platform().onRandom = [randomLog](int lo, int hi, int result) {
      std::fprintf(randomLog, "%d %d %d\n", lo, hi, result);
    };
  }
  int code = run.Run();
  if (randomLog != nullptr) std::fclose(randomLog);

  int status = code;
  for (const auto& [frame, file] : pngs) {
    const ReplayRun::FramePixels& shot = run.Pixels(frame);
    if (shot.pixels.empty()) {
      std::fprintf(stderr, "vennick-replay: frame %lld was not shown\n", frame);
      status = status == 0 ? 1 : status;
      continue;
    }
    if (!WritePng(file, shot.width, shot.height, shot.pixels.data(), false)) {
      std::fprintf(stderr, "vennick-replay: cannot write %s\n", file.c_str());
      status = status == 0 ? 1 : status;
    }
  }
  for (const auto& [frame, file] : draws) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : run.Draws(frame)) out << line << "\n";
    if (!out) status = status == 0 ? 1 : status;
  }
  if (!statePath.empty()) {
    std::ofstream out(statePath, std::ios::binary);
    out << StateJson(run.game());
    if (!out) status = status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace vennick
