// The Windows layer's pure pieces: the arithmetic between the host's
// readings and the slots (pages in bytes, the lower of two limits, the
// clock's units), kept apart from the Win32 calls so that figures no machine
// here has, beyond 4 GiB or below a tenth of a millisecond, can be tried.
#pragma once

#include <cstdint>

#include "types.h"

// Pages of cbPage bytes as a slot holds them: 4294967295 when the bytes do
// not fit 32 bits, even where the product would not fit 64.
ULONG SlotOfPages(std::uint64_t cPages, std::uint64_t cbPage);

// The pages still to commit: the limit less what is committed, 0 when the
// total already reaches the limit.
std::uint64_t CommitLeftPages(std::uint64_t cLimitPages, std::uint64_t cTotalPages);

// The lower of two byte counts, as a slot holds it.
ULONG SlotOfLower(std::uint64_t cbOne, std::uint64_t cbOther);

// A FILETIME (100 ns units since 1601-01-01 UTC) as milliseconds since
// 1970-01-01 UTC; 0 for a time before 1970.
std::uint64_t MillisecondsSince1970(std::uint64_t ullFileTime);

// 100 ns units in tenths of a millisecond, rounded half up, but never a
// non-zero tick to 0: 15.625 ms gives 156.
ULONG TenthsOfMs(std::uint32_t ulHundredNs);
