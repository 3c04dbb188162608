// The run driver: arguments, required version, comparison and result.
#pragma once

#include "types.h"

// The whole run for argc and argv; returns 0, -1 or the running version code.
int RunSysver(int argc, char* argv[]);

// Reads a decimal argument: white space, one sign, digits, wrapping modulo 2^32.
// Every text yields a number; one with no digits reads as 0.
ULONG ReadVersionNumber(PSZ pszText);
