// Runs a piece of the utility in this process with stdout and stderr sent to
// files, and hands back every byte written to each.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CapturedOutput {
  std::string out;
  std::string err;
};

CapturedOutput CaptureOutput(const std::function<void()>& run);

// Sets SYSVER_SCRIPT for the scripted layer; nullptr unsets it.
void UseScript(const char* pszScript);

// The argv a program gets for these texts: pointers into them, then a null.
std::vector<char*> ArgvOf(std::vector<std::string>& args);
