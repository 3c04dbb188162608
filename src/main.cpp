#include <csignal>

#include "driver.h"

int main(int argc, char* argv[]) {
  // A reader that has gone away must not end the run: unwritable output never
  // changes the status a script sees.
  std::signal(SIGPIPE, SIG_IGN);
  return HostExitStatus(RunSysver(argc, argv));
}
