/*
 * Checks the movable memory blocks behind the GlobalAlloc family. A block is reached by locking
 * its handle, locks are counted, and resizing needs a count of zero. Each test therefore balances
 * its locks before it resizes or frees, except where the refusal itself is tested.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/memblock.h"

namespace {

TEST(CoreMemBlock, LockWriteUnlockAndFree) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(16u, GlobalSize(h));
  char* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(nullptr, p);
  std::memcpy(p, "0123456789abcdef", 16);
  EXPECT_EQ(p, GlobalLock(h));   // a second lock, same bytes
  EXPECT_TRUE(GlobalUnlock(h));  // still locked once
  // False here reports that the last lock is gone, not that the call failed.
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(0, std::memcmp("0123456789abcdef", GlobalLock(h), 16));
  GlobalUnlock(h);
  EXPECT_EQ(nullptr, GlobalFree(h));
}

TEST(CoreMemBlock, ReAllocKeepsContentAndFailsWhileLocked) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(nullptr, h);
  // This lock stays open so that the resize below is refused. Locking again for the comparison
  // brings the count to two, hence the two unlocks.
  std::memcpy(GlobalLock(h), "abcd", 4);
  EXPECT_EQ(nullptr, GlobalReAlloc(h, 100, GMEM_MOVEABLE));
  EXPECT_EQ(4u, GlobalSize(h));
  EXPECT_EQ(0, std::memcmp("abcd", GlobalLock(h), 4));  // untouched
  GlobalUnlock(h);
  GlobalUnlock(h);

  // The returned handle replaces h from here on. Zero filling applies to the added bytes 4 to 99
  // and must leave "abcd" alone.
  HGLOBAL bigger = GlobalReAlloc(h, 100, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(nullptr, bigger);
  EXPECT_EQ(100u, GlobalSize(bigger));
  const char* p = static_cast<const char*>(GlobalLock(bigger));
  EXPECT_EQ(0, std::memcmp("abcd", p, 4));
  for (int i = 4; i < 100; ++i) ASSERT_EQ(0, p[i]) << i;
  GlobalUnlock(bigger);

  HGLOBAL smaller = GlobalReAlloc(bigger, 2, GMEM_MOVEABLE);
  ASSERT_NE(nullptr, smaller);
  EXPECT_EQ(2u, GlobalSize(smaller));
  EXPECT_EQ(0, std::memcmp("ab", GlobalLock(smaller), 2));
  GlobalUnlock(smaller);
  GlobalFree(smaller);
}

TEST(CoreMemBlock, ZeroInitAndEdgeCases) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  const unsigned char* p = static_cast<const unsigned char*>(GlobalLock(h));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(0, p[i]) << i;
  GlobalUnlock(h);
  GlobalFree(h);

  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0u, GlobalSize(empty));
  EXPECT_NE(nullptr, GlobalLock(empty));
  GlobalUnlock(empty);
  GlobalFree(empty);

  EXPECT_EQ(0u, GlobalSize(nullptr));
  EXPECT_EQ(nullptr, GlobalLock(nullptr));
  EXPECT_EQ(nullptr, GlobalFree(nullptr));
}

TEST(CoreMemBlock, AllocationFailureReturnsNull) {
  // The limit outlasts the test, so the old value is kept and put back at the end. It is
  // inclusive: 100 bytes succeed and 101 fail, and a failed resize leaves the old block valid.
  size_t saved = SetMemoryBlockLimit(100);
  EXPECT_EQ(nullptr, GlobalAlloc(GMEM_MOVEABLE, 101));
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
  ASSERT_NE(nullptr, h);
  std::memcpy(GlobalLock(h), "kept", 4);
  GlobalUnlock(h);
  EXPECT_EQ(nullptr, GlobalReAlloc(h, 101, GMEM_MOVEABLE));
  EXPECT_EQ(100u, GlobalSize(h));
  EXPECT_EQ(0, std::memcmp("kept", GlobalLock(h), 4));
  GlobalUnlock(h);
  GlobalFree(h);
  EXPECT_EQ(100u, SetMemoryBlockLimit(saved));
}

}  // namespace
