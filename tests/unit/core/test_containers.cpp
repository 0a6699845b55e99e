/*
 * Exercises the pointer list and the byte array through their public calls. The list tests walk
 * with a POSITION that GetNext or GetPrev moves along until it is null, then compare the values
 * behind the stored pointers with expected vectors. The lists store addresses of the tests' own
 * variables, so those variables are declared first and outlive the list. The array tests look at
 * zero filling, deep copies and when the element address has to stay put.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/cbytearray.h"
#include "platform/core/ptrlist.h"

namespace {

// GetNext returns the element at pos and moves pos on, so the loop has no step of its own. Each
// stored pointer is dereferenced, so none may be null.
std::vector<int> Contents(const CTypedPtrList<int>& list) {
  std::vector<int> values;
  for (POSITION pos = list.GetHeadPosition(); pos;) values.push_back(*list.GetNext(pos));
  return values;
}

TEST(CorePtrList, RemovalDuringIteration) {
  struct Case {
    const char* what;
    bool (*remove)(int value);
    std::vector<int> remaining;
  };
  const Case cases[] = {
      {"every even one", [](int v) { return v % 2 == 0; }, {1, 3, 5}},
      {"the head", [](int v) { return v == 1; }, {2, 3, 4, 5, 6}},
      {"the tail", [](int v) { return v == 6; }, {1, 2, 3, 4, 5}},
      {"all", [](int) { return true; }, {}},
      {"none", [](int) { return false; }, {1, 2, 3, 4, 5, 6}},
  };
  int values[] = {1, 2, 3, 4, 5, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTypedPtrList<int> list;
    for (int& v : values) list.AddTail(&v);
    std::vector<int> visited;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      // GetNext moves pos to the next node before the removal, so RemoveAt(current) cannot pull
      // the node out from under the walk. When 2 is removed, pos already stands on 3, and all six
      // values are still visited.
      POSITION current = pos;
      int* p = list.GetNext(pos);
      visited.push_back(*p);
      if (c.remove(*p)) list.RemoveAt(current);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), visited);
    EXPECT_EQ(c.remaining, Contents(list));
    EXPECT_EQ(static_cast<int>(c.remaining.size()), list.GetCount());
    EXPECT_EQ(c.remaining.empty(), static_cast<bool>(list.IsEmpty()));
    if (!c.remaining.empty()) {
      EXPECT_EQ(c.remaining.front(), *list.GetHead());
      EXPECT_EQ(c.remaining.back(), *list.GetTail());
    }
    list.AddTail(&values[0]);  // links stay usable after the removals
    EXPECT_EQ(1, Contents(list).back());
  }
}

TEST(CorePtrList, AddFindAndRemove) {
  int a = 1, b = 2, c = 3, absent = 9;
  CTypedPtrList<int> list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.GetHeadPosition());
  POSITION pb = list.AddTail(&b);
  list.AddHead(&a);
  list.AddTail(&c);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(list));
  EXPECT_EQ(pb, list.Find(&b));
  EXPECT_EQ(nullptr, list.Find(&absent));
  EXPECT_EQ(&b, list.GetAt(pb));

  list.AddTail(&a);  // a second time
  POSITION first = list.Find(&a);
  // The search begins after the given position; if it included it, it would return first again.
  POSITION second = list.Find(&a, first);
  ASSERT_NE(nullptr, second);
  EXPECT_NE(first, second);
  EXPECT_EQ(nullptr, list.Find(&a, second));

  std::vector<int> backwards;
  for (POSITION pos = list.GetTailPosition(); pos;) backwards.push_back(*list.GetPrev(pos));
  EXPECT_EQ((std::vector<int>{1, 3, 2, 1}), backwards);

  // The list is now a, b, c, a, so both ends give &a and 2, 3 remain.
  EXPECT_EQ(&a, list.RemoveHead());
  EXPECT_EQ(&a, list.RemoveTail());
  EXPECT_EQ((std::vector<int>{2, 3}), Contents(list));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(0, list.GetCount());
}

TEST(CoreByteArray, SizeElementsAndCopies) {
  CByteArray bytes;
  EXPECT_EQ(nullptr, bytes.GetData());
  // Add returns the index of the new element, not the new count.
  EXPECT_EQ(0, bytes.Add(0x11));
  EXPECT_EQ(1, bytes.Add(0x22));
  bytes.SetSize(4);  // new elements are zero
  EXPECT_EQ(4, bytes.GetSize());
  EXPECT_EQ(0x22, bytes.GetAt(1));
  EXPECT_EQ(0, bytes[3]);
  bytes[2] = 0x33;
  bytes.SetAt(3, 0x44);
  const CByteArray& view = bytes;
  EXPECT_EQ(0x33, view[2]);
  EXPECT_EQ(0x44, view.GetData()[3]);

  CByteArray copy(bytes);
  copy[0] = 0;
  EXPECT_EQ(0x11, bytes[0]);  // deep
  EXPECT_FALSE(copy == bytes);
  copy[0] = 0x11;
  EXPECT_TRUE(copy == bytes);

  // A bound array keeps its element address when refilled within its size.
  CByteArray bound;
  bound.SetSize(8);
  BYTE* address = bound.GetData();
  bound.Copy(bytes);
  EXPECT_EQ(address, bound.GetData());
  EXPECT_TRUE(bound == bytes);
  // Growing back from 4 to 8 elements reuses the buffer, and the elements regained must read as
  // zero.
  bound.SetSize(8);
  EXPECT_EQ(address, bound.GetData());
  EXPECT_EQ(0, bound[7]);

  bound.RemoveAll();
  EXPECT_EQ(0, bound.GetSize());
  EXPECT_EQ(nullptr, bound.GetData());
}

TEST(CoreByteArray, Dump) {
  CByteArray bytes;
  bytes.SetSize(3);
  std::ostringstream out;
  CDumpContext dc(&out);
  dc << bytes;
  EXPECT_NE(std::string::npos, out.str().find("a CByteArray at $"));
  EXPECT_NE(std::string::npos, out.str().find("with 3 elements\n"));
}

}  // namespace
