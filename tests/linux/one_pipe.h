// Runs programs at the same time with their stderr, or their stdout, all in
// one pipe, as a parallel job or xargs -P runs them, and reports what came
// through it.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

struct OnePipeResult {
  std::string carried;        // every byte the pipe carried, in the order it carried them
  std::vector<int> aiStatus;  // each request's exit status, or -1 if a signal ended it
};

// Starts every request before it waits for any, with the stream fdShared
// (STDOUT_FILENO or STDERR_FILENO) in the pipe; the other goes to /dev/null.
OnePipeResult RunIntoOnePipe(const std::vector<ProcessRequest>& requests, int fdShared);

// Whether the programs run under an emulator (qemu-user, for a foreign
// target), where a program's two writes lie much further apart than on the
// machine itself, so that a line written in two pieces tears far more often.
bool ProgramsRunUnderAnEmulator();
