// CByteArray: a growable array of bytes, copied deeply.
#pragma once

#include <vector>

#include "platform/core/object.h"

class CByteArray : public CObject {
  DECLARE_DYNCREATE(CByteArray)
 public:
  CByteArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetUpperBound() const { return GetSize() - 1; }
  // New elements are 0. Shrinking and regrowing within the old size keep the data in place.
  void SetSize(int nNewSize);

  // nullptr when the array is empty.
  BYTE* GetData();
  const BYTE* GetData() const;

  BYTE GetAt(int nIndex) const;
  void SetAt(int nIndex, BYTE b);
  BYTE& operator[](int nIndex);
  BYTE operator[](int nIndex) const;

  int Add(BYTE b);  // index of the new element
  void RemoveAll();
  void Copy(const CByteArray& src);  // in place when it fits

  bool operator==(const CByteArray& other) const { return m_data == other.m_data; }
  bool operator!=(const CByteArray& other) const { return m_data != other.m_data; }

  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

 private:
  std::vector<BYTE> m_data;
};
