/*
 * Points the stdout and stderr descriptors at scratch files while a callback runs, then restores
 * them and returns the files' contents.
 */
#include "capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string ReadWhole(std::FILE* file) {
  std::string text;
  // Writing through the duplicated descriptor moved the shared file offset to the end.
  std::fseek(file, 0, SEEK_SET);
  char buf[4096];
  for (std::size_t cb; (cb = std::fread(buf, 1, sizeof buf, file)) > 0;) {
    text.append(buf, cb);
  }
  return text;
}

}  // namespace

CapturedOutput CaptureOutput(const std::function<void()>& run) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::FILE* outFile = NewScratchFile();
  std::FILE* errFile = NewScratchFile();
  const int fdSavedOut = dup(STDOUT_FILENO);
  const int fdSavedErr = dup(STDERR_FILENO);
  dup2(fileno(outFile), STDOUT_FILENO);
  dup2(fileno(errFile), STDERR_FILENO);

  run();

  // Flush before restoring, or bytes still buffered would reach the original streams instead.
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(fdSavedOut, STDOUT_FILENO);
  dup2(fdSavedErr, STDERR_FILENO);
  close(fdSavedOut);
  close(fdSavedErr);
  CapturedOutput output = {ReadWhole(outFile), ReadWhole(errFile)};
  std::fclose(outFile);
  std::fclose(errFile);
  return output;
}
