// The program file build/game/skat.
#include "shell/Unit1.h"

int main(int argc, char** argv) {
  SetProgramParams(argc, argv);
  return ProgramMain();
}
