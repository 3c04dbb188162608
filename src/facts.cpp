#include "facts.h"

#include <cstdio>
#include <cstring>

#include "platform/sys_info.h"
#include "slots.h"

namespace {

// The release escaped, the 29 keys and the 29 largest numbers fit with room
// to spare. Static, not on the stack, as the report's buffer is.
char achFacts[4096];

struct FactsText {
  char* pch;
};

void Put(FactsText* pText, PSZ pszText) {
  const std::size_t cch = std::strlen(pszText);
  std::memcpy(pText->pch, pszText, cch);
  pText->pch += cch;
}

void PutNumber(FactsText* pText, ULONG ulValue) {
  pText->pch += std::snprintf(pText->pch, 11, "%lu", static_cast<unsigned long>(ulValue));
}

// A JSON string of ASCII: every byte outside the printable range as \u00XX,
// so that a release of bytes that are not UTF-8 still parses.
void PutString(FactsText* pText, PSZ pszText) {
  Put(pText, "\"");
  for (PSZ pch = pszText; *pch != '\0'; ++pch) {
    const auto uch = static_cast<unsigned char>(*pch);
    if (uch == '"' || uch == '\\') {
      *pText->pch++ = '\\';
      *pText->pch++ = *pch;
    } else if (uch < 0x20 || uch > 0x7E) {
      pText->pch += std::snprintf(pText->pch, 7, "\\u%04X", uch);
    } else {
      *pText->pch++ = *pch;
    }
  }
  Put(pText, "\"");
}

static_assert(sizeof achFacts > 6 * cbRELEASE_TEXT + std::size_t{iQSV_MAX} * 64 + 128,
              "the facts outgrow their buffer");

}  // namespace

void WriteFacts(PSZ pszRelease, const ULONG* aulSysInfo) {
  FactsText text = {achFacts};
  Put(&text, "{\n  \"release\": ");
  PutString(&text, pszRelease);
  Put(&text, ",\n  \"version\": {\"major\": ");
  PutNumber(&text, aulSysInfo[SlotPosition(QSV_VERSION_MAJOR)]);
  Put(&text, ", \"minor\": ");
  PutNumber(&text, aulSysInfo[SlotPosition(QSV_VERSION_MINOR)]);
  Put(&text, ", \"revision\": ");
  PutNumber(&text, aulSysInfo[SlotPosition(QSV_VERSION_REVISION)]);
  Put(&text, "},\n  \"values\": {");
  for (int i = 0; i < iQSV_MAX; ++i) {
    Put(&text, i == 0 ? "\n    " : ",\n    ");
    PutString(&text, aszNames[i]);
    Put(&text, ": ");
    PutNumber(&text, aulSysInfo[i]);
  }
  Put(&text, "\n  }\n}\n");
  std::fwrite(achFacts, 1, static_cast<std::size_t>(text.pch - achFacts), stdout);
}
