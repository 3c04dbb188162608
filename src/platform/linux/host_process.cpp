// A Linux process: a write to a pipe without a reader raises SIGPIPE, and one
// past the file-size limit (RLIMIT_FSIZE) SIGXFSZ, either of which would end
// the run with a status of its own; and the exit status has 8 bits.

#include "platform/host_process.h"

#include <signal.h>

// Blocked, each stays pending, harmless, while its write fails instead
// (EPIPE, EFBIG), and a failed write changes nothing. Both in one system
// call: the gate's whole run is a handful.
void PrepareHostProcess() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGXFSZ);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
}

// 0 stays "not above" and -1 becomes 255, "failed". A version code keeps its
// low byte, unless that byte would read as one of those two: then 254.
int HostExitStatus(int iResult) {
  if (iResult == 0) {
    return 0;
  }
  if (iResult == -1) {
    return 255;
  }
  const int iLowByte = static_cast<int>(static_cast<unsigned>(iResult) & 0xFFU);
  return iLowByte == 0 || iLowByte == 255 ? 254 : iLowByte;
}
