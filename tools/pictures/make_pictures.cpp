// vennick-pictures BIN_DIR: draws every picture the game loads into BIN_DIR/fx and
// BIN_DIR/files. The build runs it, so the game never depends on art from elsewhere.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "pictures.h"
#include "platform/report.h"

namespace {

using vennick::pictures::ButtonStyle;
using vennick::pictures::Hex;
using vennick::pictures::Image;
using vennick::pictures::WeaponIcon;
namespace pic = vennick::pictures;

struct PictureFile {
  std::string path;  // relative to the program's folder
  std::function<Image()> draw;
};

// In the order the game loads them.
std::vector<PictureFile> PictureFiles() {
  std::vector<PictureFile> files = {
      {"fx/lmg.png", [] { return pic::DrawWeaponIcon(WeaponIcon::Leader, false); }},
      {"fx/mmg.png", [] { return pic::DrawWeaponIcon(WeaponIcon::Grenade, false); }},
      {"fx/hmg.png", [] { return pic::DrawWeaponIcon(WeaponIcon::MachineGun, false); }},
      {"fx/glmg.png", [] { return pic::DrawWeaponIcon(WeaponIcon::Leader, true); }},
      {"fx/gmmg.png", [] { return pic::DrawWeaponIcon(WeaponIcon::Grenade, true); }},
      {"fx/ghmg.png", [] { return pic::DrawWeaponIcon(WeaponIcon::MachineGun, true); }},
      {"files/bakboard.png", pic::DrawBoardBackground},
      {"fx/hexes.png", pic::DrawHexGrid},
      {"fx/dash.png", pic::DrawDashboard},
      {"fx/select.png", [] { return pic::DrawHexFrame(Hex(0xF4D232)); }},
      {"fx/select2.png", [] { return pic::DrawHexFrame(Hex(0xE03424)); }},
      {"fx/used.png", pic::DrawRalliedHex},
      {"fx/mov.png", [] { return pic::DrawButton("Move", ButtonStyle::Plain); }},
      {"fx/shoot.png", [] { return pic::DrawButton("Shoot", ButtonStyle::Plain); }},
      {"fx/fight.png", [] { return pic::DrawButton("Fight", ButtonStyle::Plain); }},
      {"fx/mov2.png", [] { return pic::DrawButton("Move", ButtonStyle::Lit); }},
      {"fx/shoot2.png", [] { return pic::DrawButton("Shoot", ButtonStyle::Lit); }},
      {"fx/fight2.png", [] { return pic::DrawButton("Fight", ButtonStyle::Lit); }},
      {"fx/box.png", pic::DrawSelectionBox},
      {"fx/rally.png", [] { return pic::DrawButton("Rally", ButtonStyle::Plain); }},
      {"fx/rally2.png", [] { return pic::DrawButton("Rally", ButtonStyle::Lit); }},
      {"fx/end.png", [] { return pic::DrawButton("END", ButtonStyle::Plain); }},
      {"fx/end2.png", [] { return pic::DrawButton("END", ButtonStyle::Lit); }},
      {"fx/next.png", [] { return pic::DrawButton("Next", ButtonStyle::Plain); }},
      {"fx/next2.png", [] { return pic::DrawButton("Next", ButtonStyle::Lit); }},
      {"fx/lostool.png", pic::DrawSightTool},
      {"fx/rline.png", [] { return pic::DrawRuleLine(Hex(0xD83A2A)); }},
      {"fx/yline.png", [] { return pic::DrawRuleLine(Hex(0xF0D040)); }},
      {"fx/wline.png", pic::DrawSheetSeam},
      {"fx/press.png", [] { return pic::DrawPressPrompt(false); }},
      {"fx/press2.png", [] { return pic::DrawPressPrompt(true); }},
      {"fx/corn.png", pic::DrawPhaseCorner},
      {"fx/stak.png", pic::DrawStackBadge},
      {"fx/shaken.png", pic::DrawShakenMark},
      {"fx/bar.png", [] { return pic::DrawStripBar(Hex(0x3C7CE0)); }},
      {"fx/bbar.png", [] { return pic::DrawStripBar(Hex(0xE03A2A)); }},
      {"fx/dom.png", [] { return pic::DrawButton("New", ButtonStyle::Danger); }},
  };
  // The counters, each first-army unit followed at once by its second-army counterpart.
  const int kUnitNumbers[] = {1,  2,  3,  4,  5,  13, 14, 15, 51, 52, 53, 54, 55, 63, 64, 65,
                              21, 22, 23, 24, 25, 33, 34, 35, 71, 72, 73, 74, 75, 83, 84, 85};
  for (int n : kUnitNumbers)
    for (int id : {n, n + 100})
      files.push_back({"files/sq" + std::to_string(id) + ".png", [id] { return pic::DrawCounter(id); }});
  return files;
}

// Whether a picture must be drawn: always, or in --when-needed mode only when its file is
// missing or older than this program (whose drawing may have changed since).
bool NeedsDrawing(const std::filesystem::path& path, bool whenNeeded,
                  std::filesystem::file_time_type drawnBy) {
  if (!whenNeeded) return true;
  std::error_code error;
  std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
  return error || written < drawnBy;
}

}  // namespace

int main(int argc, char** argv) {
  const bool whenNeeded = argc == 3 && std::string(argv[1]) == "--when-needed";
  if (argc != 2 && !whenNeeded) {
    std::fprintf(stderr, "usage: vennick-pictures [--when-needed] BIN_DIR\n");
    return 2;
  }
  const std::filesystem::path bin = argv[argc - 1];
  std::error_code error;
  // The build runs us on every build; a picture deleted since the last one is drawn again.
  const std::filesystem::file_time_type drawnBy =
      whenNeeded ? std::filesystem::last_write_time("/proc/self/exe", error)
                 : std::filesystem::file_time_type::min();
  if (error) {
    vennick::PrintProblem("vennick-pictures", "cannot tell when this program was built: " + error.message());
    return 1;
  }
  for (const char* folder : {"fx", "files"}) {
    std::filesystem::create_directories(bin / folder, error);
    if (error) {
      vennick::PrintProblem("vennick-pictures", "cannot create " + (bin / folder).string() + ": " + error.message());
      return 1;
    }
  }
  int drawn = 0;
  const std::vector<PictureFile> files = PictureFiles();
  for (const PictureFile& file : files) {
    const std::filesystem::path path = bin / file.path;
    if (!NeedsDrawing(path, whenNeeded, drawnBy)) continue;
    // Written beside its place and then renamed into it: a picture cut short, by a failed
    // write or by a build stopped midway, would look newer than this program and never be
    // drawn again. What such a stop leaves is the temporary file, which the next run replaces.
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::string why;
    if (!file.draw().Save(temporary.string(), &why)) {
      vennick::PrintProblem("vennick-pictures", "cannot write " + temporary.string() + ": " + why);
      std::filesystem::remove(temporary, error);
      return 1;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
      vennick::PrintProblem("vennick-pictures", "cannot rename " + temporary.string() + " to " +
                                                    path.string() + ": " + error.message());
      std::filesystem::remove(temporary, error);
      return 1;
    }
    ++drawn;
  }
  if (whenNeeded && drawn > 0) {
    std::printf("vennick-pictures: drew %d of the %zu pictures in %s\n", drawn, files.size(),
                vennick::Printable(bin.string()).c_str());
  }
  return 0;
}
