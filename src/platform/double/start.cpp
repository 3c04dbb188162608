// Linked into the double's program only, not into tests that drive its layer
// in their own process: a bad script is refused before the utility writes
// anything.

#include "platform/double/script.h"

namespace {

[[gnu::constructor]] void RefuseBadScriptAtStart() { RefuseBadScript(); }

}  // namespace
