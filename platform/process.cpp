#include "platform/process.h"

#include <spawn.h>  // the system header
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace {
std::vector<pid_t>& Children() {
  static std::vector<pid_t> pids;
  return pids;
}
}  // namespace

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  ReapChildren();
  std::vector<std::string> store;
  store.reserve(args.size() + 1);
  store.push_back(program);
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : store) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  Children().push_back(pid);
  return true;
}

bool ShellOpen(const std::string& target) {
  if (target.empty()) return false;
  // "--" is not understood by xdg-open; a target that starts with '-' is
  // made a relative path so it can never be read as an option.
  std::string t = target[0] == '-' ? "./" + target : target;
  return SpawnDetached("xdg-open", {t});
}

void ReapChildren() {
  auto& pids = Children();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t p) {
                              int status = 0;
                              pid_t r = waitpid(p, &status, WNOHANG);
                              return r == p || r < 0;
                            }),
             pids.end());
}
