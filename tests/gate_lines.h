// The lines of sysver-test's status 2, as the tests expect them.
#pragma once

#include <cstddef>
#include <string>

#include "gate.h"

// The refusals, from the program's own texts: the manual page's copy of each
// is compared with what the program prints (Docs.UsageCopiesAgree), and
// these tests prove which refusal each argv gets and how it shows the
// argument.
inline const std::string kTestUsage = std::string("sysver-test: ") + szGATE_USAGE + "\n";

inline std::string NotAnOperator(const std::string& text) {
  return std::string("sysver-test: ") + szNOT_AN_OPERATOR + text + szOPERATOR_HINT + "\n";
}

inline std::string NotAVersion(const std::string& text) {
  return std::string("sysver-test: ") + szNOT_A_VERSION + text + szVERSION_HINT + "\n";
}

inline std::string CannotBeRead(const std::string& rc) {
  return "sysver-test: the running version cannot be read: RC=" + rc + "\n";
}

// An argument of more than 256 bytes, as a line shows it: its first bytes,
// then its length.
inline std::string Shortened(const std::string& text, std::size_t cchShown) {
  return text.substr(0, cchShown) + "... (" + std::to_string(text.size()) + " bytes)";
}
