// Release strings as real hosts print them (uname -r; winver for Windows),
// and the running version the host layers read from each: the first three
// dot-separated numbers, a number left out being 0. The Linux layer parses
// them; the double must take every one of them and play the same version.
#pragma once

#include <array>

#include "types.h"

struct ReleaseString {
  const char* pszWhere;
  const char* pszRelease;
  std::array<ULONG, 3> aulVersion;  // slots 11, 12 and 13
};

inline constexpr ReleaseString kReleaseStrings[] = {
    {"WSL2", "5.15.167.4-microsoft-standard-WSL2", {5, 15, 167}},
    {"RHEL 7", "3.10.0-1160.119.1.el7.x86_64", {3, 10, 0}},
    {"Ubuntu", "5.15.0-91-generic", {5, 15, 0}},
    {"Debian backports", "6.12.12+bpo-amd64", {6, 12, 12}},
    {"Debian 13", "6.12.43+deb13-amd64", {6, 12, 43}},
    {"Debian 12, its own ABI name", "6.1.0-27-amd64", {6, 1, 0}},
    {"Raspberry Pi OS", "6.6.51+rpt-rpi-v8", {6, 6, 51}},
    {"Arch", "6.7.4-arch1-1", {6, 7, 4}},
    {"Fedora", "6.5.6-300.fc39.x86_64", {6, 5, 6}},
    {"Alpine", "6.6.8-0-lts", {6, 6, 8}},
    {"Android", "4.14.186-perf+", {4, 14, 186}},
    {"a release candidate", "6.18-rc1", {6, 18, 0}},
    {"a plain kernel.org release", "6.18.44", {6, 18, 44}},
    {"Windows 10, as winver shows it", "10.0.19045.3803", {10, 0, 19045}},
    {"Windows 11", "10.0.22631.4602", {10, 0, 22631}},
};
