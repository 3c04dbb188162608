// A program's own one-line messages: each built whole in storage of the
// caller's (static, not on the stack, so that a message needs no more stack
// than /bin/true does) and written with one call. On an unbuffered stderr
// that call is one write(), and a pipe keeps a write of up to PIPE_BUF bytes
// (4096 on Linux) whole, so lines from programs that share a pipe never mix.
#pragma once

#include <cstddef>
#include <cstdio>

#include "types.h"

// The longest line, its line break included: PIPE_BUF on Linux.
constexpr std::size_t cbMESSAGE_LINE = 4096;

// An argument of more bytes than this is shown shortened.
constexpr std::size_t cchSHOWN_ARGUMENT = 256;

struct MessageLine {
  char achText[cbMESSAGE_LINE];
  std::size_t cchText;  // at most cbMESSAGE_LINE - 1: the line break always fits
};

// Empties the line and puts pszText at its start.
void StartLine(MessageLine* pLine, PSZ pszText);

// Text of the program's own, as it is. What does not fit is left out.
void AddText(MessageLine* pLine, PSZ pszText);

// A text that the caller gave, as the line shows it: each control character
// (0x01 to 0x1F and 0x7F) stands as "?", since it would break the one line
// or move the terminal's cursor, and a byte above 0x7F stands as it is. An
// argument longer than cchSHOWN_ARGUMENT bytes is shown as its first
// cchSHOWN_ARGUMENT bytes (up to three fewer, so as not to cut a UTF-8
// character in two), then "... (N bytes)" with its whole length.
void AddArgument(MessageLine* pLine, PSZ pszArgument);

// A number in decimal, or in upper-case hexadecimal without a prefix.
void AddDecimal(MessageLine* pLine, unsigned long long ullValue);
void AddHexadecimal(MessageLine* pLine, ULONG ulValue);

// Ends the line with a line break and writes it in one call. A write that
// fails is not looked at: the caller's status stays what it is.
void WriteLine(MessageLine* pLine, std::FILE* pStream);
