// A named file on Linux: a regular file, or a pipe such as a shell's <(...)
// or a FIFO, read to its writer's end. Opening a FIFO for reading would wait
// for a writer that may never come, so it is opened without waiting: with no
// writer it reads as empty. A terminal or another device waits for input of
// its own, and is refused unread.

#include "platform/named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FileReading CannotRead(int iError) { return {FALSE, 0, "cannot read it: ", std::strerror(iError)}; }

// Whether fd, the pipe just opened, is one this process writes to on its
// standard streams (/dev/stdout into a pipe, say): its end would never come.
BOOL IsOwnPipe(int fd, const struct stat& opened) {
  for (int fdStandard = 0; fdStandard <= 2; ++fdStandard) {
    struct stat standard = {};
    const int iMode = fcntl(fdStandard, F_GETFL);
    if (fdStandard != fd && iMode >= 0 && (iMode & O_ACCMODE) != O_RDONLY && fstat(fdStandard, &standard) == 0 &&
        standard.st_dev == opened.st_dev && standard.st_ino == opened.st_ino) {
      return TRUE;
    }
  }
  return FALSE;
}

FileReading ReadToTheEnd(int fd, char* pchBuf, std::size_t cbBuf) {
  FileReading reading = {TRUE, 0, nullptr, nullptr};
  while (reading.cbRead < cbBuf) {
    const ssize_t cb = read(fd, pchBuf + reading.cbRead, cbBuf - reading.cbRead);
    if (cb < 0 && errno == EINTR) {
      continue;
    }
    if (cb < 0) {
      return CannotRead(errno);
    }
    if (cb == 0) {
      break;
    }
    reading.cbRead += static_cast<std::size_t>(cb);
  }
  return reading;
}

FileReading ReadOpenFile(int fd, char* pchBuf, std::size_t cbBuf) {
  struct stat opened = {};
  if (fstat(fd, &opened) != 0) {
    return CannotRead(errno);
  }
  if (S_ISFIFO(opened.st_mode) && IsOwnPipe(fd, opened)) {
    return {FALSE, 0, "a pipe that this run writes to itself, which never ends", nullptr};
  }
  if (!S_ISREG(opened.st_mode) && !S_ISFIFO(opened.st_mode) && !S_ISDIR(opened.st_mode)) {
    return {FALSE, 0, "neither a file nor a pipe, as a recorded report is", nullptr};
  }
  // From here a pipe's read waits for its writer's data, up to its end.
  const int iFlags = fcntl(fd, F_GETFL);
  if (iFlags < 0 || fcntl(fd, F_SETFL, iFlags & ~O_NONBLOCK) != 0) {
    return CannotRead(errno);
  }
  return ReadToTheEnd(fd, pchBuf, cbBuf);
}

}  // namespace

FileReading ReadNamedFile(PSZ pszPath, char* pchBuf, std::size_t cbBuf) {
  const int fd = open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return CannotRead(errno);
  }
  const FileReading reading = ReadOpenFile(fd, pchBuf, cbBuf);
  close(fd);
  return reading;
}
