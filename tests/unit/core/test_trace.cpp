/*
 * Checks the trace from option text to output, and the assertion macros of the core. Options
 * decide what is traced, while the current sink decides where the text goes; both are
 * process-wide, so tests restore what they change. Behaviour that ends the process or depends on a
 * fresh start runs in a child process, and its exit code or error output is checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/diag.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"

namespace {

TEST(CoreTrace, ParseTraceOptions) {
  struct Case {
    const char* text;
    DWORD expected;
  };
  // Text counts only as a whole: white space around the number is accepted, but a sign, a stray
  // letter or a second number makes the result 0. A value too large also gives 0 instead of being
  // clamped, as 4294967296 shows, one above the largest DWORD.
  const Case cases[] = {
      {nullptr, 0},
      {"", 0},
      {"32", 32},
      {"0x20", 0x20},
      {"0X2a", 0x2A},
      {" 0x20\n", 0x20},
      {"020", 20},  // decimal, not octal
      {"4294967295", 0xFFFFFFFF},
      {"0xFFFFFFFF", 0xFFFFFFFF},
      {"4294967296", 0},
      {"0x100000000", 0},
      {"abc", 0},
      {"0x", 0},
      {"0x1g", 0},
      {"12abc", 0},
      {"-1", 0},
      {"+5", 0},
      {"0x-5", 0},
      {"1 2", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, ParseTraceOptions(c.text)) << (c.text ? c.text : "(null)");
}

TEST(CoreTrace, OptionBits) {
  DWORD saved = TraceOptions();
  SetTraceOptions(TRACE_OPT_DATABASE);
  EXPECT_EQ(TRACE_OPT_DATABASE, TraceOptions());
  EXPECT_TRUE(TraceEnabled(TRACE_OPT_DATABASE));
  // One matching bit is enough: the mask asks for two, and only the database bit is on.
  EXPECT_TRUE(TraceEnabled(TRACE_OPT_DATABASE | 0x1));
  EXPECT_FALSE(TraceEnabled(0x1));
  SetTraceOptions(0);
  EXPECT_FALSE(TraceEnabled(TRACE_OPT_DATABASE));
  SetTraceOptions(saved);
}

// The variable is read once, on first use, so only a fresh process shows it.
TEST(CoreTrace, InitialOptionsComeFromTheEnvironment) {
  std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs the program: a fresh start
  // The variable must be set before the child starts, because the child inherits the environment
  // of that moment.
  setenv("QUILLON_TRACE", "0x21", 1);
  // The comparison happens in the child, so its exit code carries the result back: 0 when the
  // options match, 1 when they do not.
  EXPECT_EXIT(std::exit(TraceOptions() == 0x21 && TraceEnabled(TRACE_OPT_DATABASE) ? 0 : 1),
              testing::ExitedWithCode(0), "");
  unsetenv("QUILLON_TRACE");
  EXPECT_EXIT(std::exit(TraceOptions() == 0 ? 0 : 1), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(CoreTrace, SinkCapturesAnyLengthAndNests) {
  // The line is long enough to show that formatted output is not cut at a small fixed buffer.
  std::string longLine(3000, 'w');
  CapturingTraceSink outer;
  Trace("first %d\n", 1);
  {
    // The inner sink takes over while it lives and then gives the trace back to the outer one,
    // which therefore sees only the first and last lines.
    CapturingTraceSink inner;
    Trace("%s\n", longLine.c_str());
    // TraceText does no formatting, so the percent sign needs no escaping.
    TraceText("100% verbatim");
    EXPECT_EQ(longLine + "\n100% verbatim", inner.text);
  }
  Trace("last\n");
  EXPECT_EQ("first 1\nlast\n", outer.text);
}

TEST(CoreTrace, SetTraceSinkReturnsThePrevious) {
  struct NullSink : TraceSink {
    void Write(const char*) override {}
  } a, b;
  // Both replacements are local, so the original sink has to be back in place before the test
  // ends.
  TraceSink* original = SetTraceSink(&a);
  EXPECT_EQ(&a, SetTraceSink(&b));
  EXPECT_EQ(&b, SetTraceSink(original));
}

TEST(CoreTrace, DefaultSinkAppendsToTheTraceFile) {
  // The file begins with a line of its own, so a sink that truncated instead of appending would be
  // noticed.
  std::string path = testing::TempDir() + "quillon_trace_test.log";
  { std::ofstream(path) << "earlier\n"; }
  setenv("QUILLON_TRACE_FILE", path.c_str(), 1);
  // Null selects the default sink, which takes its path from the variable set just above.
  TraceSink* previous = SetTraceSink(nullptr);
  Trace("one %s\n", "line");
  Trace("two\n");
  SetTraceSink(previous);
  unsetenv("QUILLON_TRACE_FILE");
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ("earlier\none line\ntwo\n", content.str());
  std::remove(path.c_str());
}

struct Invalid : CObject {
  // A string literal is never null, so the condition always fails and its text appears in the
  // message.
  void AssertValid() const override { ASSERT(!"broken invariant"); }
};

TEST(CoreDiag, AssertWritesWhereAndStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off";
#else
  // The expected text is a regular expression, hence the escaped plus signs.
  EXPECT_DEATH(ASSERT(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3 at .*test_trace.cpp:[0-9]+\n");
  CObject* none = nullptr;
  // ASSERT_VALID tests the pointer before calling AssertValid, and the message names the argument
  // as it was written.
  EXPECT_DEATH(ASSERT_VALID(none), "Assertion failed: none != nullptr");
  Invalid invalid;
  EXPECT_DEATH(ASSERT_VALID(&invalid), "broken invariant");
  CObject fine;
  ASSERT_VALID(&fine);
#endif
}

TEST(CoreDiag, VerifyAlwaysEvaluatesAssertOnlyInDiagnosticBuilds) {
  // The counters reveal whether each macro evaluated its argument. Work the program needs must go
  // in VERIFY, because ASSERT drops it when NDEBUG is defined.
  int verified = 0, asserted = 0;
  VERIFY(++verified);
  ASSERT(++asserted);
  EXPECT_EQ(1, verified);
#ifdef NDEBUG
  EXPECT_EQ(0, asserted);
#else
  EXPECT_EQ(1, asserted);
#endif
}

}  // namespace
