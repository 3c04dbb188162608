// Text as this host's streams write it in text mode.
#pragma once

#include <string>

// Each "\n" as "\r\n", as Windows writes it.
inline std::string CrLf(const std::string& text) {
  std::string crlf;
  for (const char ch : text) {
    if (ch == '\n') {
      crlf += '\r';
    }
    crlf += ch;
  }
  return crlf;
}

// The bytes a text written to a stream in text mode reaches a file as on
// this host: as it is on Linux, CrLf on Windows.
std::string HostText(const std::string& text);
