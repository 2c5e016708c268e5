// Small helpers of the wrapper library.
#pragma once

#include "platform/guid.h"

// True when the 16 bytes of A and B are equal.
bool CompareGUID(const TGUID& A, const TGUID& B);

// Texts of a trace window that this game does not have; nothing reads them.
inline constexpr const char* TraceFormClassName = "TFormMain";
inline constexpr const char* TraceFormCaption = "Lu-Trace";
inline constexpr const char* TracePointFormat = "%d, %d";
inline constexpr const char* TraceRectFormat = "%d, %d - %d, %d (%d x %d)";
inline constexpr const char* TraceEmpty = "";
