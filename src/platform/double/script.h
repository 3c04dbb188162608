// What the double does with SYSVER_SCRIPT before the utility runs.
#pragma once

// Reads SYSVER_SCRIPT, and the report file it names, once: every query of
// the run plays what was read now. Ends the process with status 125 and one
// line on stderr when it is not a script the double can play.
void ReadScriptOnce();
