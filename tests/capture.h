// Runs a piece of the utility in this process with stdout and stderr sent to
// files, and hands back every byte written to each. The files take the
// streams' bytes as they are, on Windows too: no "\n" becomes "\r\n".
#pragma once

#include <cstdio>
#include <functional>
#include <string>

struct CapturedOutput {
  std::string out;
  std::string err;
};

CapturedOutput CaptureOutput(const std::function<void()>& run);

// A file for the test's own use, removed when it is closed. Not tmpfile() on
// Windows, which makes its files in the drive's root, where names made by
// processes running side by side collide.
std::FILE* NewScratchFile();
