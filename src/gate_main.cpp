#include "gate.h"
#include "platform/host_process.h"

// Its statuses, 0 to 2, reach a script alike on every host.
int main(int argc, char* argv[]) {
  PrepareHostProcess();
  return RunGate(argc, argv);
}
