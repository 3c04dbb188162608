// The fixed-width types every part of sysver speaks in. All system values and
// version numbers are unsigned 32-bit, whatever the width of the host's long.
#pragma once

#include <cstdint>

using ULONG = std::uint32_t;
using BOOL = std::uint32_t;
using APIRET = std::uint32_t;
using PULONG = ULONG*;
using PSZ = const char*;  // texts are never written through

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
