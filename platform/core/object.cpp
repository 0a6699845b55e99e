/*
 * Compares classes at run time through a chain of class records, and turns values into text for
 * diagnostic dumps. GetRuntimeClass is virtual, so IsKindOf and Dump work from the record of the
 * object's own class. Each insertion ends in the const char* overload, which picks the stream or
 * the trace.
 */
#include "platform/core/object.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <new>
#include <ostream>

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/trace.h"

// --- CRuntimeClass ---

CObject* CRuntimeClass::CreateObject() const {
  if (!m_pfnCreateObject) {
    Trace("Error: cannot create an object of class %s, it has no creation function.\n",
          m_lpszClassName);
    return nullptr;
  }
  // Only bad_alloc is translated; whatever else the constructor throws reaches the caller
  // unchanged.
  try {
    return m_pfnCreateObject();
  } catch (const std::bad_alloc&) {
    ThrowMemoryException();
  }
}

// Records are compared by address, not by name, walking up until the null base of CObject's
// record. From CCmdTarget, asking for CObject matches at the second step; from CObject, asking for
// CCmdTarget runs out and gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  ASSERT(pBaseClass != nullptr);
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

// --- CObject ---

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {
  // Reached through a pointer, so a null object shows up here rather than later.
  const void* self = this;
  ASSERT(self != nullptr);
}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this)
     << "\n";
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// --- CDumpContext ---

namespace {

// fmt must match the type N exactly. The longest 64-bit decimal takes 20 characters, so 32 leaves
// room for the terminator.
template <class N>
void FormatNumber(CDumpContext& dc, const char* fmt, N n) {
  char text[32];
  std::snprintf(text, sizeof text, fmt, n);
  dc << static_cast<const char*>(text);
}

}  // namespace

CDumpContext::CDumpContext(std::ostream* out) : m_pOut(out) {}

int CDumpContext::GetDepth() const { return m_nDepth; }
void CDumpContext::SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

CDumpContext& CDumpContext::operator<<(const char* text) {
  if (!text) text = "(null)";
  // TraceText does no formatting, so a percent sign in the text comes out as it is.
  if (m_pOut)
    *m_pOut << text;
  else
    TraceText(text);
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& text) { return *this << text.GetString(); }

CDumpContext& CDumpContext::operator<<(char ch) {
  const char text[2] = {ch, '\0'};
  return *this << static_cast<const char*>(text);
}

CDumpContext& CDumpContext::operator<<(int n) {
  FormatNumber(*this, "%d", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned n) {
  FormatNumber(*this, "%u", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(long n) {
  FormatNumber(*this, "%ld", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned long n) {
  FormatNumber(*this, "%lu", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(short n) { return *this << static_cast<int>(n); }
CDumpContext& CDumpContext::operator<<(unsigned short n) {
  return *this << static_cast<unsigned>(n);
}
CDumpContext& CDumpContext::operator<<(long long n) {
  FormatNumber(*this, "%lld", n);
  return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned long long n) {
  FormatNumber(*this, "%llu", n);
  return *this;
}

CDumpContext& CDumpContext::operator<<(double d) {
  char text[32];
  // to_chars writes no terminator, so one byte is held back for it; the shortest form of a double
  // takes at most 24 characters, well inside the 31 offered.
  auto result = std::to_chars(text, text + sizeof text - 1, d);
  *result.ptr = '\0';
  return *this << static_cast<const char*>(text);
}

CDumpContext& CDumpContext::operator<<(const void* p) {
  FormatNumber(*this, "$%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* p) {
  // The cast selects the const void* overload, which prints "$0"; Dump must not be called on a
  // null object.
  if (!p) return *this << static_cast<const void*>(nullptr);
  p->Dump(*this);
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& obj) { return *this << &obj; }

void CDumpContext::Flush() {
  if (m_pOut) m_pOut->flush();
}
