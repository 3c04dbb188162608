// Linked into the double's program only, not into tests that drive its layer
// in their own process: the script is read once, before the utility runs,
// and a bad one is refused before the utility writes anything. The refusal
// is the program's first output, so the host's process rules come first.

#include "platform/double/script.h"
#include "platform/host_process.h"

namespace {

[[gnu::constructor]] void ReadScriptAtStart() {
  PrepareHostProcess();
  ReadScriptOnce();
}

}  // namespace
