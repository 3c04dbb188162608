/*
 * Holds the titles the report prints and the enum's spellings as text, both indexed by slot number
 * minus one, so their entries must stay in the enum's order. The header's extern declarations give
 * these constexpr arrays external linkage. A compile-time scan ties the titles to the length the
 * header publishes.
 */
#include "slots.h"

constexpr PSZ aszTitles[iQSV_MAX] = {
    "Maximum Path Length (bytes)",
    "Maximum Text Sessions",
    "Maximum PM Sessions",
    "Maximum VDM Sessions",
    "Boot Drive (3=C:)",
    "Dynamic Priority (0=Absolute, 1=Dynamic)",
    "Maximum Wait Seconds",
    "Minimum Time Slice (milliseconds)",
    "Maximum Time Slice (milliseconds)",
    "Page Size (bytes)",
    "OS Version Major (20=2 or Warp (see Minor))",
    "OS Version Minor (30=Warp)",
    "OS Version Revision",
    "Milliseconds Since System Startup",
    "Current Time in Milliseconds ( low, since 1/1/70 0:0:0)",
    "Current Time in Milliseconds (high, since 1/1/70 0:0:0)",
    "Bytes of Physical Memory",
    "Bytes of Resident Memory",
    "Bytes of Available Memory (varies)",
    "Private Memory Allocation (bytes)",
    "Shared Memory Allocation (bytes)",
    "Time Interval (10ths of milliseconds)",
    "Maximum Filename Length in Path (bytes)",
    "Foreground Full-Screen Session ID",
    "Process ID of Current Foreground Session",
    "Number of Processors in Machine",
};

constexpr PSZ aszNames[iQSV_MAX] = {
    "QSV_MAX_PATH_LENGTH",    "QSV_MAX_TEXT_SESSIONS", "QSV_MAX_PM_SESSIONS", "QSV_MAX_VDM_SESSIONS",
    "QSV_BOOT_DRIVE",         "QSV_DYN_PRI_VARIATION", "QSV_MAX_WAIT",        "QSV_MIN_SLICE",
    "QSV_MAX_SLICE",          "QSV_PAGE_SIZE",         "QSV_VERSION_MAJOR",   "QSV_VERSION_MINOR",
    "QSV_VERSION_REVISION",   "QSV_MS_COUNT",          "QSV_TIME_LOW",        "QSV_TIME_HIGH",
    "QSV_TOTPHYSMEM",         "QSV_TOTRESMEM",         "QSV_TOTAVAILMEM",     "QSV_MAXPRMEM",
    "QSV_MAXSHMEM",           "QSV_TIMER_INTERVAL",    "QSV_MAX_COMP_LENGTH", "QSV_FOREGROUND_FS_SESSION",
    "QSV_FOREGROUND_PROCESS", "QSV_NUMPROCESSORS",
};

namespace {

// Counts by hand because std::strlen is not constexpr in standard C++. A title missing from the
// table would be a null pointer, and reading through it here stops the build.
constexpr std::size_t LongestTitle() {
  std::size_t cchLongest = 0;
  for (PSZ pszTitle : aszTitles) {
    std::size_t cch = 0;
    while (pszTitle[cch] != '\0') {
      ++cch;
    }
    cchLongest = cch > cchLongest ? cch : cchLongest;
  }
  return cchLongest;
}

// Both current-time titles reach 55, so a report line takes at most 1 + 13 + 1 + 55 = 70 of its 80
// bytes.
static_assert(LongestTitle() == cchLONGEST_TITLE, "the longest title is not as its length says");

}  // namespace
