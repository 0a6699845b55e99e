/*
 * Stores bytes in a vector behind an int-indexed interface and moves them to and from an archive
 * as a count followed by the raw bytes. GetAt and SetAt go through the two index operators, so the
 * range check sits there alone. Indexes run from 0 to GetSize() - 1, and Add is the call that
 * grows the array by one element.
 */
#include "platform/core/cbytearray.h"

#include "platform/core/memfile.h"

IMPLEMENT_DYNCREATE(CByteArray, CObject)

void CByteArray::SetSize(int nNewSize) {
  ASSERT(nNewSize >= 0);
  m_data.resize(static_cast<size_t>(nNewSize));
}

BYTE* CByteArray::GetData() { return m_data.empty() ? nullptr : m_data.data(); }
const BYTE* CByteArray::GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

BYTE CByteArray::GetAt(int nIndex) const { return (*this)[nIndex]; }
void CByteArray::SetAt(int nIndex, BYTE b) { (*this)[nIndex] = b; }

BYTE& CByteArray::operator[](int nIndex) {
  ASSERT(nIndex >= 0 && nIndex < GetSize());
  return m_data[static_cast<size_t>(nIndex)];
}

BYTE CByteArray::operator[](int nIndex) const {
  ASSERT(nIndex >= 0 && nIndex < GetSize());
  return m_data[static_cast<size_t>(nIndex)];
}

int CByteArray::Add(BYTE b) {
  m_data.push_back(b);
  return GetSize() - 1;
}

// Swapping with an empty temporary gives the memory back; clear() would leave the capacity
// allocated.
void CByteArray::RemoveAll() { std::vector<BYTE>().swap(m_data); }

void CByteArray::Copy(const CByteArray& src) {
  // A vector may not be assigned from a range of its own elements, so self-copy is skipped.
  if (this != &src) m_data.assign(src.m_data.begin(), src.m_data.end());
}

void CByteArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_data.size());
    if (!m_data.empty()) ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
    return;
  }
  DWORD n = 0;
  ar >> n;
  // Read piecewise so a damaged count cannot ask for a huge block up front.
  m_data.clear();
  BYTE chunk[512];
  while (n > 0) {
    UINT part = n < sizeof chunk ? n : static_cast<UINT>(sizeof chunk);
    // With n = 1300 the parts are 512, 512 and 276. A short read throws, leaving the chunks
    // already appended in the array.
    if (ar.Read(chunk, part) != part) ThrowArchiveException(CArchiveException::endOfFile);
    m_data.insert(m_data.end(), chunk, chunk + part);
    n -= part;
  }
}

void CByteArray::AssertValid() const { CObject::AssertValid(); }

void CByteArray::Dump(CDumpContext& dc) const {
  CObject::Dump(dc);
  dc << "with " << GetSize() << " elements\n";
}
