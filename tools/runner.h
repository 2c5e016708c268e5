// Running the external tools of the generator (espeak-ng, lame): always
// with an argument vector, never through a shell, several at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gen {

using Command = std::vector<std::string>;

// Runs every command, at most jobs at once (0: one per processor), with
// standard output discarded. Throws std::runtime_error naming the first
// command that could not start or did not exit with 0.
void RunAll(const std::vector<Command>& commands, int jobs = 0);

// Calls work(i) for i = 0..count-1 on several threads (0: one per
// processor). The first exception thrown is rethrown after all finish.
void ParallelFor(int count, const std::function<void(int)>& work, int threads = 0);

}  // namespace gen
