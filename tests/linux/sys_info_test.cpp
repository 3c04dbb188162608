// The Linux layer's query on this host: its contract, and each slot against
// an independent reading of its source, or in a child whose host a fixture
// makes answer differently (a limit, a policy, a namespace, a terminal).

#include "platform/sys_info.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The page size the C library answers this process, where not 0: the
// layer's sysconf is wrapped at link time (-Wl,--wrap=sysconf in
// tests/linux/CMakeLists.txt), so that a child can be given the pages of
// another machine than this one.
static long gAnsweredPageSize = 0;

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the linker's names for a wrapped symbol
extern "C" long __real_sysconf(int iName);

extern "C" long __wrap_sysconf(int iName) {
  return iName == _SC_PAGESIZE && gAnsweredPageSize != 0 ? gAnsweredPageSize : __real_sysconf(iName);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

using Block = std::array<ULONG, iQSV_MAX>;

constexpr ULONG kSaturated = 4294967295U;

ULONG Slot(const Block& block, ULONG ulSlot) { return block[SlotPosition(ulSlot)]; }

Block Query() {
  Block block = {};
  EXPECT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, block.data(), sizeof block), 0U);
  return block;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

// Why a fixture could not be set up begins with this when the reason is the
// emulator that runs the tests, which keeps some of the host to itself.
const std::string kEmulatorLimit = "the emulator ";

struct ChildQuery {
  std::string unavailable;  // empty when the fixture was in place
  Block block;
  std::string note;  // what the setup found out and the test needs to know
};

// The query in a child process, after setup has shaped the child's host.
// setup returns an empty text when its fixture is in place, else why not;
// observe, when given, adds to the note what the child reads right after
// the query, to be compared with what setup read right before it.
ChildQuery QueryInChild(const std::function<std::string(std::string& note)>& setup,
                        const std::function<void(std::string& note)>& observe = nullptr) {
  int afd[2];
  if (pipe(afd) != 0) {
    return {Why("pipe"), {}, ""};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(afd[0]);
    Block block = {};
    std::string note;
    std::string why = setup(note);
    if (why.empty()) {
      const APIRET rc = DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, block.data(), sizeof block);
      why = rc == 0 ? "" : "the query failed with " + std::to_string(rc);
      if (observe) {
        observe(note);
      }
    }
    std::string message(reinterpret_cast<const char*>(block.data()), sizeof block);
    message += why + '\0' + note;
    for (std::size_t cb = 0; cb < message.size();) {
      const ssize_t cch = write(afd[1], message.data() + cb, message.size() - cb);
      if (cch <= 0) {
        _exit(1);
      }
      cb += static_cast<std::size_t>(cch);
    }
    _exit(0);
  }
  close(afd[1]);
  std::string message;
  char buf[4096];
  for (ssize_t cb; (cb = read(afd[0], buf, sizeof buf)) > 0;) {
    message.append(buf, static_cast<std::size_t>(cb));
  }
  close(afd[0]);
  int iWait = 0;
  waitpid(pid, &iWait, 0);
  ChildQuery query = {"", {}, ""};
  const std::size_t iEndOfWhy = message.find('\0', sizeof query.block);
  if (message.size() < sizeof query.block || iEndOfWhy == std::string::npos) {
    query.unavailable = "the child ended without an answer";
    return query;
  }
  std::memcpy(query.block.data(), message.data(), sizeof query.block);
  query.unavailable = message.substr(sizeof query.block, iEndOfWhy - sizeof query.block);
  query.note = message.substr(iEndOfWhy + 1);
  return query;
}

// A fixture that needs root or a kernel feature this machine lacks is
// skipped, except under CI, where every fixture must run; what the emulator
// cannot pass through is skipped everywhere.
#define REQUIRE_FIXTURE(query)                                                 \
  do {                                                                         \
    const std::string& why = (query).unavailable;                              \
    if (!why.empty()) {                                                        \
      if (std::getenv("CI") != nullptr && why.rfind(kEmulatorLimit, 0) != 0) { \
        FAIL() << "under CI the fixture must run: " << why;                    \
      }                                                                        \
      GTEST_SKIP() << why;                                                     \
    }                                                                          \
  } while (false)

// Replaces files under /proc, /sys and /dev in a private mount namespace:
// each path is bound to a file with the given text, or to /dev/null for none.
struct Overlay {
  std::string path;
  const char* pszText;  // nullptr: hidden behind /dev/null
};

std::string MountOverlays(const std::vector<Overlay>& overlays) {
  if (unshare(CLONE_NEWNS) != 0) {
    return Why("a mount namespace");
  }
  // Nothing mounted here may reach the parent's namespace. The overlays lie
  // under /proc, /sys and /dev, which are mount points even inside a
  // chroot, where / need not be one.
  for (const Overlay& overlay : overlays) {
    const std::string top = overlay.path.substr(0, overlay.path.find('/', 1));
    if (mount(nullptr, top.c_str(), nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return Why("private mounts under " + top);
    }
  }
  for (const Overlay& overlay : overlays) {
    std::string source = "/dev/null";
    if (overlay.pszText != nullptr) {
      std::string pathTemplate = testing::TempDir() + "sysver-overlay-XXXXXX";
      char* szPath = pathTemplate.data();
      const int fd = mkstemp(szPath);
      const std::size_t cch = std::strlen(overlay.pszText);
      if (fd < 0 || write(fd, overlay.pszText, cch) != static_cast<ssize_t>(cch)) {
        return Why("an overlay file");
      }
      close(fd);
      source = szPath;
    }
    const int iMounted = mount(source.c_str(), overlay.path.c_str(), nullptr, MS_BIND, nullptr);
    if (overlay.pszText != nullptr) {
      unlink(source.c_str());  // the mount keeps the file for as long as the child lives
    }
    if (iMounted != 0) {
      return Why("binding over " + overlay.path);
    }
  }
  return "";
}

TEST(LinuxQuery, FillsTheWholeBlockOrRefusesTheRequest) {
  Block aulBlock = Query();
  for (ULONG ulUnmatched : {QSV_MAX_PM_SESSIONS, QSV_MAX_VDM_SESSIONS, QSV_BOOT_DRIVE, QSV_MAX_WAIT}) {
    EXPECT_EQ(Slot(aulBlock, ulUnmatched), 0U) << "slot " << ulUnmatched;
  }

  // A range of one index lands at the buffer's start.
  ULONG ulPageSize = 0;
  ASSERT_EQ(DosQuerySysInfo(QSV_PAGE_SIZE, QSV_PAGE_SIZE, &ulPageSize, sizeof ulPageSize), 0U);
  EXPECT_EQ(ulPageSize, Slot(aulBlock, QSV_PAGE_SIZE));

  EXPECT_NE(DosQuerySysInfo(0, QSV_NUMPROCESSORS, aulBlock.data(), sizeof aulBlock), 0U);
  EXPECT_NE(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS + 1, aulBlock.data(), sizeof aulBlock), 0U);
  EXPECT_NE(DosQuerySysInfo(QSV_MAX_TEXT_SESSIONS, QSV_MAX_PATH_LENGTH, aulBlock.data(), sizeof aulBlock), 0U);
  EXPECT_NE(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_NUMPROCESSORS, aulBlock.data(), sizeof aulBlock - 1), 0U);
}

// A query of any range, from 1-1 to 26-26, fills that range alone, each
// slot as a whole query gives it: between the values of whole queries just
// before and just after, as the clocks move; available memory, which varies
// from one moment to the next, within 1/64 of them.
TEST(LinuxQuery, EveryRangeIsTheWholeQuerysSlots) {
  constexpr ULONG kUntouched = 0xA5A5A5A5U;
  for (ULONG ulFirst = QSV_MAX_PATH_LENGTH; ulFirst <= QSV_NUMPROCESSORS; ++ulFirst) {
    for (ULONG ulLast = ulFirst; ulLast <= QSV_NUMPROCESSORS; ++ulLast) {
      SCOPED_TRACE("slots " + std::to_string(ulFirst) + " to " + std::to_string(ulLast));
      const ULONG cSlots = ulLast - ulFirst + 1;
      std::array<ULONG, iQSV_MAX + 2> aulBuf = {};
      aulBuf.fill(kUntouched);
      const Block before = Query();
      ASSERT_EQ(DosQuerySysInfo(ulFirst, ulLast, &aulBuf[1], cSlots * static_cast<ULONG>(sizeof(ULONG))), 0U);
      const Block after = Query();
      for (ULONG i = 0; i < aulBuf.size(); ++i) {
        if (i == 0 || i > cSlots) {
          EXPECT_EQ(aulBuf[i], kUntouched) << "written beyond the range at " << i;
        }
      }
      for (ULONG ulSlot = ulFirst; ulSlot <= ulLast; ++ulSlot) {
        const ULONG ulLow = std::min(Slot(before, ulSlot), Slot(after, ulSlot));
        const ULONG ulHigh = std::max(Slot(before, ulSlot), Slot(after, ulSlot));
        const ULONG ulSlack = ulSlot == QSV_TOTAVAILMEM ? ulHigh / 64 : 0;
        const ULONG ulValue = aulBuf[1 + ulSlot - ulFirst];
        EXPECT_GE(ulValue, ulLow - std::min(ulLow, ulSlack)) << "slot " << ulSlot;
        EXPECT_LE(ulValue, ulHigh + std::min(kSaturated - ulHigh, ulSlack)) << "slot " << ulSlot;
      }
    }
  }
}

// Slots 2, 9, 18, 19 and 26 read files; each file replaced or hidden shows
// where the slot comes from, in which unit, and what it falls back to.
TEST(LinuxQuery, ReadsItsFilesAndFallsBack) {
  struct Case {
    const char* pszName;
    std::vector<Overlay> overlays;
    std::vector<std::pair<ULONG, ULONG>> slots;  // slot, expected value
  } const cases[] = {
      {"pty/max says 123",
       {{"/proc/sys/kernel/pty/max", "123\n"}, {"/proc/sys/kernel/pty/nr", "7\n"}},
       {{QSV_MAX_TEXT_SESSIONS, 123}}},
      {"pty/max hidden", {{"/proc/sys/kernel/pty/max", nullptr}}, {{QSV_MAX_TEXT_SESSIONS, 0}}},
      {"the round-robin slice is 42 ms", {{"/proc/sys/kernel/sched_rr_timeslice_ms", "42\n"}}, {{QSV_MAX_SLICE, 42}}},
      {"the round-robin slice hidden: the kernel's default",
       {{"/proc/sys/kernel/sched_rr_timeslice_ms", nullptr}},
       {{QSV_MAX_SLICE, 100}}},
      {"meminfo with a longer key before each",
       {{"/proc/meminfo",
         "MemTotal: 999 kB\nUnevictableX: 1 kB\nUnevictable: 7 kB\nMemAvailableX: 5 kB\nMemAvailable: 1000 kB\n"
         "SwapFreeX: 3 kB\nSwapFree: 24 kB\n"}},
       {{QSV_TOTRESMEM, 7 * 1024}, {QSV_TOTAVAILMEM, 1024 * 1024}}},
      {"meminfo beyond 32 bits",
       {{"/proc/meminfo", "Unevictable: 4194304 kB\nMemAvailable: 4194303 kB\nSwapFree: 1 kB\n"}},
       {{QSV_TOTRESMEM, kSaturated}, {QSV_TOTAVAILMEM, kSaturated}}},
      {"meminfo hidden", {{"/proc/meminfo", nullptr}}, {{QSV_TOTRESMEM, 0}, {QSV_TOTAVAILMEM, 0}}},
      {"the shared-memory limits hidden", {{"/proc/sys/kernel/shmmax", nullptr}}, {{QSV_MAXSHMEM, 0}}},
      {"one processor online", {{"/sys/devices/system/cpu/online", "0\n"}}, {{QSV_NUMPROCESSORS, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const ChildQuery query = QueryInChild([&](std::string&) { return MountOverlays(c.overlays); });
    REQUIRE_FIXTURE(query);
    for (const auto& [ulSlot, ulExpected] : c.slots) {
      EXPECT_EQ(Slot(query.block, ulSlot), ulExpected) << "slot " << ulSlot;
    }
  }
}

TEST(LinuxQuery, ReadsTheHostsOwnFiles) {
  const Block block = Query();
  EXPECT_EQ(Slot(block, QSV_MAX_TEXT_SESSIONS), std::stoul(ReadFile("/proc/sys/kernel/pty/max")));
  EXPECT_EQ(Slot(block, QSV_MAX_SLICE), std::stoul(ReadFile("/proc/sys/kernel/sched_rr_timeslice_ms")));
}

// The kernel tick, measured: the coarse clock moves in steps of one tick, so
// the smallest step seen while spinning on it is the tick, in nanoseconds.
// On a busy machine a time-sharing process may never stay on a processor
// across two ticks, so it spins under SCHED_FIFO where it may, and for a
// whole second: under an emulator it can go a few hundred milliseconds
// seeing only steps of several.
std::int64_t MeasuredTickNs() {
  const int iPolicy = sched_getscheduler(0);
  sched_param paramBefore = {};
  sched_getparam(0, &paramBefore);
  sched_param paramFifo = {};
  paramFifo.sched_priority = 1;
  const bool fFifo = sched_setscheduler(0, SCHED_FIFO, &paramFifo) == 0;
  std::int64_t llSmallest = 0;
  timespec tsLast = {};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &tsLast);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  while (std::chrono::steady_clock::now() < until) {
    timespec ts = {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const std::int64_t llStep = (std::int64_t{ts.tv_sec} - tsLast.tv_sec) * 1000000000 + (ts.tv_nsec - tsLast.tv_nsec);
    if (llStep > 0 && (llSmallest == 0 || llStep < llSmallest)) {
      llSmallest = llStep;
    }
    tsLast = ts;
  }
  if (fFifo) {
    sched_setscheduler(0, iPolicy, &paramBefore);
  }
  return llSmallest;
}

TEST(LinuxQuery, TimerIntervalIsTheTickInTenthsOfAMillisecond) {
  const std::int64_t llTickNs = MeasuredTickNs();
  ASSERT_GT(llTickNs, 0);
  const double dTenths = static_cast<double>(llTickNs) / 100000.0;
  EXPECT_NEAR(Slot(Query(), QSV_TIMER_INTERVAL), dTenths, dTenths * 0.05 + 0.5) << "tick " << llTickNs << " ns";
}

std::string UsePolicy(int iPolicy, int iPriority) {
  sched_param param = {};
  param.sched_priority = iPriority;
  if (sched_setscheduler(0, iPolicy, &param) != 0) {
    return Why("policy " + std::to_string(iPolicy));
  }
  return "";
}

// The slice the kernel reports for this process, in nanoseconds; 0 for none.
std::int64_t ReportedSliceNs() {
  timespec ts = {};
  return sched_rr_get_interval(0, &ts) == 0 ? std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec : 0;
}

// sched_setattr's argument as the kernel lays it out; Debian 12's C library
// has no wrapper for the call.
struct SchedulingAttributes {
  std::uint32_t cbSize;
  std::uint32_t uPolicy;
  std::uint64_t ullFlags;
  std::int32_t iNice;
  std::uint32_t uPriority;
  std::uint64_t ullRuntimeNs;
  std::uint64_t ullDeadlineNs;
  std::uint64_t ullPeriodNs;
};

// SCHED_OTHER or SCHED_BATCH with a slice the process asks for: the kernel
// takes it from the runtime since 6.12 (not for SCHED_IDLE), and reports it
// in whole ticks, none for a slice shorter than one.
std::string UseTimeSharingSlice(int iPolicy, std::uint64_t ullSliceNs) {
  SchedulingAttributes attributes = {};
  attributes.cbSize = sizeof attributes;
  attributes.uPolicy = static_cast<std::uint32_t>(iPolicy);
  attributes.ullRuntimeNs = ullSliceNs;
  if (syscall(SYS_sched_setattr, 0, &attributes, 0) != 0) {
    return errno == ENOSYS ? kEmulatorLimit + "has no sched_setattr" : Why("sched_setattr");
  }
  if (ReportedSliceNs() == 0) {
    return "the kernel reports no slice for a time-sharing process (it takes one asked for from Linux 6.12)";
  }
  return "";
}

// Slot 6 says whether the scheduler varies the priority, which it does for
// the time-sharing policies. Slot 8 is the slice the kernel reports for a
// time-sharing process, in milliseconds, read by the test just before and
// just after the query; one tick where no slice is reported, and for the
// real-time policies, whose round-robin slice is slot 9's.
TEST(LinuxQuery, DynamicPriorityAndSliceFollowThePolicy) {
  const std::int64_t llTickNs = MeasuredTickNs();
  ASSERT_GT(llTickNs, 0);
  constexpr std::uint64_t kMs = 1000000;
  struct Case {
    const char* pszName;
    int iPolicy;
    int iPriority;
    std::uint64_t ullSliceNs;  // 0: none asked for
    ULONG ulDynamic;
  } const cases[] = {
      {"SCHED_OTHER", SCHED_OTHER, 0, 0, 1}, {"SCHED_OTHER, a 100 ms slice asked for", SCHED_OTHER, 0, 100 * kMs, 1},
      {"SCHED_BATCH", SCHED_BATCH, 0, 0, 1}, {"SCHED_BATCH, a 30 ms slice asked for", SCHED_BATCH, 0, 30 * kMs, 1},
      {"SCHED_IDLE", SCHED_IDLE, 0, 0, 1},   {"SCHED_BATCH, reset on fork", SCHED_BATCH | SCHED_RESET_ON_FORK, 0, 0, 1},
      {"SCHED_FIFO", SCHED_FIFO, 1, 0, 0},   {"SCHED_RR", SCHED_RR, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const auto NoteSlice = [](std::string& note) { note += std::to_string(ReportedSliceNs()) + " "; };
    const ChildQuery query = QueryInChild(
        [&](std::string& note) {
          std::string why =
              c.ullSliceNs != 0 ? UseTimeSharingSlice(c.iPolicy, c.ullSliceNs) : UsePolicy(c.iPolicy, c.iPriority);
          NoteSlice(note);
          return why;
        },
        NoteSlice);
    REQUIRE_FIXTURE(query);
    EXPECT_EQ(Slot(query.block, QSV_DYN_PRI_VARIATION), c.ulDynamic);

    // Each reading in whole milliseconds, the nearest but never 0: the
    // tick's where the kernel reports none.
    std::vector<std::int64_t> readingsMs;
    std::istringstream notes(query.note);
    for (std::int64_t llSliceNs = 0; notes >> llSliceNs;) {
      const std::int64_t llNs = c.ulDynamic != 0 && llSliceNs != 0 ? llSliceNs : llTickNs;
      readingsMs.push_back(std::max<std::int64_t>(1, std::llround(static_cast<double>(llNs) / 1e6)));
    }
    ASSERT_EQ(readingsMs.size(), 2U) << query.note;
    const auto [itLow, itHigh] = std::minmax_element(readingsMs.begin(), readingsMs.end());
    const std::int64_t llSliceMs = Slot(query.block, QSV_MIN_SLICE);
    EXPECT_GE(llSliceMs, *itLow) << "the kernel's slice in ns before and after, or none: " << query.note;
    EXPECT_LE(llSliceMs, *itHigh) << "the kernel's slice in ns before and after, or none: " << query.note;
  }
}

std::string UseLimits(rlim_t rlimAs, rlim_t rlimData) {
  const rlimit limitAs = {rlimAs, RLIM_INFINITY};
  const rlimit limitData = {rlimData, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &limitAs) != 0 || setrlimit(RLIMIT_DATA, &limitData) != 0) {
    return Why("setrlimit");
  }
  rlimit limit = {};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != rlimAs) {
    return kEmulatorLimit + "keeps the address-space limit to itself";
  }
  return "";
}

TEST(LinuxQuery, PrivateMemoryIsTheLowerSoftLimitSaturated) {
  constexpr rlim_t kGiB = rlim_t{1} << 30;
  constexpr rlim_t kInfinity = RLIM_INFINITY;
  struct Case {
    rlim_t rlimAs;
    rlim_t rlimData;
    ULONG ulExpected;
  } const cases[] = {
      {kGiB, kInfinity, 1073741824U},     {kInfinity, 3 * kGiB, 3221225472U}, {2 * kGiB, 3 * kGiB, 2147483648U},
      {3 * kGiB, 2 * kGiB, 2147483648U},  {5 * kGiB, kInfinity, kSaturated},  {5 * kGiB, 6 * kGiB, kSaturated},
      {kInfinity, kInfinity, kSaturated}, {4 * kGiB, kInfinity, kSaturated},  {4 * kGiB - 1, kInfinity, 4294967295U},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rlimAs) + " and " + std::to_string(c.rlimData));
    const ChildQuery query = QueryInChild([&](std::string&) { return UseLimits(c.rlimAs, c.rlimData); });
    REQUIRE_FIXTURE(query);
    EXPECT_EQ(Slot(query.block, QSV_MAXPRMEM), c.ulExpected);
  }
}

std::string UseSharedMemoryLimits(const std::string& shmmax, const std::string& shmall) {
  if (unshare(CLONE_NEWIPC) != 0) {
    return Why("an IPC namespace");
  }
  for (const auto& [path, value] :
       {std::pair{"/proc/sys/kernel/shmmax", shmmax}, {"/proc/sys/kernel/shmall", shmall}}) {
    std::ofstream file(path);
    file << value << "\n";
    file.close();
    if (!file) {
      return Why(std::string("writing ") + path);
    }
  }
  return "";
}

// Slot 10 is the page size the C library answers, in bytes, and slot 21
// counts shmall in those pages: in children given the pages of the targets'
// kernels (gAnsweredPageSize), and for slot 21 an IPC namespace with chosen
// limits, where the lower of shmmax and shmall decides.
TEST(LinuxQuery, PagesAreTheCLibrarysAnswer) {
  constexpr std::uint64_t kPageSizes[] = {4096, 16384, 65536};
  for (const std::uint64_t ullPage : kPageSizes) {
    SCOPED_TRACE("pages of " + std::to_string(ullPage));
    const ChildQuery query = QueryInChild([&](std::string&) {
      gAnsweredPageSize = static_cast<long>(ullPage);
      return std::string();
    });
    EXPECT_EQ(Slot(query.block, QSV_PAGE_SIZE), ullPage);
  }
  struct Case {
    std::string shmmax;
    std::string shmall;  // in pages
    std::uint64_t ullPages;
    std::uint64_t ullExpected;  // bytes, when not ullPages pages
  } const cases[] = {
      {"1048576", "1000000", 0, 1048576},              // shmmax the lower
      {"3221225472", "1", 1, 0},                       // one page
      {"1099511627776", "1000", 1000, 0},              // shmall the lower
      {"1099511627776", "1073741824", 0, kSaturated},  // both past 4 GiB
      {"4294967296", "1073741824", 0, kSaturated},     // shmmax at 4 GiB
      {"4294967295", "1073741824", 0, 4294967295U},    // shmmax just below
  };
  for (const std::uint64_t ullPage : kPageSizes) {
    for (const Case& c : cases) {
      SCOPED_TRACE("pages of " + std::to_string(ullPage) + ", shmmax " + c.shmmax + ", shmall " + c.shmall);
      const ChildQuery query = QueryInChild([&](std::string&) {
        gAnsweredPageSize = static_cast<long>(ullPage);
        return UseSharedMemoryLimits(c.shmmax, c.shmall);
      });
      REQUIRE_FIXTURE(query);
      EXPECT_EQ(Slot(query.block, QSV_MAXSHMEM), c.ullPages != 0 ? c.ullPages * ullPage : c.ullExpected);
    }
  }
}

TEST(LinuxQuery, ClocksAgreeWithTheWallClockAndTheUptime) {
  const double dUptimeBefore = std::stod(ReadFile("/proc/uptime"));
  const auto nowBefore = std::chrono::system_clock::now();
  const Block block = Query();
  const auto nowAfter = std::chrono::system_clock::now();
  const double dUptimeAfter = std::stod(ReadFile("/proc/uptime"));

  const auto Ms = [](std::chrono::system_clock::time_point t) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
  };
  const double dNowMs =
      static_cast<double>((std::uint64_t{Slot(block, QSV_TIME_HIGH)} << 32) | Slot(block, QSV_TIME_LOW));
  EXPECT_GE(dNowMs, Ms(nowBefore) - 1);
  EXPECT_LE(dNowMs, Ms(nowAfter) + 1);

  // /proc/uptime counts in hundredths of a second; slot 14 wraps at 2^32 ms.
  const double dWrap = 4294967296.0;
  const double dBootMs = static_cast<double>(Slot(block, QSV_MS_COUNT));
  EXPECT_GE(dBootMs, std::fmod(dUptimeBefore * 1000, dWrap) - 20);
  EXPECT_LE(dBootMs, std::fmod(dUptimeAfter * 1000, dWrap) + 20);
}

// Makes this process the leader of a new session, without a controlling
// terminal, and opens a pseudo-terminal's master.
std::string NewSessionWithPseudoTerminal(int* pfdMaster, std::string* pSlaveName) {
  if (setsid() < 0) {
    return Why("setsid");
  }
  *pfdMaster = posix_openpt(O_RDWR | O_NOCTTY);
  if (*pfdMaster < 0 || grantpt(*pfdMaster) != 0 || unlockpt(*pfdMaster) != 0) {
    return Why("a pseudo-terminal");
  }
  *pSlaveName = ptsname(*pfdMaster);
  return "";
}

// A process that runs prepare, tells its parent it is ready, and then waits
// until the parent has exited; its pid, or -1.
pid_t StartHelper(const std::function<BOOL()>& prepare) {
  int afdHold[2];
  int afdReady[2];
  if (pipe(afdHold) != 0 || pipe(afdReady) != 0) {
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(afdHold[1]);
    close(afdReady[0]);
    const char chReady = prepare() ? 'y' : 'n';
    if (write(afdReady[1], &chReady, 1) != 1) {
      _exit(1);
    }
    close(afdReady[1]);
    char ch = 0;
    while (read(afdHold[0], &ch, 1) > 0) {
    }
    _exit(0);
  }
  close(afdHold[0]);  // the write end stays open here until this process exits
  close(afdReady[1]);
  char chReady = 'n';
  const BOOL fReady = read(afdReady[0], &chReady, 1) == 1 && chReady == 'y';
  close(afdReady[0]);
  return fReady ? pid : -1;
}

void PointStandardStreamsAt(int fdIn, int fdOut, int fdErr) {
  dup2(fdIn, STDIN_FILENO);
  dup2(fdOut, STDOUT_FILENO);
  dup2(fdErr, STDERR_FILENO);
}

// Slots 24 and 25 in a child that leads a new session whose controlling
// terminal is a pseudo-terminal's slave, with a foreground job in a process
// group of its own: the session and that group differ, and both are known.
// /dev/tty always names the controlling terminal, so only with /dev/tty
// hidden does a terminal on stderr show that stderr itself was asked; the
// cases that hide it need a mount namespace, and come last.
TEST(LinuxQuery, ForegroundIsTheControllingTerminals) {
  struct Case {
    const char* pszName;
    int iSlaveOn;  // the standard descriptor that holds the slave, or -1 for none
    bool fHideDevTty;
  } const cases[] = {
      {"the terminal on stdin", STDIN_FILENO, false},
      {"the terminal on stderr only", STDERR_FILENO, false},
      {"every stream redirected: through /dev/tty", -1, false},
      {"the terminal on stderr only, /dev/tty hidden", STDERR_FILENO, true},
      {"every stream redirected, /dev/tty hidden: no terminal", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const ChildQuery query = QueryInChild([&](std::string& note) -> std::string {
      int fdMaster = -1;
      std::string slave;
      if (std::string why = NewSessionWithPseudoTerminal(&fdMaster, &slave); !why.empty()) {
        return why;
      }
      const int fdSlave = open(slave.c_str(), O_RDWR);  // a session leader's first terminal becomes its own
      if (fdSlave < 0) {
        return Why("the terminal's slave");
      }
      if (const pid_t pidSession = tcgetsid(fdSlave); pidSession != getpid()) {
        // tcgetpgrp agreeing while tcgetsid does not is the emulator's doing.
        return tcgetpgrp(fdSlave) == getpid() ? kEmulatorLimit + "answers tcgetsid wrongly"
                                              : Why("a controlling terminal");
      }
      const pid_t pidForeground = StartHelper([] { return setpgid(0, 0) == 0; });
      if (pidForeground < 0 || tcsetpgrp(fdSlave, pidForeground) != 0) {
        return Why("a foreground job");
      }
      const int fdNull = open("/dev/null", O_RDWR);
      PointStandardStreamsAt(c.iSlaveOn == STDIN_FILENO ? fdSlave : fdNull, fdNull,
                             c.iSlaveOn == STDERR_FILENO ? fdSlave : fdNull);
      close(fdSlave);
      if (c.fHideDevTty) {
        if (std::string why = MountOverlays({{"/dev/tty", nullptr}}); !why.empty()) {
          return why;
        }
      }
      note = c.iSlaveOn < 0 && c.fHideDevTty ? "0 0" : std::to_string(getpid()) + " " + std::to_string(pidForeground);
      return "";
    });
    REQUIRE_FIXTURE(query);
    const std::string found = std::to_string(Slot(query.block, QSV_FOREGROUND_FS_SESSION)) + " " +
                              std::to_string(Slot(query.block, QSV_FOREGROUND_PROCESS));
    EXPECT_EQ(found, query.note) << "session and foreground group";
  }
}

// A pseudo-terminal's master answers for its slave's session; without a
// controlling terminal of its own the process has no foreground to report.
TEST(LinuxQuery, AnotherSessionsTerminalIsNotOurs) {
  const ChildQuery query = QueryInChild([](std::string&) -> std::string {
    int fdMaster = -1;
    std::string slave;
    if (std::string why = NewSessionWithPseudoTerminal(&fdMaster, &slave); !why.empty()) {
      return why;
    }
    const pid_t pidOther = StartHelper([&] { return setsid() >= 0 && open(slave.c_str(), O_RDWR) >= 0; });
    if (pidOther < 0) {
      return Why("another session on the slave");
    }
    if (const pid_t pidSession = tcgetsid(fdMaster); pidSession != pidOther) {
      return tcgetpgrp(fdMaster) == pidOther ? kEmulatorLimit + "answers tcgetsid wrongly"
                                             : Why("the other session's terminal");
    }
    const int fdNull = open("/dev/null", O_RDWR);
    PointStandardStreamsAt(fdMaster, fdNull, fdNull);
    return "";
  });
  REQUIRE_FIXTURE(query);
  EXPECT_EQ(Slot(query.block, QSV_FOREGROUND_FS_SESSION), 0U);
  EXPECT_EQ(Slot(query.block, QSV_FOREGROUND_PROCESS), 0U);
}

}  // namespace
