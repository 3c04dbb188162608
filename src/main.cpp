/*
 * Runs RunSysver and passes its result through HostExitStatus.
 */
#include "driver.h"
#include "platform/host_process.h"

int main(int argc, char* argv[]) {
  PrepareHostProcess();
  return HostExitStatus(RunSysver(argc, argv));
}
