#include "driver.h"
#include "platform/host_process.h"

// The double (build/double/sysver) is this main on the double's layer, and
// before it runs, the double's start-up (platform/double/start.cpp) has read
// its script, or refused it.
int main(int argc, char* argv[]) {
  PrepareHostProcess();
  return HostExitStatus(RunSysver(argc, argv));
}
