// The slot vocabulary that every part of sysver speaks: the slots' numbers
// and titles, the block's size and where a slot lies in it, how a quantity
// fits a slot, and the width of a value in the report.
#pragma once

#include <cstddef>
#include <cstdint>

#include "types.h"

// The service's indexes, which are the block's slot numbers (1-based).
enum : ULONG {
  QSV_MAX_PATH_LENGTH = 1,
  QSV_MAX_TEXT_SESSIONS,
  QSV_MAX_PM_SESSIONS,
  QSV_MAX_VDM_SESSIONS,
  QSV_BOOT_DRIVE,
  QSV_DYN_PRI_VARIATION,
  QSV_MAX_WAIT,
  QSV_MIN_SLICE,
  QSV_MAX_SLICE,
  QSV_PAGE_SIZE,
  QSV_VERSION_MAJOR,
  QSV_VERSION_MINOR,
  QSV_VERSION_REVISION,
  QSV_MS_COUNT,
  QSV_TIME_LOW,
  QSV_TIME_HIGH,
  QSV_TOTPHYSMEM,
  QSV_TOTRESMEM,
  QSV_TOTAVAILMEM,
  QSV_MAXPRMEM,
  QSV_MAXSHMEM,
  QSV_TIMER_INTERVAL,
  QSV_MAX_COMP_LENGTH,
  QSV_FOREGROUND_FS_SESSION,
  QSV_FOREGROUND_PROCESS,
  QSV_NUMPROCESSORS,
};

constexpr int iQSV_MAX = QSV_NUMPROCESSORS;

// The block's size in bytes: every slot, whichever a query fills. The
// double's layer fails an allocation of exactly this size when it plays a
// host without memory for the block.
constexpr ULONG cbSYS_INFO = iQSV_MAX * sizeof(ULONG);

constexpr std::size_t SlotPosition(ULONG ulSlot) { return ulSlot - 1; }

// A quantity as a slot holds it: 4294967295 when it does not fit 32 bits.
constexpr ULONG SaturateToSlot(std::uint64_t ullValue) {
  return ullValue > 0xFFFFFFFFU ? 0xFFFFFFFFU : static_cast<ULONG>(ullValue);
}

// The title of the slot at position i (slot i + 1), none longer than
// cchLONGEST_TITLE.
extern const PSZ aszTitles[iQSV_MAX];
constexpr std::size_t cchLONGEST_TITLE = 55;

// The name of the slot at position i as the enum above spells it, which
// sysver-test --facts gives each value under.
extern const PSZ aszNames[iQSV_MAX];

// A value's field in the report: right-aligned in 13 columns, which the
// largest value, 10 digits, never fills.
constexpr std::size_t cchVALUE_FIELD = 13;
