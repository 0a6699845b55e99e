/*
 * Pins down the string class, above all where its text lives. A string can lock its buffer so that
 * outside code may keep the raw address; many tests therefore save that address and compare it
 * with GetString after each change. Text that fits must be written in place, while longer text
 * moves elsewhere until something fits again or the lock is lifted. The remaining tests cover
 * construction, comparison, searching, cutting, trimming and formatting, mostly as tables whose
 * rows pair a result with its expected value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"

namespace {

// Each step changes a string whose buffer has room for 255 chars; none of them may move it.
struct InPlaceStep {
  const char* what;
  void (*apply)(CString& s);
  const char* expected;
};

// Exactly as long as the capacity under test. It is defined before the table below because the
// table stores its c_str(), and objects in one source file are initialized in order of definition.
const std::string kFull(255, 'x');

// The steps run in this order on one and the same string, so each starts from the text the
// previous one left. A step that needs particular content has to assign it first.
const InPlaceStep kInPlaceSteps[] = {
    {"assign shorter text", [](CString& s) { s = "short"; }, "short"},
    {"assign the full capacity", [](CString& s) { s = kFull.c_str(); }, kFull.c_str()},
    {"assign empty", [](CString& s) { s = ""; }, ""},
    {"assign a char", [](CString& s) { s = 'q'; }, "q"},
    {"append within capacity",
     [](CString& s) {
       s = "ab";
       s += "cd";
       s += 'e';
       s += CString("f");
     },
     "abcdef"},
    {"copy-assign", [](CString& s) { s = CString("copied"); }, "copied"},
    {"move-assign",
     [](CString& s) {
       CString other("moved");
       // The text fits, so it must be copied into the existing buffer. Taking over the buffer of
       // other would change the address and fail the test.
       s = std::move(other);
     },
     "moved"},
    {"Empty",
     [](CString& s) {
       s = "gone";
       s.Empty();
     },
     ""},
    {"Format", [](CString& s) { s.Format("%d-%s", 42, "x"); }, "42-x"},
    {"assign from its own tail",
     [](CString& s) {
       s = "abcdef";
       // Source and destination overlap in one buffer here, so the assignment has to cope with
       // reading from the memory it writes to.
       s = s.GetString() + 2;
     },
     "cdef"},
    {"Trim both ends",
     [](CString& s) {
       s = "  pad  ";
       s.TrimLeft();
       s.TrimRight();
     },
     "pad"},
    {"GetBufferSetLength within capacity",
     [](CString& s) {
       // The length is already 3 after this call, so no ReleaseBuffer follows the direct writes.
       char* p = s.GetBufferSetLength(3);
       p[0] = 'a';
       p[1] = 'b';
       p[2] = 'c';
     },
     "abc"},
};

TEST(CoreString, BufferStaysInPlaceWithinCapacity) {
  for (bool locked : {false, true}) {
    CString s;
    // GetBuffer sets up the capacity of 255 and ReleaseBuffer(0) makes the text empty without
    // giving that room back. The whole table runs once unlocked and once locked, since staying in
    // place must not depend on the lock.
    char* buffer = s.GetBuffer(255);
    s.ReleaseBuffer(0);
    if (locked) {
      EXPECT_EQ(buffer, s.LockBuffer());
    }
    for (const InPlaceStep& step : kInPlaceSteps) {
      SCOPED_TRACE(std::string(step.what) + (locked ? " (locked)" : ""));
      step.apply(s);
      EXPECT_EQ(buffer, s.GetString());
      EXPECT_STREQ(step.expected, s.GetString());
      EXPECT_EQ(static_cast<int>(strlen(step.expected)), s.GetLength());
      EXPECT_EQ(255, s.GetAllocLength());
    }
    EXPECT_EQ(locked, static_cast<bool>(s.IsLocked()));
    // In the first pass nothing is locked, so this also checks that a surplus unlock does no harm
    // to the state.
    s.UnlockBuffer();
    EXPECT_FALSE(s.IsLocked());
  }
}

// Whoever holds a locked buffer may write into it at any time: a text that
// outgrows it lives elsewhere, the bound buffer stays alive and untouched, and
// the first text that fits goes back into it.
TEST(CoreString, LockedBufferOutgrownStaysAliveUntilATextFitsAgain) {
  const char* const kLong = "a text longer than eight";
  // Each entry needs more than the eight characters reserved below. GetBuffer(9) is the tightest
  // case, one over the request, and shows that asking for room counts as outgrowing even when no
  // text is assigned.
  const std::vector<std::pair<const char*, std::function<void(CString&)>>> kGrowths = {
      {"assign", [&](CString& s) { s = kLong; }},
      {"append", [&](CString& s) { s += kLong; }},
      {"GetBuffer", [](CString& s) { s.GetBuffer(9); }},
      {"copy of a longer CString", [&](CString& s) { s = CString(kLong); }},
  };
  for (const auto& [what, grow] : kGrowths) {
    SCOPED_TRACE(what);
    CString s("bound");
    // The room is reserved before locking, because from then on the buffer can no longer be
    // replaced by a larger one.
    s.GetBuffer(8);
    char* bound = s.LockBuffer();
    grow(s);
    EXPECT_TRUE(s.HasOutgrownLock());
    EXPECT_TRUE(s.IsLocked());
    EXPECT_NE(bound, s.GetString());
    EXPECT_EQ(bound, s.GetLockedBuffer());
    EXPECT_STREQ("bound", bound);  // alive and unchanged
    bound[0] = 'B';                // the binding may still write there

    s = "fits";
    EXPECT_FALSE(s.HasOutgrownLock());
    EXPECT_EQ(bound, s.GetString());
    EXPECT_STREQ("fits", s);
  }
}

TEST(CoreString, ReturningToTheLockedBufferTakesWhatWasWrittenThere) {
  CString s;
  char* bound = s.GetBuffer(8);
  s.LockBuffer();
  s = "far too long for eight";
  // Writes behind the string's back, as a holder of the address would. ReturnToLockedBuffer then
  // drops the long text and measures what it finds up to the NUL: "fetched" gives a length of 7,
  // which with its NUL just fills eight bytes.
  std::strcpy(bound, "fetched");
  s.ReturnToLockedBuffer();
  EXPECT_FALSE(s.HasOutgrownLock());
  EXPECT_EQ(bound, s.GetString());
  EXPECT_STREQ("fetched", s);
  EXPECT_EQ(7, s.GetLength());

  s = "far too long for eight";
  s.Empty();  // an empty text fits anywhere
  EXPECT_FALSE(s.HasOutgrownLock());
  EXPECT_EQ(bound, s.GetString());

  s = "far too long for eight";
  s.UnlockBuffer();  // the binding is over: the text stays where it is
  EXPECT_FALSE(s.HasOutgrownLock());
  EXPECT_STREQ("far too long for eight", s);
}

TEST(CoreString, UnlockedBufferGrowsWhenNeeded) {
  CString s;
  s.GetBuffer(4);
  s.LockBuffer();
  s.UnlockBuffer();
  s = "longer than four";
  EXPECT_STREQ("longer than four", s);
  // The new text has 16 characters, so the capacity must have grown to at least that.
  EXPECT_GE(s.GetAllocLength(), 16);
}

TEST(CoreString, MoveFromLockedStringCopiesAndLeavesItBound) {
  CString bound("column");
  const char* buffer = bound.LockBuffer();
  CString taken(std::move(bound));
  CString assigned;
  // The second move from the same string works only because the first one copied: a locked buffer
  // cannot be handed over, as its address is in use elsewhere.
  assigned = std::move(bound);
  EXPECT_STREQ("column", taken);
  EXPECT_STREQ("column", assigned);
  EXPECT_EQ(buffer, bound.GetString());
  EXPECT_STREQ("column", bound);
  EXPECT_TRUE(bound.IsLocked());
  EXPECT_FALSE(taken.IsLocked());

  CString free("free text");
  const char* freeBuffer = free.GetString();
  CString stolen(std::move(free));
  EXPECT_EQ(freeBuffer, stolen.GetString());
  CString small("ab");
  small = std::move(stolen);  // does not fit: takes the buffer rather than allocating
  EXPECT_EQ(freeBuffer, small.GetString());
  EXPECT_STREQ("free text", small);
}

TEST(CoreString, GetBufferAndReleaseBuffer) {
  CString s("keep");
  char* p = s.GetBuffer(20);
  EXPECT_STREQ("keep", p);      // content kept
  EXPECT_EQ(4, s.GetLength());  // length unchanged until release
  EXPECT_GE(s.GetAllocLength(), 20);
  strcpy(p, "written directly");
  s.ReleaseBuffer();
  EXPECT_EQ(16, s.GetLength());
  EXPECT_STREQ("written directly", s);

  // Asking for no room keeps the current buffer and text. ReleaseBuffer(7) then cuts "written
  // directly" to its first seven characters without looking for a NUL.
  s.GetBuffer(0);
  s.ReleaseBuffer(7);
  EXPECT_STREQ("written", s);

  // A buffer filled to the brim without a NUL: the length is the capacity.
  CString full;
  // The comma operator makes GetBuffer run before the capacity is read. The capacity may exceed
  // the 10 asked for, so the fill uses cap and covers every usable character.
  int cap = (full.GetBuffer(10), full.GetAllocLength());
  memset(full.GetBuffer(10), 'z', static_cast<size_t>(cap));
  full.ReleaseBuffer();
  EXPECT_EQ(cap, full.GetLength());

  CString set;
  char* q = set.GetBufferSetLength(3);
  EXPECT_EQ(3, set.GetLength());
  EXPECT_EQ('\0', q[3]);

  CString extra("abc");
  extra.GetBuffer(100);
  // Shrinks the allocation to the text: from at least 100 down to 3, and down to 0 once the string
  // is empty.
  extra.FreeExtra();
  EXPECT_EQ(3, extra.GetAllocLength());
  EXPECT_STREQ("abc", extra);
  extra.Empty();
  extra.FreeExtra();
  EXPECT_EQ(0, extra.GetAllocLength());
  EXPECT_STREQ("", extra);
}

TEST(CoreString, EmptyStringStillGivesAWritableBuffer) {
  CString s;
  EXPECT_STREQ("", s.GetString());
  // A string that has never held text must still hand out memory the caller can write to, not a
  // null pointer.
  char* p = s.LockBuffer();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ('\0', p[0]);
  s.UnlockBuffer();
  CString fromNull(static_cast<const char*>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(CoreString, FormatOfLongText) {
  std::string longText(5000, 'L');
  CString s;
  s.Format("[%s|%d|%s]", longText.c_str(), -7, longText.c_str());
  EXPECT_EQ("[" + longText + "|-7|" + longText + "]", std::string(s.GetString()));
  // Two texts of 5000, two characters for -7, and the four literal characters [ | | ] make 10006.
  EXPECT_EQ(10006, s.GetLength());

  // The string's own text as an argument, both short and long.
  s = "ab";
  // The arguments point into the buffer that Format is about to replace, so the result has to be
  // complete before the old text is overwritten or released.
  s.Format("%s%s%s", s.GetString(), s.GetString(), s.GetString());
  EXPECT_STREQ("ababab", s);
  s = longText.c_str();
  s.Format("<%s>", s.GetString());
  EXPECT_EQ("<" + longText + ">", std::string(s.GetString()));
}

TEST(CoreString, Construction) {
  EXPECT_STREQ("abc", CString("abcdef", 3));
  // With an explicit length the embedded NUL counts as an ordinary character, so the length is 3
  // and not 1.
  EXPECT_EQ(3, CString("a\0b", 3).GetLength());
  EXPECT_STREQ("---", CString('-', 3));
  EXPECT_TRUE(CString('-', 0).IsEmpty());
  CString original("deep");
  CString copy(original);
  copy.SetAt(0, 'k');
  EXPECT_STREQ("deep", original);
  EXPECT_STREQ("keep", copy);
  EXPECT_EQ('e', copy.GetAt(1));
  EXPECT_EQ('p', copy[3]);
}

TEST(CoreString, CompareAndCompareNoCase) {
  // Each row holds both results for one pair. "ABD" against "abc" is -1 exactly, since 'A' sorts
  // before 'a', but 1 without case, since 'd' follows 'c'.
  struct Case {
    const char* a;
    const char* b;
    int exact;   // sign of Compare
    int noCase;  // sign of CompareNoCase
  };
  const Case cases[] = {
      {"abc", "abc", 0, 0},   {"abc", "ABC", 1, 0}, {"abc", "abd", -1, -1},
      {"ABD", "abc", -1, 1},  {"", "", 0, 0},       {"a", "", 1, 1},
      {"", "a", -1, -1},      {"abc", "ab", 1, 1},  {"Zeta", "alpha", -1, 1},
      {"\xe9", "\xc9", 1, 1},  // only ASCII letters fold
      {"[", "a", -1, -1},      // letters fold to lower case: '[' sorts before 'a'
      {"\x80", "a", 1, 1},     // high bytes compare as unsigned
  };
  // Reduces a result to -1, 0 or 1, so the table depends on the sign alone and not on the size of
  // the number.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(c.exact, sign(CString(c.a).Compare(c.b)));
    EXPECT_EQ(c.noCase, sign(CString(c.a).CompareNoCase(c.b)));
  }
}

TEST(CoreString, RelationalOperators) {
  CString b("b");
  EXPECT_TRUE(b == "b" && "b" == b && b == CString("b"));
  EXPECT_TRUE(b != "a" && "a" != b && b != CString("a"));
  EXPECT_TRUE(b < "c" && "a" < b && CString("a") < b);
  EXPECT_TRUE(b > "a" && "c" > b && CString("c") > b);
  EXPECT_TRUE(b <= "b" && "b" <= b && b <= CString("c"));
  EXPECT_TRUE(b >= "b" && "c" >= b && b >= CString("a"));
  EXPECT_FALSE(b < "b" || b > "b" || "b" < b);
}

TEST(CoreString, Concatenation) {
  CString a("ab");
  EXPECT_STREQ("abcd", a + CString("cd"));
  EXPECT_STREQ("abcd", a + "cd");
  EXPECT_STREQ("cdab", "cd" + a);
  EXPECT_STREQ("abc", a + 'c');
  EXPECT_STREQ("cab", 'c' + a);
  EXPECT_STREQ("", CString() + "");

  CString self("xy");
  self += self;  // appends from its own buffer while it may move
  self += self;
  EXPECT_STREQ("xyxyxyxy", self);
  CString grow;
  for (int i = 0; i < 1000; ++i) grow += static_cast<char>('a' + i % 26);
  EXPECT_EQ(1000, grow.GetLength());
  // 999 % 26 is 11, which makes the last appended character 'l'.
  EXPECT_EQ('l', grow[999]);
}

TEST(CoreString, Pieces) {
  // Arguments out of range are clamped instead of refused. On six characters, Left(99) gives the
  // whole text, Mid(4,9) gives the two that are left, Mid(-2) starts at 0, and a negative count
  // gives an empty string.
  struct Case {
    const char* what;
    CString got;
    const char* expected;
  };
  CString s("abcdef");
  const Case cases[] = {
      {"Left(2)", s.Left(2), "ab"},       {"Left(0)", s.Left(0), ""},
      {"Left(99)", s.Left(99), "abcdef"}, {"Left(-1)", s.Left(-1), ""},
      {"Right(2)", s.Right(2), "ef"},     {"Right(99)", s.Right(99), "abcdef"},
      {"Right(-3)", s.Right(-3), ""},     {"Mid(2)", s.Mid(2), "cdef"},
      {"Mid(6)", s.Mid(6), ""},           {"Mid(9)", s.Mid(9), ""},
      {"Mid(-2)", s.Mid(-2), "abcdef"},   {"Mid(1,3)", s.Mid(1, 3), "bcd"},
      {"Mid(4,9)", s.Mid(4, 9), "ef"},    {"Mid(1,-1)", s.Mid(1, -1), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.expected, c.got) << c.what;
}

TEST(CoreString, Find) {
  CString s("a.b.c");
  // Results are indexes from the start of the string, even when the search starts later: in
  // "a.b.c", Find('.', 2) gives 3, not 1. A start beyond the end gives -1, and the terminating NUL
  // is not found as a character.
  struct Case {
    const char* what;
    int got;
    int expected;
  };
  const Case cases[] = {
      {"Find('.')", s.Find('.'), 1},
      {"Find('.', 2)", s.Find('.', 2), 3},
      {"Find('.', 4)", s.Find('.', 4), -1},
      {"Find('.', 99)", s.Find('.', 99), -1},
      {"Find('z')", s.Find('z'), -1},
      {"Find('\\0')", s.Find('\0'), -1},
      {"Find(\"b.c\")", s.Find("b.c"), 2},
      {"Find(\".\", 2)", s.Find(".", 2), 3},
      {"Find(\"cc\")", s.Find("cc"), -1},
      {"ReverseFind('.')", s.ReverseFind('.'), 3},
      {"ReverseFind('a')", s.ReverseFind('a'), 0},
      {"ReverseFind('z')", s.ReverseFind('z'), -1},
      {"empty Find", CString().Find('a'), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.got) << c.what;
}

TEST(CoreString, CaseAndTrim) {
  CString s("MiXeD 123 \xe9");
  s.MakeUpper();
  EXPECT_STREQ("MIXED 123 \xe9", s);
  s.MakeLower();
  EXPECT_STREQ("mixed 123 \xe9", s);

  CString t(" \t\r\n text \t\n");
  t.TrimRight();
  EXPECT_STREQ(" \t\r\n text", t);
  t.TrimLeft();
  EXPECT_STREQ("text", t);
  CString blanks("   ");
  blanks.TrimRight();
  EXPECT_TRUE(blanks.IsEmpty());
}

TEST(CoreString, PrintsToStream) {
  std::ostringstream out;
  out << CString("shown");
  EXPECT_EQ("shown", out.str());
}

}  // namespace
