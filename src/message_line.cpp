/*
 * Builds a message piece by piece in a fixed buffer and writes it whole. StartLine has to come
 * first, because it sets the length at which the other functions append. They drop what does not
 * fit without a sign, and the byte that RoomLeft holds back lets WriteLine add its line break even
 * to a full line.
 */
#include "message_line.h"

#include <cstring>

namespace {

// Room left before the line break's byte.
std::size_t RoomLeft(const MessageLine* pLine) { return cbMESSAGE_LINE - 1 - pLine->cchText; }

void AddByte(MessageLine* pLine, char ch) {
  if (RoomLeft(pLine) > 0) {
    pLine->achText[pLine->cchText++] = ch;
  }
}

BOOL IsControlCharacter(unsigned char uch) { return uch < 0x20 || uch == 0x7F; }

BOOL IsUtf8Continuation(unsigned char uch) { return (uch & 0xC0U) == 0x80U; }

// How many bytes of an argument of cchArgument bytes are shown.
std::size_t ShownLength(PSZ pszArgument, std::size_t cchArgument) {
  if (cchArgument <= cchSHOWN_ARGUMENT) {
    return cchArgument;
  }
  // Looks at the first byte left out and steps back while it continues a character. With a
  // three-byte character at offsets 255 to 257, byte 256 is a continuation and byte 255 is not, so
  // 255 bytes are shown. The early return above ensures that offset 256 lies within the text.
  std::size_t cchShown = cchSHOWN_ARGUMENT;
  // A UTF-8 character has at most three continuation bytes.
  while (cchShown > cchSHOWN_ARGUMENT - 3 && IsUtf8Continuation(static_cast<unsigned char>(pszArgument[cchShown]))) {
    --cchShown;
  }
  return cchShown;
}

}  // namespace

void StartLine(MessageLine* pLine, PSZ pszText) {
  pLine->cchText = 0;
  AddText(pLine, pszText);
}

void AddText(MessageLine* pLine, PSZ pszText) {
  std::size_t cchText = std::strlen(pszText);
  if (cchText > RoomLeft(pLine)) {
    cchText = RoomLeft(pLine);
  }
  std::memcpy(pLine->achText + pLine->cchText, pszText, cchText);
  pLine->cchText += cchText;
}

void AddArgument(MessageLine* pLine, PSZ pszArgument) {
  const std::size_t cchArgument = std::strlen(pszArgument);
  const std::size_t cchShown = ShownLength(pszArgument, cchArgument);
  for (std::size_t ich = 0; ich < cchShown; ++ich) {
    const char ch = pszArgument[ich];
    AddByte(pLine, IsControlCharacter(static_cast<unsigned char>(ch)) ? '?' : ch);
  }
  if (cchShown < cchArgument) {
    AddText(pLine, "... (");
    AddDecimal(pLine, cchArgument);
    AddText(pLine, " bytes)");
  }
}

void AddDecimal(MessageLine* pLine, unsigned long long ullValue) {
  char achDigits[20];  // 2^64 - 1 has 20 digits
  std::size_t cchDigits = 0;
  // The digits come out lowest first, so they are stored and then added backwards. Testing after
  // the step gives 0 its one digit.
  do {
    achDigits[cchDigits++] = static_cast<char>('0' + ullValue % 10);
    ullValue /= 10;
  } while (ullValue != 0);
  while (cchDigits > 0) {
    AddByte(pLine, achDigits[--cchDigits]);
  }
}

void AddHexadecimal(MessageLine* pLine, ULONG ulValue) {
  char achDigits[8];
  std::size_t cchDigits = 0;
  do {
    // Eight digits hold any 32-bit value; 111 yields F, then 6, and is added as 6F.
    achDigits[cchDigits++] = "0123456789ABCDEF"[ulValue % 16];
    ulValue /= 16;
  } while (ulValue != 0);
  while (cchDigits > 0) {
    AddByte(pLine, achDigits[--cchDigits]);
  }
}

void WriteLine(MessageLine* pLine, std::FILE* pStream) {
  pLine->achText[pLine->cchText] = '\n';
  std::fwrite(pLine->achText, 1, pLine->cchText + 1, pStream);
}
