// A named file on Windows, through the C runtime: a batch file names a file
// that sysver's report was recorded into; Windows has no FIFO that opening
// would wait on.

#include "platform/named_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

FileReading ReadNamedFile(PSZ pszPath, char* pchBuf, std::size_t cbBuf) {
  std::FILE* pFile = std::fopen(pszPath, "rb");
  if (pFile == nullptr) {
    return {FALSE, 0, "cannot read it: ", std::strerror(errno)};
  }
  const std::size_t cb = std::fread(pchBuf, 1, cbBuf, pFile);
  const BOOL fFailed = std::ferror(pFile) != 0;
  const int iError = errno;
  std::fclose(pFile);
  if (fFailed) {
    return {FALSE, 0, "cannot read it: ", std::strerror(iError)};
  }
  return {TRUE, cb, nullptr, nullptr};
}
