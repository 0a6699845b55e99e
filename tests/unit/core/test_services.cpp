/*
 * Checks two services shared by the whole program: the string table, which grows as tables are
 * added, and the host, through which the core reaches windows, messages, prompts and the clock.
 * String ids stay registered from one test to the next, so each test uses its own. The host is
 * swapped through SetHost and must be put back before the replacement goes out of scope.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/host.h"
#include "platform/core/stringtable.h"

namespace {

// Ids of this file's own tables; the string table is shared by the whole program.
constexpr UINT kFirst = 0x7C0DE000;

TEST(CoreStringTable, LaterTablesAddToEarlierOnes) {
  static const StringResource first[] = {{kFirst + 1, "one"}, {kFirst + 2, ""}};
  static const StringResource second[] = {{kFirst + 3, "three"}};
  AddStringResources(first, 2);
  AddStringResources(second, 1);
  // A null table with a count of 0 is accepted and adds nothing.
  AddStringResources(nullptr, 0);

  struct Case {
    UINT id;
    BOOL found;
    const char* text;
  };
  const Case cases[] = {
      {kFirst + 1, TRUE, "one"},
      {kFirst + 2, TRUE, ""},
      {kFirst + 3, TRUE, "three"},
      {kFirst + 4, FALSE, ""},
  };
  for (const Case& c : cases) {
    // The earlier text shows that a failed lookup clears the output: kFirst + 4 gives FALSE and
    // "", not "previous". The return value is what separates it from kFirst + 2, whose text really
    // is empty.
    CString out("previous");
    EXPECT_EQ(c.found, LoadStringResource(c.id, out)) << c.id;
    EXPECT_STREQ(c.text, out) << c.id;
    EXPECT_STREQ(c.text, LoadStringResource(c.id)) << c.id;
  }
}

TEST(CoreStringTable, TextsAreCopied) {
  char text[] = "original";
  // This table lives on the stack, so the registered text must not point into it once the test has
  // ended.
  StringResource table[] = {{kFirst + 10, text}};
  AddStringResources(table, 1);
  text[0] = 'X';
  EXPECT_STREQ("original", LoadStringResource(kFirst + 10));
}

TEST(CoreStringTable, RepeatedIdIsAProgrammingError) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off";
#else
  static const StringResource table[] = {{kFirst + 20, "a"}};
  AddStringResources(table, 1);
  // The repeated add runs in a child process, so the assertion ends that process and not the test
  // program.
  EXPECT_DEATH(AddStringResources(table, 1), "Assertion failed");
#endif
}

TEST(CoreHost, DefaultHostHasNoWindowNoMessagesAndNoPrompt) {
  HostServices& host = Host();
  EXPECT_EQ(nullptr, host.DialogParent());
  EXPECT_FALSE(host.IsWindowEnabled(nullptr));
  // These calls return nothing; the point is that they can be made without a window.
  host.EnableWindow(nullptr, TRUE);
  host.DoWaitCursor(1);
  host.DoWaitCursor(-1);
  EXPECT_FALSE(host.CanPrompt());
  // A refused prompt must leave the caller's connect string as it was.
  CString connect("DSN=x");
  EXPECT_FALSE(host.PromptConnect(connect, ConnectPrompt::ChooseSource, CString()));
  EXPECT_STREQ("DSN=x", connect);
  EXPECT_FALSE(host.IsMessageWaiting());
  EXPECT_TRUE(host.PumpMessage());
  EXPECT_FALSE(host.OnIdle(0));
}

TEST(CoreHost, TickCountAdvances) {
  DWORD start = Host().GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  DWORD elapsed = Host().GetTickCount() - start;  // unsigned: right across a wrap too
  EXPECT_GE(elapsed, 20u);
  // The bound is loose enough for a slow machine, yet catches a clock that ran backwards, whose
  // unsigned difference would be in the billions.
  EXPECT_LT(elapsed, 60000u);
}

TEST(CoreHost, SetHostReplacesAndRestores) {
  struct ScriptedHost : HostServices {
    BOOL CanPrompt() const override { return TRUE; }
  } scripted;
  HostServices& original = Host();
  // SetHost reports the default host as null, and null also selects it, so a caller can restore
  // the earlier host by passing back whatever it was given.
  EXPECT_EQ(nullptr, SetHost(&scripted));
  EXPECT_EQ(&scripted, &Host());
  EXPECT_TRUE(Host().CanPrompt());
  EXPECT_EQ(&scripted, SetHost(nullptr));
  EXPECT_EQ(&original, &Host());
  EXPECT_FALSE(Host().CanPrompt());
}

}  // namespace
