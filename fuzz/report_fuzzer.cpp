// Feeds arbitrary bytes to the double's report reader as the contents of a
// SYSVER_SCRIPT=@FILE: it must never crash, and a file it accepts must list,
// reported again, as that file: the same lines with LF line breaks, without
// the one line break an editor may add at the end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "capture.h"
#include "platform/double/report_reader.h"
#include "report.h"

namespace {

// The file as the report would write it on a host whose line break is LF.
std::string AsReported(const std::string& file) {
  const bool fCrLf = file.starts_with("\r\n");
  std::string text;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (!fCrLf || file[i] != '\r') {
      text += file[i];
    }
  }
  if (text.ends_with('\n') && text.size() > 1) {
    text.pop_back();
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pbData, std::size_t cbData) {
  const std::string file(reinterpret_cast<const char*>(pbData), cbData);
  ULONG aulBlock[iQSV_MAX] = {};
  const ReportReading reading = ReadReport(file.data(), file.size(), aulBlock);
  if (!reading.fRead) {
    if (reading.iLine < 1 || reading.iLine > iQSV_MAX + 2 || reading.szProblem[0] == '\0') {
      std::abort();
    }
    return 0;
  }
  const std::string report = CaptureOutput([&] { ReportSysInfo(aulBlock); }).err;
  if (report != AsReported(file)) {
    std::abort();
  }
  return 0;
}
