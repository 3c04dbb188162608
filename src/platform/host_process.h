// What the host's process model asks of sysver around its run. Each host's
// folder beside this file implements it; the build links the one for its host.
#pragma once

// Makes the process ready for the run: output that cannot be written must
// neither end it nor change its status.
void PrepareHostProcess();

// The run's result as the exit status this host can carry.
int HostExitStatus(int iResult);
