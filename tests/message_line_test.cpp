// The one-line messages' own limit: whatever is added, a line fits in one
// write that a pipe keeps whole, and ends with its line break.

#include "message_line.h"

#include <gtest/gtest.h>

#include <string>

#include "capture.h"

namespace {

MessageLine line;  // as the programs keep theirs: static, not on the stack

TEST(MessageLine, NeverOutgrowsOnePipeWrite) {
  // Each case fills the line to cchFill bytes after "s:", then adds what
  // does not fit: of it, only the part before the room ends is kept.
  struct Case {
    const char* pszWhat;
    std::size_t cchFill;
    void (*add)();
    std::string kept;
  } const cases[] = {
      {"text", 4000, [] { AddText(&line, std::string(200, 'x').c_str()); }, std::string(93, 'x')},
      {"an argument's bytes", 4000, [] { AddArgument(&line, std::string(200, '\n').c_str()); }, std::string(93, '?')},
      {"a shortened argument's length", 3834, [] { AddArgument(&line, std::string(5000, 'a').c_str()); },
       std::string(256, 'a') + "..."},
      {"a number", 4089,
       [] {
         AddDecimal(&line, 18446744073709551615ULL);
         AddHexadecimal(&line, 0xFFFFFFFFU);
       },
       "1844"},
      {"nothing more", 4093, [] { AddText(&line, "yz"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const std::string fill(c.cchFill, 't');
    const CapturedOutput output = CaptureOutput([&] {
      StartLine(&line, "s:");
      AddText(&line, fill.c_str());
      c.add();
      WriteLine(&line, stderr);
      WriteLine(&line, stderr);  // the same line again: writing it changes nothing
    });
    const std::string expected = "s:" + fill + c.kept + "\n";
    EXPECT_EQ(expected.size(), cbMESSAGE_LINE);
    EXPECT_TRUE(output.err == expected + expected)
        << "got " << output.err.size() << " bytes ending in " << testing::PrintToString(output.err.substr(4000, 200));
  }
}

}  // namespace
