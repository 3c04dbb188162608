// Starts a program as a Windows child process, with each output stream sent
// where the test asks, and hands back every byte and its whole exit code.

#define WIN32_LEAN_AND_MEAN
#include "child_process.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "capture.h"
#include "host_text.h"
#include "in_process.h"

namespace {

// An argument as the C runtime's command-line parser gives it back: quoted
// when it holds a blank or a quote or is empty, with the backslashes before
// a quote, or before the closing quote, doubled.
std::string Quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    return arg;
  }
  std::string quoted = "\"";
  std::size_t cBackslashes = 0;
  for (const char ch : arg) {
    if (ch == '\\') {
      ++cBackslashes;
      continue;
    }
    quoted.append(ch == '"' ? 2 * cBackslashes + 1 : cBackslashes, '\\');
    quoted += ch;
    cBackslashes = 0;
  }
  quoted.append(2 * cBackslashes, '\\');
  quoted += '"';
  return quoted;
}

// argv[0] is parsed apart: quotes only group, and a backslash is a backslash.
std::string CommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    if (i == 0) {
      line.append("\"").append(argv[0]).append("\"");
    } else {
      line.append(" ").append(Quoted(argv[i]));
    }
  }
  return line;
}

HANDLE OpenSink(Sink sink) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  switch (sink) {
    // A fresh file's end is where a write goes anyway: appending is the same.
    case Sink::kCapture:
    case Sink::kAppend: {
      char szFolder[MAX_PATH + 1] = {};
      char szPath[MAX_PATH + 1] = {};
      GetTempPathA(sizeof szFolder, szFolder);
      GetTempFileNameA(szFolder, "svt", 0, szPath);
      return CreateFileA(szPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    }
    case Sink::kDevFull:
      // Under Wine, drive Z: is the host's root: every write fails, disk full.
      return CreateFileA("Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                         nullptr);
    case Sink::kClosed:
    case Sink::kOutFile:
      return nullptr;
    case Sink::kGonePipe: {
      HANDLE hRead = nullptr;
      HANDLE hWrite = nullptr;
      if (!CreatePipe(&hRead, &hWrite, &inherit, 0)) {
        std::abort();
      }
      CloseHandle(hRead);
      return hWrite;
    }
  }
  return nullptr;
}

std::string ReadBack(Sink sink, HANDLE hFile) {
  std::string text;
  if (sink != Sink::kCapture && sink != Sink::kAppend) {
    return text;
  }
  SetFilePointer(hFile, 0, nullptr, FILE_BEGIN);
  char buf[65536];
  for (DWORD cb = 0; ReadFile(hFile, buf, sizeof buf, &cb, nullptr) && cb > 0;) {
    text.append(buf, cb);
  }
  return text;
}

}  // namespace

std::FILE* NewScratchFile() {
  char szFolder[MAX_PATH + 1] = {};
  char szPath[MAX_PATH + 1] = {};
  GetTempPathA(sizeof szFolder, szFolder);
  GetTempFileNameA(szFolder, "svc", 0, szPath);
  return std::fopen(szPath, "w+bD");  // D: deleted when closed
}

void UseScript(const char* pszScript) { _putenv_s("SYSVER_SCRIPT", pszScript == nullptr ? "" : pszScript); }

std::string HostText(const std::string& text) { return CrLf(text); }

ProcessResult RunProcess(const ProcessRequest& request) {
  const HANDLE hOut = OpenSink(request.out);
  const HANDLE hErr = request.err == Sink::kOutFile ? hOut : OpenSink(request.err);
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE hNull =
      CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = hNull;
  startup.hStdOutput = hOut;
  startup.hStdError = hErr;
  PROCESS_INFORMATION process = {};
  std::string line = CommandLine(request.argv);
  UseScript(request.pszScript);
  // Wine refuses a start now and then when many tests start programs at
  // once; trying again is the test's business, not the utility's.
  BOOL fStarted = FALSE;
  for (int iTry = 0; iTry < 3 && !fStarted; ++iTry) {
    fStarted = CreateProcessA(request.path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                              &process);
  }
  UseScript(nullptr);

  ProcessResult result = {"", "", fStarted != FALSE, -1};
  if (!fStarted) {
    result.err = "CreateProcess failed: " + std::to_string(GetLastError());
  } else {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD dwCode = 0;
    GetExitCodeProcess(process.hProcess, &dwCode);
    result.iStatus = static_cast<int>(dwCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  result.out = ReadBack(request.out, hOut);
  if (fStarted) {
    result.err = ReadBack(request.err, hErr);
  }
  for (const HANDLE handle : {hOut, request.err == Sink::kOutFile ? nullptr : hErr, hNull}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
  return result;
}
