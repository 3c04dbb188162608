// A Windows process: a write to a closed pipe simply fails, and the exit
// status carries all 32 bits, so a script reads -1, 0 and 2040 as they are.

#include "platform/host_process.h"

void PrepareHostProcess() {}

int HostExitStatus(int iResult) { return iResult; }
