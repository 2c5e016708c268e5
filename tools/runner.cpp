/*
 * Starts programs with posix_spawnp and spreads function calls over threads. RunAll keeps up to
 * jobs children going and reaps one to make room for the next; after a failure it starts no more
 * but still waits for those running. ParallelFor lets its threads draw indices from a shared
 * counter and joins them all before it rethrows.
 */
#include "runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace gen {

namespace {

int Processors() {
  const unsigned n = std::thread::hardware_concurrency();
  return n ? int(n) : 4;
}

std::string Describe(const Command& c) {
  std::string s;
  for (const auto& a : c) s += (s.empty() ? "" : " ") + a;
  return s;
}

pid_t Start(const Command& c) {
  std::vector<char*> argv;
  for (const auto& a : c) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (rc != 0) throw std::runtime_error("cannot start " + Describe(c) + ": " + std::strerror(rc));
  return pid;
}

}  // namespace

void RunAll(const std::vector<Command>& commands, int jobs) {
  if (jobs <= 0) jobs = Processors();
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  std::string failure;
  while (next < commands.size() || !running.empty()) {
    while (failure.empty() && next < commands.size() && int(running.size()) < jobs) {
      try {
        // If Start throws, no entry is added, so the map holds only children that really started.
        running[Start(commands[next])] = next;
      } catch (const std::exception& e) {
        failure = e.what();
      }
      ++next;
    }
    if (!failure.empty()) next = commands.size();
    if (running.empty()) break;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    auto it = running.find(pid);
    // waitpid(-1) reaps any child of the process; one that was not started here is passed over.
    if (it == running.end()) continue;
    // Death by a signal counts as failure too, and a later failure does not replace the first.
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      failure = Describe(commands[it->second]) + " failed";
    running.erase(it);
  }
  if (!failure.empty()) throw std::runtime_error(failure);
}

void ParallelFor(int count, const std::function<void(int)>& work, int threads) {
  if (threads <= 0) threads = Processors();
  std::atomic<int> next{0};
  std::exception_ptr first;
  std::mutex m;
  std::vector<std::thread> pool;
  for (int t = 0; t < std::min(threads, count); ++t)
    pool.emplace_back([&] {
      // The atomic increment hands each index to one thread only. An exception ends just that
      // call, and the thread goes on with the next index.
      for (int i = next++; i < count; i = next++) {
        try {
          work(i);
        } catch (...) {
          std::lock_guard<std::mutex> lock(m);
          if (!first) first = std::current_exception();
        }
      }
    });
  for (auto& th : pool) th.join();
  if (first) std::rethrow_exception(first);
}

}  // namespace gen
