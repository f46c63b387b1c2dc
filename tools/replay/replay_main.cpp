#include "platform/file_stream.h"
#include "replay/replay.h"

int main(int argc, char** argv) {
  vennick::LetWritesFailPastTheFileSizeLimit();
  return vennick::ReplayMain(argc, argv);
}
