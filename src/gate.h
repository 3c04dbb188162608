// sysver-test, a gate on the running version: "sysver-test OPERATOR VERSION"
// holds when the running version stands in that relation to VERSION.
#pragma once

// Its exit statuses, as test(1) and grep(1) give them.
constexpr int iGATE_TRUE = 0;
constexpr int iGATE_FALSE = 1;
constexpr int iGATE_CANNOT_TELL = 2;     // after one line on stderr that says why
constexpr int iGATE_OPTION_PRINTED = 0;  // an option's text (--help, --version, --facts) on stdout

// What it writes after "sysver-test: " when it cannot use its arguments:
// the usage alone, or a reason, the argument and a hint.
extern const char szGATE_USAGE[];
extern const char szNOT_AN_OPERATOR[];
extern const char szOPERATOR_HINT[];
extern const char szNOT_A_VERSION[];
extern const char szVERSION_HINT[];

// Reads the arguments, asks the host for the running version and compares.
// Writes on stdout only what --help, --version and --facts print.
int RunGate(int argc, char* argv[]);
