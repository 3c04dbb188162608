// Starts a command N times, one after another, and prints the median wall
// time of a whole run (spawn to reaped) in microseconds. Its output streams go
// to /dev/null, so that only the start and the run are timed.
//
// Usage: spawn_median N COMMAND [ARG...]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: spawn_median N COMMAND [ARG...]\n");
    return 2;
  }
  const long cRuns = std::strtol(argv[1], nullptr, 10);
  if (cRuns < 1) {
    std::fprintf(stderr, "spawn_median: N must be a positive number\n");
    return 2;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<double> microseconds;
  microseconds.reserve(static_cast<std::size_t>(cRuns));
  for (long i = 0; i < cRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
      std::fprintf(stderr, "spawn_median: cannot start %s\n", argv[2]);
      return 1;
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    const auto end = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  posix_spawn_file_actions_destroy(&actions);

  std::nth_element(microseconds.begin(), microseconds.begin() + cRuns / 2, microseconds.end());
  std::printf("%.0f\n", microseconds[static_cast<std::size_t>(cRuns / 2)]);
  return 0;
}
