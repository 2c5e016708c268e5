/*
 * Tests two GUIDs for equality byte by byte with memcmp.
 */
#include "lum/LuTools.h"

#include <cstring>

bool CompareGUID(const TGUID& A, const TGUID& B) {
  return std::memcmp(&A, &B, sizeof(TGUID)) == 0;
}
