// What the double does with SYSVER_SCRIPT before the utility runs.
#pragma once

// Ends the process with status 125 and one line on stderr when SYSVER_SCRIPT
// is not a script the double can play; returns otherwise.
void RefuseBadScript();
