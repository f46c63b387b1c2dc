/*
 * Prepares the process, then inside RunMain enters the program's folder, builds a solo Game on the
 * SDL platform with the computer's turn attached, and runs it.
 */
#include "apps/program_dir.h"
#include "flow/flow.h"
#include "opponent/opponent.h"
#include "platform/process.h"
#include "platform/sdl_platform.h"

int main(int /*argc*/, char** argv) {
  vennick::PrepareProcess();
  return vennick::RunMain("vennick", [argv] {
    vennick::EnterProgramDirectory(argv[0]);
    vennick::SdlPlatform platform;
    vennick::Game game(platform, vennick::Edition::Solo);
    game.runComputerTurn = vennick::RunComputerTurn;
    return vennick::ProgramEntry(game);
  });
}
