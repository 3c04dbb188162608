// Runs a program as a child process with each of its output streams sent
// where a test asks, and reports every byte and how it ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class Sink {
  kCapture,   // a file the test reads afterwards
  kAppend,    // the same, opened for appending, as >> opens it
  kDevFull,   // /dev/full: every write fails with ENOSPC
  kClosed,    // no descriptor at all
  kGonePipe,  // a pipe whose reader has already exited
  kOutFile,   // stderr only: the same open file as stdout, as 2>&1 makes it
};

struct ProcessResult {
  std::string out;
  std::string err;
  bool fExited;  // ended by exit, not by a signal
  int iStatus;   // the exit status, or the signal's number
};

struct ProcessRequest {
  std::string path;
  std::vector<std::string> argv;    // argv[0] included
  const char* pszScript = nullptr;  // SYSVER_SCRIPT; nullptr leaves it unset
  Sink out = Sink::kCapture;
  Sink err = Sink::kCapture;
  unsigned long cbStackLimit = 0;  // the child's stack limit in bytes; 0 leaves it as it is
  long long cbFileSizeLimit = -1;  // the child's file-size limit in bytes; -1 leaves it as it is
  // The child's whole environment as NAME=VALUE entries, SYSVER_SCRIPT
  // added as pszScript says; unset, it has the test's own (Linux).
  std::optional<std::vector<std::string>> environment = std::nullopt;
  // The child's stack starts where it would without address randomization,
  // at the same place in every run (Linux).
  bool fFixedStackStart = false;
};

ProcessResult RunProcess(const ProcessRequest& request);
