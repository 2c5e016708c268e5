// A small read-only stand-in for the system registry: a text file of
// sections and values,
//   [HKEY_LOCAL_MACHINE\Software\Some\Key]
//   ValueName=the value
// Key names compare without regard to case, as the registry's do; values
// are taken byte for byte up to the end of the line.
#pragma once

#include <string>

// The file to read (set once at start; default "registry.ini" in the
// working directory).
void SetRegistryFile(const std::string& path);
const std::string& RegistryFile();

// Reads the string value `name` of key `key` under `root`
// (e.g. "HKEY_LOCAL_MACHINE"). A leading backslash of the key is ignored.
// False (and `out` empty) when the file, the key or the value is missing.
bool RegReadString(const std::string& root, const std::string& key, const std::string& name,
                   std::string& out);
