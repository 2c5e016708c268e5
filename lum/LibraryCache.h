// One process-wide list of loaded shared libraries, released together when
// the program ends.
#pragma once

#include <string>
#include <vector>

struct TLibraryEntry {
  std::string Name;
  void* Handle = nullptr;  // from dlopen
};
using TLibraryList = std::vector<TLibraryEntry>;

// The list; created empty on first use.
TLibraryList& GetLibraryList();
// Closes every entry's handle, last to first, and forgets the list. Does
// nothing when the list was never created. Called once at program end.
void FreeLibraries();
// Whether the list exists at the moment.
bool LibraryListExists();
