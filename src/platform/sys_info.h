// The one function through which sysver asks the host for its system values,
// and the names of the values. Each host's folder beside this file implements
// it; the build links exactly one.
#pragma once

#include <cstddef>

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

// The number of slots in the block.
constexpr int iQSV_MAX = QSV_NUMPROCESSORS;

// Where a slot lies in the block: slot n at position n - 1.
constexpr std::size_t SlotPosition(ULONG ulSlot) { return ulSlot - 1; }

// A quantity as a slot holds it: 4294967295 when it does not fit 32 bits.
constexpr ULONG SaturateToSlot(std::uint64_t ullValue) {
  return ullValue > 0xFFFFFFFFU ? 0xFFFFFFFFU : static_cast<ULONG>(ullValue);
}

// Fills pBuf with the values of indexes ulFirst..ulLast, one ULONG each, in
// index order from the buffer's start. Returns 0 when all of them are filled,
// and a non-zero failure code otherwise, after which pBuf is not to be used.
APIRET DosQuerySysInfo(ULONG ulFirst, ULONG ulLast, PULONG pBuf, ULONG cbBuf);

// Whether a request names a range of known indexes that fits its buffer.
inline BOOL SysInfoRequestFits(ULONG ulFirst, ULONG ulLast, ULONG cbBuf) {
  return QSV_MAX_PATH_LENGTH <= ulFirst && ulFirst <= ulLast && ulLast <= QSV_NUMPROCESSORS &&
         cbBuf / sizeof(ULONG) >= ulLast - ulFirst + 1;
}
