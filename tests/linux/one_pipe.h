// Runs programs at the same time with their stderr all in one pipe, as a
// parallel job or xargs -P runs them, and reports what came through it.
#pragma once

#include <string>
#include <vector>

#include "process.h"

struct OnePipeResult {
  std::string err;            // every byte the pipe carried, in the order it carried them
  std::vector<int> aiStatus;  // each request's exit status, or -1 if a signal ended it
};

// Starts every request before it waits for any; stdout goes to /dev/null.
OnePipeResult RunIntoOnePipe(const std::vector<ProcessRequest>& requests);
