// Starts a command N times, one after another, and prints the median wall
// time of a whole run (spawn to reaped) in microseconds. Its output streams go
// to /dev/null, so that only the start and the run are timed.
//
// With a second command after "--", the two run in pairs, in turns which
// goes first, and it prints both medians and the median of the pairs'
// ratios: a load that comes and goes then weighs on both alike.
//
// Usage: spawn_median N COMMAND [ARG...] [-- BASELINE [ARG...]]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

posix_spawn_file_actions_t actions;

// One whole run of the command at argv, in microseconds; the timer ends
// with status 1 when the command cannot be started.
double TimeOneRun(char* argv[]) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "spawn_median: cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int iStatus = 0;
  waitpid(pid, &iStatus, 0);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: spawn_median N COMMAND [ARG...] [-- BASELINE [ARG...]]\n");
    return 2;
  }
  const long cRuns = std::strtol(argv[1], nullptr, 10);
  if (cRuns < 1) {
    std::fprintf(stderr, "spawn_median: N must be a positive number\n");
    return 2;
  }
  // The command's argv ends where the baseline's begins.
  char** argvBaseline = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
      argv[i] = nullptr;
      argvBaseline = argv + i + 1;
      break;
    }
  }

  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<double> microseconds;
  std::vector<double> baseline;
  std::vector<double> ratios;
  for (long i = 0; i < cRuns; ++i) {
    if (argvBaseline == nullptr) {
      microseconds.push_back(TimeOneRun(argv + 2));
      continue;
    }
    const bool fBaselineFirst = i % 2 == 1;
    const double usFirst = TimeOneRun(fBaselineFirst ? argvBaseline : argv + 2);
    const double usSecond = TimeOneRun(fBaselineFirst ? argv + 2 : argvBaseline);
    microseconds.push_back(fBaselineFirst ? usSecond : usFirst);
    baseline.push_back(fBaselineFirst ? usFirst : usSecond);
    ratios.push_back(microseconds.back() / baseline.back());
  }
  posix_spawn_file_actions_destroy(&actions);
  if (argvBaseline == nullptr) {
    std::printf("%.0f\n", Median(microseconds));
  } else {
    std::printf("%.0f %.0f %.3f\n", Median(microseconds), Median(baseline), Median(ratios));
  }
  return 0;
}
