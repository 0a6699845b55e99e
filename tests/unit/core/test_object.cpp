/*
 * Checks the run-time class records behind CObject, the dump context that prints objects, and who
 * deletes a thrown exception. The small classes at the top give the outcomes to tell apart:
 * recognised only, created from its record, and creation that fails. The tests take a record from
 * RUNTIME_CLASS and then ask it for names, ancestry or a new object. Text meant for the trace is
 * caught by a CapturingTraceSink, which has to exist before the call that writes.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/memfile.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"

namespace {

// A small hierarchy: one class that can only be recognised, one that can also be created.
class CAnimal : public CObject {
  DECLARE_DYNAMIC(CAnimal)
};
IMPLEMENT_DYNAMIC(CAnimal, CObject)

class CDog : public CAnimal {
  DECLARE_DYNCREATE(CDog)
 public:
  int legs = 4;
};
IMPLEMENT_DYNCREATE(CDog, CAnimal)

class CCat : public CAnimal {
  DECLARE_DYNAMIC(CCat)
};
IMPLEMENT_DYNAMIC(CCat, CAnimal)

// Creation that runs out of memory.
class CHungry : public CObject {
  DECLARE_DYNCREATE(CHungry)
 public:
  // A class's own operator new is chosen over the global one, so creating a CHungry fails before
  // its constructor runs and without using up real memory.
  static void* operator new(size_t) { throw std::bad_alloc(); }
  // The matching operator new never returns a block, so there is nothing here to release.
  static void operator delete(void*) {}
};
IMPLEMENT_DYNCREATE(CHungry, CObject)

class CCountedException : public CException {
 public:
  // The counter belongs to the caller and must outlive the exception, because the destructor
  // writes through the pointer. Leave bAutoDelete at TRUE for objects made with new and pass FALSE
  // for one on the stack.
  explicit CCountedException(int* destroyed, BOOL bAutoDelete = TRUE)
      : CException(bAutoDelete), m_destroyed(destroyed) {}
  ~CCountedException() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

// Spells an address the way the dump context does: a dollar sign, then lower-case hexadecimal
// without leading zeros, so 0xABCDEF becomes "$abcdef".
std::string Hex(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "$%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return text;
}

TEST(CoreObject, RuntimeClassRecords) {
  EXPECT_STREQ("CObject", RUNTIME_CLASS(CObject)->m_lpszClassName);
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);
  EXPECT_STREQ("CDog", RUNTIME_CLASS(CDog)->m_lpszClassName);
  EXPECT_EQ(RUNTIME_CLASS(CAnimal), RUNTIME_CLASS(CDog)->m_pBaseClass);
  EXPECT_STREQ("CException", RUNTIME_CLASS(CException)->m_lpszClassName);
  EXPECT_STREQ("CMemoryException", RUNTIME_CLASS(CMemoryException)->m_lpszClassName);

  // Asking through a base reference shows that the answer follows the object's real class, not the
  // type of the reference.
  CDog dog;
  const CObject& asObject = dog;
  EXPECT_EQ(RUNTIME_CLASS(CDog), asObject.GetRuntimeClass());
}

TEST(CoreObject, IsKindOf) {
  CDog dog;
  CCat cat;
  CMemoryException memory;
  CArchiveException archive;
  CObject plain;
  struct Case {
    const char* what;
    const CObject& object;
    const CRuntimeClass* kind;
    bool expected;
  };
  // IsKindOf climbs from the object's own class to its bases. CDog therefore matches CDog, CAnimal
  // and CObject, but neither its sibling CCat nor, in the other direction, a base asked about a
  // derived class.
  const Case cases[] = {
      {"dog is a dog", dog, RUNTIME_CLASS(CDog), true},
      {"dog is an animal", dog, RUNTIME_CLASS(CAnimal), true},
      {"dog is an object", dog, RUNTIME_CLASS(CObject), true},
      {"dog is no cat", dog, RUNTIME_CLASS(CCat), false},
      {"cat is no dog", cat, RUNTIME_CLASS(CDog), false},
      {"animal base is no dog", plain, RUNTIME_CLASS(CAnimal), false},
      {"memory is an exception", memory, RUNTIME_CLASS(CException), true},
      {"archive is an exception", archive, RUNTIME_CLASS(CException), true},
      {"archive is no memory exception", archive, RUNTIME_CLASS(CMemoryException), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, static_cast<bool>(c.object.IsKindOf(c.kind))) << c.what;
}

TEST(CoreObject, CreateObject) {
  // CreateObject hands over a heap object that the caller must delete, hence the smart pointer.
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CDog)->CreateObject());
  ASSERT_NE(nullptr, created);
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CDog)));
  EXPECT_EQ(4, static_cast<CDog*>(created.get())->legs);

  // CCat is declared without creation, so its record returns null and traces an error naming the
  // class instead of throwing.
  CapturingTraceSink trace;
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CCat)->CreateObject());
  EXPECT_NE(std::string::npos, trace.text.find("Error:"));
  EXPECT_NE(std::string::npos, trace.text.find("CCat"));

  // The std::bad_alloc from CHungry's operator new has to arrive as a CMemoryException pointer,
  // since callers catch CException*.
  try {
    RUNTIME_CLASS(CHungry)->CreateObject();
    ADD_FAILURE() << "no exception";
  } catch (CException* e) {
    ExceptionOwner owner(e);
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
  }
}

TEST(CoreObject, DumpFormats) {
  std::ostringstream out;
  CDumpContext dc(&out);
  CDog dog;
  const CObject* none = nullptr;
  // The values sit at the edges of their types: 4294967295 would show as -1 if it passed through a
  // signed int, and LLONG_MIN has no positive counterpart. Null pointers print as $0 whether they
  // are plain addresses or objects.
  dc << "text " << CString("counted") << ' ' << -5 << ' ' << 4294967295u << ' ' << -6L << ' '
     << 18446744073709551615UL << ' ' << static_cast<short>(-3) << ' '
     << static_cast<unsigned short>(65535) << ' ' << LLONG_MIN << ' ' << 7ULL << ' ' << 1.5 << ' '
     << 0.1 << ' ' << 1e300 << ' ' << TRUE << ' ' << static_cast<const void*>(nullptr) << ' '
     << reinterpret_cast<const void*>(0xABCDEF) << ' ' << none << '\n';
  // An object prints the same line by reference and by pointer, which is why the expected text
  // holds it twice.
  dc << dog << &dog;
  // Flushing first keeps the comparison independent of anything the context may hold back.
  dc.Flush();
  std::string object = "a CDog at " + Hex(&dog) + "\n";
  EXPECT_EQ(
      "text counted -5 4294967295 -6 18446744073709551615 -3 65535 "
      "-9223372036854775808 7 1.5 0.1 1e+300 1 $0 $abcdef $0\n" +
          object + object,
      out.str());
}

TEST(CoreObject, DumpWithoutStreamGoesToTheTrace) {
  CapturingTraceSink trace;
  // A context built without a stream writes to the current trace sink.
  CDumpContext dc;
  CObject plain;
  dc << &plain;
  EXPECT_EQ("a CObject at " + Hex(&plain) + "\n", trace.text);
  dc.SetDepth(2);
  EXPECT_EQ(2, dc.GetDepth());
}

TEST(CoreException, DeleteDisposesOnlyOfAutoDeletingExceptions) {
  int destroyed = 0;
  (new CCountedException(&destroyed))->Delete();
  EXPECT_EQ(1, destroyed);

  {
    // Delete must leave a stack object alone. The count stays at 1 here and reaches 2 only when
    // the scope ends.
    CCountedException onStack(&destroyed, FALSE);
    onStack.Delete();
    EXPECT_EQ(1, destroyed);
  }
  EXPECT_EQ(2, destroyed);

  try {
    throw new CCountedException(&destroyed);
  } catch (CException* e) {
    // The owner deletes the exception when the catch block ends, not at once: 2 inside the block,
    // 3 after it. Until then e can still be used.
    ExceptionOwner owner(e);
    EXPECT_EQ(2, destroyed);
  }
  EXPECT_EQ(3, destroyed);
  ExceptionOwner empty(nullptr);  // nothing to delete
}

TEST(CoreException, ThrowMemoryException) {
  try {
    ThrowMemoryException();
  } catch (CException* e) {
    ExceptionOwner owner(e);
    EXPECT_STREQ("CMemoryException", e->GetRuntimeClass()->m_lpszClassName);
    // Returning here keeps the failure below for the case where the call comes back without
    // throwing.
    return;
  }
  ADD_FAILURE() << "nothing thrown";
}

}  // namespace
