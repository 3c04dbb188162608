#include "gate.h"
#include "platform/host_process.h"

// Its statuses, 0 to 2, reach a script alike on every host. The double
// (build/double/sysver-test) is this main on the double's layer, and before
// it runs, the double's start-up (platform/double/start.cpp) has read its
// script, or refused it.
int main(int argc, char* argv[]) {
  PrepareHostProcess();
  return RunGate(argc, argv);
}
