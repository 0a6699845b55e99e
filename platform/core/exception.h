// Exceptions of the engine: created with new, thrown as pointers, disposed of with Delete.
#pragma once

#include <memory>

#include "platform/core/object.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  // bAutoDelete FALSE is for an exception object that is not on the heap.
  explicit CException(BOOL bAutoDelete = TRUE);
  ~CException() override;

  // The one way a handler disposes of a caught CException*: deletes it when auto-deleting.
  void Delete();

 protected:
  BOOL m_bAutoDelete;
};

struct ExceptionDeleter {
  void operator()(CException* e) const {
    if (e) e->Delete();
  }
};
// catch (CException* e) { ExceptionOwner owner(e); ... }
using ExceptionOwner = std::unique_ptr<CException, ExceptionDeleter>;

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException();
};

// throw new CMemoryException
[[noreturn]] void ThrowMemoryException();
