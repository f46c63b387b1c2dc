#include "replay/replay.h"

int main(int argc, char** argv) { return vennick::ReplayMain(argc, argv); }
