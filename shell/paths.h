// The program's folders and its command line, set once at start.
#pragma once

#include <string>
#include <vector>

// The working directory at start; never changed afterwards.
extern std::string ProgramDir;
// ProgramDir + "/data": settings, high scores, logs and the game's data.
extern std::string DataDir;

// The command-line parameters without the program name.
void SetProgramParams(int argc, char** argv);
void SetProgramParams(std::vector<std::string> params);
int ParamCount();
// Parameter i (1-based); empty when there is none.
std::string ParamStr(int i);
