/*
 * Creates the library list lazily behind a file-local pointer; FreeLibraries resets that pointer,
 * so a later GetLibraryList call starts a new, empty list.
 */
#include "lum/LibraryCache.h"

#include <dlfcn.h>

#include <memory>

namespace {
std::unique_ptr<TLibraryList> libraryList;
}

TLibraryList& GetLibraryList() {
  if (!libraryList) libraryList = std::make_unique<TLibraryList>();
  return *libraryList;
}

bool LibraryListExists() { return libraryList != nullptr; }

void FreeLibraries() {
  if (!libraryList) return;
  for (auto it = libraryList->rbegin(); it != libraryList->rend(); ++it)
    if (it->Handle) dlclose(it->Handle);
  libraryList.reset();
}
