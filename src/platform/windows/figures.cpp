// The Windows layer's pure pieces.

#include "platform/windows/figures.h"

#include "slots.h"

namespace {

// 100 ns units from 1601-01-01 to 1970-01-01 UTC.
constexpr std::uint64_t ullFILETIME_AT_1970 = 116444736000000000ULL;

}  // namespace

ULONG SlotOfPages(std::uint64_t cPages, std::uint64_t cbPage) {
  // Compared before multiplying: a product beyond 64 bits would wrap to a
  // small figure.
  if (cbPage != 0 && cPages > 0xFFFFFFFFU / cbPage) {
    return 0xFFFFFFFFU;
  }
  return SaturateToSlot(cPages * cbPage);
}

std::uint64_t CommitLeftPages(std::uint64_t cLimitPages, std::uint64_t cTotalPages) {
  return cLimitPages > cTotalPages ? cLimitPages - cTotalPages : 0;
}

ULONG SlotOfLower(std::uint64_t cbOne, std::uint64_t cbOther) {
  return SaturateToSlot(cbOne < cbOther ? cbOne : cbOther);
}

std::uint64_t MillisecondsSince1970(std::uint64_t ullFileTime) {
  return ullFileTime > ullFILETIME_AT_1970 ? (ullFileTime - ullFILETIME_AT_1970) / 10000 : 0;
}

ULONG TenthsOfMs(std::uint32_t ulHundredNs) {
  // In 64 bits: an increment near 2^32 would wrap with the 500 added.
  const auto ulTenths = static_cast<ULONG>((std::uint64_t{ulHundredNs} + 500) / 1000);
  return ulTenths == 0 && ulHundredNs != 0 ? 1 : ulTenths;
}
