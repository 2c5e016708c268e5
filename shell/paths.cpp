/*
 * Holds the start folders and the parameter list; either overload replaces the whole list, and the
 * argc form starts at argv[1], so ParamStr(1) gives the first real argument.
 */
#include "shell/paths.h"

#include <utility>

std::string ProgramDir;
std::string DataDir;

namespace {
std::vector<std::string> g_params;
}

void SetProgramParams(int argc, char** argv) {
  std::vector<std::string> p;
  for (int i = 1; i < argc; ++i) p.emplace_back(argv[i]);
  SetProgramParams(std::move(p));
}

void SetProgramParams(std::vector<std::string> params) { g_params = std::move(params); }

int ParamCount() { return static_cast<int>(g_params.size()); }

std::string ParamStr(int i) {
  if (i < 1 || i > ParamCount()) return {};
  return g_params[static_cast<std::size_t>(i - 1)];
}
