#include "child_process.h"

#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "capture.h"
#include "host_text.h"
#include "in_process.h"
#include "one_pipe.h"

namespace {

// A file of the test's own, already unlinked: in the folder ctest gives the
// run (TEST_TMPDIR, in the build tree), where no other build's suite or
// user's files take its name; in /tmp only outside ctest, as for a fuzzer.
int NewScratchDescriptor() {
  const char* pszFolder = std::getenv("TEST_TMPDIR");
  std::string path = pszFolder != nullptr && *pszFolder != '\0' ? pszFolder : "/tmp/";
  if (path.back() != '/') {
    path += '/';
  }
  path += "sysver-test-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd >= 0) {
    unlink(path.c_str());
  }
  return fd;
}

// The descriptor the child gets for a sink, opened in the parent; -1 for
// a closed one.
int OpenSink(Sink sink) {
  switch (sink) {
    case Sink::kCapture:
      return NewScratchDescriptor();
    case Sink::kAppend: {
      const int fd = NewScratchDescriptor();
      fcntl(fd, F_SETFL, O_APPEND);
      return fd;
    }
    case Sink::kDevFull:
      return open("/dev/full", O_WRONLY);
    case Sink::kClosed:
    case Sink::kOutFile:
      return -1;
    case Sink::kGonePipe: {
      int afd[2];
      if (pipe(afd) != 0) {
        std::abort();
      }
      close(afd[0]);
      return afd[1];
    }
  }
  return -1;
}

std::string ReadBack(Sink sink, int fd) {
  std::string text;
  if (sink != Sink::kCapture && sink != Sink::kAppend) {
    return text;
  }
  lseek(fd, 0, SEEK_SET);
  char buf[65536];
  for (ssize_t cb; (cb = read(fd, buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(cb));
  }
  return text;
}

struct CommandLine {
  std::string path;
  std::vector<std::string> args;
};

// What is executed: the program itself, or its emulator told the program and
// the argv[0] to hand it (qemu-user's -0).
CommandLine CommandLineOf(const ProcessRequest& request) {
  const std::vector<std::string> emulator = SYSVER_EMULATOR;
  if (emulator.empty()) {
    return {request.path, request.argv};
  }
  std::vector<std::string> args = emulator;
  if (!request.argv.empty()) {
    args.insert(args.end(), {"-0", request.argv[0]});
  }
  args.push_back(request.path);
  if (!request.argv.empty()) {
    args.insert(args.end(), request.argv.begin() + 1, request.argv.end());
  }
  return {emulator[0], args};
}

void PlaceInChild(int fd, int fdTarget) {
  if (fd < 0) {
    close(fdTarget);
  } else {
    dup2(fd, fdTarget);
    close(fd);
  }
}

// A run that outlives this is hung: SIGALRM ends it, and the test that
// started it fails, where the suite would otherwise wait for ever.
constexpr unsigned kSecondsToLive = 60;

// In the child, its streams in place: the request's environment and limits,
// then the program. argv is made before the fork.
[[noreturn]] void ExecuteInChild(const ProcessRequest& request, const CommandLine& command, char* const argv[]) {
  if (request.environment) {
    clearenv();
    for (const std::string& entry : *request.environment) {
      const std::size_t ichEquals = entry.find('=');
      setenv(entry.substr(0, ichEquals).c_str(), entry.substr(ichEquals + 1).c_str(), 1);
    }
  }
  UseScript(request.pszScript);
  if (request.fFixedStackStart) {
    // 0xffffffff asks for the persona without changing it.
    const int iPersona = personality(0xffffffff);
    if (iPersona == -1 || personality(static_cast<unsigned long>(iPersona) | ADDR_NO_RANDOMIZE) == -1) {
      _exit(127);
    }
  }
  if (request.cbStackLimit != 0) {
    const rlimit limit = {request.cbStackLimit, request.cbStackLimit};
    setrlimit(RLIMIT_STACK, &limit);
  }
  if (request.cbFileSizeLimit >= 0) {
    const auto cbLimit = static_cast<rlim_t>(request.cbFileSizeLimit);
    const rlimit limit = {cbLimit, cbLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  alarm(kSecondsToLive);
  execv(command.path.c_str(), argv);
  _exit(127);
}

}  // namespace

void UseScript(const char* pszScript) {
  if (pszScript == nullptr) {
    unsetenv("SYSVER_SCRIPT");
  } else {
    setenv("SYSVER_SCRIPT", pszScript, 1);
  }
}

std::string HostText(const std::string& text) { return text; }

std::FILE* NewScratchFile() {
  const int fd = NewScratchDescriptor();
  return fd >= 0 ? fdopen(fd, "w+b") : nullptr;
}

bool ProgramsRunUnderAnEmulator() {
  const std::vector<std::string> emulator = SYSVER_EMULATOR;
  return !emulator.empty();
}

OnePipeResult RunIntoOnePipe(const std::vector<ProcessRequest>& requests, int fdShared) {
  int afd[2];
  if (pipe(afd) != 0) {
    std::abort();
  }
  std::vector<CommandLine> commands;
  std::vector<std::vector<char*>> argvs;
  commands.reserve(requests.size());
  argvs.reserve(requests.size());
  for (const ProcessRequest& request : requests) {
    commands.push_back(CommandLineOf(request));
    argvs.push_back(ArgvOf(commands.back().args));
  }
  std::fflush(nullptr);
  std::vector<pid_t> pids;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(afd[0]);
      const int fdNull = open("/dev/null", O_RDWR);
      dup2(fdNull, STDIN_FILENO);
      dup2(fdNull, fdShared == STDOUT_FILENO ? STDERR_FILENO : STDOUT_FILENO);
      close(fdNull);
      dup2(afd[1], fdShared);
      close(afd[1]);
      ExecuteInChild(requests[i], commands[i], argvs[i].data());
    }
    pids.push_back(pid);
  }
  close(afd[1]);
  OnePipeResult result;
  char buf[65536];
  for (ssize_t cb; (cb = read(afd[0], buf, sizeof buf)) > 0;) {
    result.carried.append(buf, static_cast<std::size_t>(cb));
  }
  close(afd[0]);
  for (const pid_t pid : pids) {
    int iWait = 0;
    waitpid(pid, &iWait, 0);
    result.aiStatus.push_back(WIFEXITED(iWait) ? WEXITSTATUS(iWait) : -1);
  }
  return result;
}

ProcessResult RunProcess(const ProcessRequest& request) {
  const int fdOut = OpenSink(request.out);
  const int fdErr = OpenSink(request.err);
  CommandLine command = CommandLineOf(request);
  std::vector<char*> argv = ArgvOf(command.args);

  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fdNull = open("/dev/null", O_RDONLY);
    dup2(fdNull, STDIN_FILENO);
    close(fdNull);
    PlaceInChild(fdOut, STDOUT_FILENO);
    if (request.err == Sink::kOutFile) {
      dup2(STDOUT_FILENO, STDERR_FILENO);
    } else {
      PlaceInChild(fdErr, STDERR_FILENO);
    }
    ExecuteInChild(request, command, argv.data());
  }

  int iWait = 0;
  waitpid(pid, &iWait, 0);
  ProcessResult result = {ReadBack(request.out, fdOut), ReadBack(request.err, fdErr), WIFEXITED(iWait),
                          WIFEXITED(iWait) ? WEXITSTATUS(iWait) : WTERMSIG(iWait)};
  if (fdOut >= 0) {
    close(fdOut);
  }
  if (fdErr >= 0) {
    close(fdErr);
  }
  return result;
}
