/*
 * Supplies the runtime class data and the disposal of exceptions.
 */
#include "platform/core/exception.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException() = default;

void CException::Delete() {
  // The object may be gone after this, so nothing follows it.
  if (m_bAutoDelete) delete this;
}

CMemoryException::CMemoryException() = default;

void ThrowMemoryException() { throw new CMemoryException; }
