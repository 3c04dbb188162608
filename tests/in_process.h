// A whole run of a program's driver in this process, on the double's layer:
// its argv, the script the double plays, and every byte it writes.
#pragma once

#include <string>
#include <vector>

#include "capture.h"

// Sets SYSVER_SCRIPT for the double's layer; nullptr unsets it.
void UseScript(const char* pszScript);

// The argv a program gets for these texts: pointers into them, then a null.
std::vector<char*> ArgvOf(std::vector<std::string>& args);

struct InProcessRun {
  int iResult;  // what the driver returned
  CapturedOutput output;
};

// run(argc, argv) for argv = args, the program's name first, while the
// double plays pszScript (nullptr: none), its output captured.
InProcessRun RunInProcess(int (*run)(int, char*[]), std::vector<std::string> args, const char* pszScript);
