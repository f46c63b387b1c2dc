/*
 * Starts vennick-replay: prepares the process, then returns ReplayMain's exit code through
 * RunMain.
 */
#include "platform/process.h"
#include "replay/replay.h"

int main(int argc, char** argv) {
  vennick::PrepareProcess();
  return vennick::RunMain("vennick-replay", [argc, argv] { return vennick::ReplayMain(argc, argv); });
}
