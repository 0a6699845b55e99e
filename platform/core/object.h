// CObject: the root of the engine's classes, with a run-time class record, a validity
// check and a diagnostic dump; and CDumpContext, the stream dumps are written to.
#pragma once

#include <iosfwd>

#include "platform/core/diag.h"
#include "platform/core/types.h"

class CObject;
class CArchive;
class CDumpContext;
class CString;

// One per class that declares itself dynamic: its name, its base and, for classes
// declared with DECLARE_DYNCREATE, a function that creates a default instance.
struct CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  CObject* (*m_pfnCreateObject)();

  // A new default instance owned by the caller, or nullptr when the class has no
  // creation function. Out of memory raises CMemoryException.
  CObject* CreateObject() const;
  // TRUE when this class is pBaseClass or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(cls) (static_cast<const CRuntimeClass*>(&cls::class##cls))

// Both macros leave the class body in public access.
#define DECLARE_DYNAMIC(cls)             \
 public:                                 \
  static const CRuntimeClass class##cls; \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define QUILLON_IMPLEMENT_RUNTIMECLASS(cls, base, pfnNew)                    \
  const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base), pfnNew}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }

#define IMPLEMENT_DYNAMIC(cls, base) QUILLON_IMPLEMENT_RUNTIMECLASS(cls, base, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)             \
  CObject* cls::CreateObject() { return new cls; } \
  QUILLON_IMPLEMENT_RUNTIMECLASS(cls, base, &cls::CreateObject)

class CObject {
 public:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
  virtual ~CObject();

  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);  // default: nothing to store
  virtual void AssertValid() const;
  // Writes "a <class name> at $<hex address>\n".
  virtual void Dump(CDumpContext& dc) const;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static const CRuntimeClass classCObject;
};

// Diagnostic output for Dump. Writes to the given stream, or to the trace when none.
class CDumpContext {
 public:
  explicit CDumpContext(std::ostream* out = nullptr);
  CDumpContext(const CDumpContext&) = delete;
  CDumpContext& operator=(const CDumpContext&) = delete;

  // How deep a dump goes into contained objects; 0 = the object itself only.
  int GetDepth() const;
  void SetDepth(int nNewDepth);

  CDumpContext& operator<<(const char* text);
  CDumpContext& operator<<(const CString& text);
  CDumpContext& operator<<(char ch);
  CDumpContext& operator<<(int n);
  CDumpContext& operator<<(unsigned n);
  CDumpContext& operator<<(long n);
  CDumpContext& operator<<(unsigned long n);
  CDumpContext& operator<<(short n);
  CDumpContext& operator<<(unsigned short n);
  CDumpContext& operator<<(long long n);
  CDumpContext& operator<<(unsigned long long n);
  CDumpContext& operator<<(double d);          // shortest text that reads back the same
  CDumpContext& operator<<(const void* p);     // "$" + lowercase hex; nullptr as "$0"
  CDumpContext& operator<<(const CObject* p);  // p->Dump(*this); nullptr as "$0"
  CDumpContext& operator<<(const CObject& obj);

  void Flush();

 private:
  std::ostream* m_pOut;
  int m_nDepth = 0;
};
