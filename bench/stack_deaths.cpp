// Starts a command N times, one after another, each with a stack limit of
// KIB kibibytes, and prints how many of the runs a signal ended. Its output
// streams go to /dev/null. The count is the measure: nothing is timed.
// With -i PROGRAM, PROGRAM runs instead, given the command's argv (its
// argv[0] included) and environment, which take the same room on the stack.
//
// Usage: stack_deaths [-i PROGRAM] N KIB COMMAND [ARG...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
  const char* pszInstead = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "-i") == 0) {
    pszInstead = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: stack_deaths [-i PROGRAM] N KIB COMMAND [ARG...]\n");
    return 2;
  }
  const long cRuns = std::strtol(argv[1], nullptr, 10);
  const long cKib = std::strtol(argv[2], nullptr, 10);
  if (cRuns < 1 || cKib < 1) {
    std::fprintf(stderr, "stack_deaths: N and KIB must be positive numbers\n");
    return 2;
  }
  const char* pszProgram = pszInstead != nullptr ? pszInstead : argv[3];
  long cDeaths = 0;
  for (long i = 0; i < cRuns; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int fdNull = open("/dev/null", O_RDWR);
      dup2(fdNull, STDIN_FILENO);
      dup2(fdNull, STDOUT_FILENO);
      dup2(fdNull, STDERR_FILENO);
      const rlim_t cbLimit = static_cast<rlim_t>(cKib) * 1024;
      const rlimit limit = {cbLimit, cbLimit};
      setrlimit(RLIMIT_STACK, &limit);
      execvp(pszProgram, argv + 3);
      _exit(127);
    }
    int iStatus = 0;
    if (pid < 0 || waitpid(pid, &iStatus, 0) != pid) {
      std::fprintf(stderr, "stack_deaths: cannot run %s\n", pszProgram);
      return 1;
    }
    if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 127) {
      std::fprintf(stderr, "stack_deaths: cannot start %s\n", pszProgram);
      return 1;
    }
    cDeaths += WIFSIGNALED(iStatus) ? 1 : 0;
  }
  std::printf("%ld\n", cDeaths);
  return 0;
}
