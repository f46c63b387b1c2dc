#include "platform/process.h"
#include "replay/replay.h"

int main(int argc, char** argv) {
  vennick::PrepareProcess();
  return vennick::ReplayMain(argc, argv);
}
