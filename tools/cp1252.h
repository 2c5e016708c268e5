// UTF-8 to Windows-1252, the encoding of every text file the game reads.
#pragma once

#include <filesystem>
#include <string>

namespace gen {

// Converts text; on a byte sequence that is not UTF-8, or a character with
// no Windows-1252 code, returns false and describes the place in error
// ("line L, column C: ..."). A leading byte-order mark is dropped.
bool Utf8ToCp1252(const std::string& in, std::string& out, std::string& error);

// Converts every file below srcDir into the same relative path below
// outDir. Returns the number of files; throws std::runtime_error naming
// the file and place of the first character that cannot be converted.
int ConvertTextTree(const std::filesystem::path& srcDir, const std::filesystem::path& outDir);

}  // namespace gen
