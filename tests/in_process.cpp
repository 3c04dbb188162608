/*
 * Makes one driver run on its own writable copies of the arguments, setting the script before and
 * unsetting it after.
 */
#include "in_process.h"

std::vector<char*> ArgvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  return argv;
}

InProcessRun RunInProcess(int (*run)(int, char*[]), std::vector<std::string> args, const char* pszScript) {
  // The pointers lead into args, which must stay unresized until run returns.
  std::vector<char*> argv = ArgvOf(args);
  UseScript(pszScript);
  InProcessRun result = {0, {}};
  result.output = CaptureOutput([&] { result.iResult = run(static_cast<int>(args.size()), argv.data()); });
  UseScript(nullptr);
  return result;
}
