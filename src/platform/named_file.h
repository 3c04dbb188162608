// The seam to the host's files, for the double's layer: a file that a user
// names, read whole, once. Each host's folder beside this file implements it.
#pragma once

#include <cstddef>

#include "types.h"

struct FileReading {
  BOOL fRead;
  std::size_t cbRead;
  PSZ pszProblem;  // when not read: what stands in the way, as a phrase
  PSZ pszReason;   // the system's own words after it, or nullptr
};

// Reads up to cbBuf bytes of the file at pszPath into pchBuf, to its end or
// until the buffer is full: a file, or a pipe that another process writes,
// to the writer's end. Never waits for a writer that is not there, nor for
// one that can only be this process.
FileReading ReadNamedFile(PSZ pszPath, char* pchBuf, std::size_t cbBuf);
