// Starting other programs without a shell: every argument goes to the new
// process as it stands, so no blank, quote or semicolon in a value can
// change what runs.
#pragma once

#include <string>
#include <vector>

// Starts `program` (looked up in PATH when it has no slash) with the given
// arguments; does not wait. False when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

// The desktop's "open" for a file or web address (xdg-open).
bool ShellOpen(const std::string& target);

// Collects the finished children started above, so none stays a zombie.
void ReapChildren();
