// sysver-test --facts: the running version and the 26 values as one JSON
// object, which Ansible takes as a local fact from an executable file in
// /etc/ansible/facts.d.
#pragma once

#include "types.h"

// Writes the object on stdout in one call: "release", the host's text
// (pszRelease); "version", its major, minor and revision as sysver-test
// compares them; "values", each slot of aulSysInfo under its name.
void WriteFacts(PSZ pszRelease, const ULONG* aulSysInfo);
