// CMemFile, a file in memory, and CArchive, the buffered stream that stores values in a
// file and loads them back. The layout is this program's own: native byte order,
// texts as a 32-bit length followed by the chars.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  virtual UINT Read(void* lpBuf, UINT nCount) = 0;  // bytes read; fewer at the end
  virtual void Write(const void* lpBuf, UINT nCount) = 0;
  // Moves to off from begin, current or end and returns the new position; a position
  // before the start is a programming error.
  virtual long Seek(long lOff, UINT nFrom) = 0;
  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
  virtual DWORD GetLength() const = 0;
  virtual void SetLength(DWORD dwNewLen) = 0;
  virtual DWORD GetPosition() const = 0;
  virtual void Flush();
  virtual void Close() = 0;
};

class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  // The buffer grows in multiples of nGrowBytes (0: exactly as needed).
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(const CMemFile&) = delete;
  CMemFile& operator=(const CMemFile&) = delete;
  ~CMemFile() override;

  UINT Read(void* lpBuf, UINT nCount) override;
  // Writing past the length extends the file (a gap reads as zero bytes). Growing past
  // 4 GB or out of memory raises CMemoryException.
  void Write(const void* lpBuf, UINT nCount) override;
  long Seek(long lOff, UINT nFrom) override;
  DWORD GetLength() const override { return m_nFileSize; }
  // Growing fills with zero bytes; shrinking below the position moves the position back.
  void SetLength(DWORD dwNewLen) override;
  DWORD GetPosition() const override { return m_nPosition; }
  // Frees the buffer; the file is empty afterwards and may be used again.
  void Close() override;

  DWORD GetBufferSize() const { return m_nBufferSize; }  // bytes allocated

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

 private:
  void GrowBuffer(DWORD dwNewLen);

  UINT m_nGrowBytes;
  std::unique_ptr<BYTE[]> m_pBuffer;
  DWORD m_nBufferSize = 0;
  DWORD m_nFileSize = 0;
  DWORD m_nPosition = 0;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
  explicit CArchiveException(int cause = none);

  int m_cause;
};

[[noreturn]] void ThrowArchiveException(int cause);

// Stores into or loads from a file through a buffer of nBufSize bytes. The file must
// outlive the archive. A storing archive writes its buffer out on Flush, Close and
// destruction.
class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 512);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  ~CArchive();

  BOOL IsLoading() const { return m_nMode == load; }
  BOOL IsStoring() const { return m_nMode == store; }
  CFile* GetFile() const { return m_pFile; }

  void Write(const void* lpBuf, UINT nCount);
  UINT Read(void* lpBuf, UINT nCount);  // bytes read; fewer at the end, no exception
  void Flush();
  void Close();  // flushes and lets go of the file

  // Values; loading one that the file does not hold in full raises
  // CArchiveException(endOfFile). LONG is int and DWORD is UINT, so they share overloads.
  CArchive& operator<<(BYTE v) { return Store(v); }
  CArchive& operator<<(WORD v) { return Store(v); }
  CArchive& operator<<(short v) { return Store(v); }
  CArchive& operator<<(int v) { return Store(v); }
  CArchive& operator<<(DWORD v) { return Store(v); }
  CArchive& operator<<(long long v) { return Store(v); }
  CArchive& operator<<(unsigned long long v) { return Store(v); }
  CArchive& operator<<(float v) { return Store(v); }
  CArchive& operator<<(double v) { return Store(v); }
  CArchive& operator<<(const void* p) { return Store(p); }  // an address, for comparison only
  CArchive& operator<<(const CString& s);
  CArchive& operator<<(const char* psz);  // same form as a CString

  CArchive& operator>>(BYTE& v) { return Load(v); }
  CArchive& operator>>(WORD& v) { return Load(v); }
  CArchive& operator>>(short& v) { return Load(v); }
  CArchive& operator>>(int& v) { return Load(v); }
  CArchive& operator>>(DWORD& v) { return Load(v); }
  CArchive& operator>>(long long& v) { return Load(v); }
  CArchive& operator>>(unsigned long long& v) { return Load(v); }
  CArchive& operator>>(float& v) { return Load(v); }
  CArchive& operator>>(double& v) { return Load(v); }
  CArchive& operator>>(const void*& p) { return Load(p); }
  CArchive& operator>>(void*& p) { return Load(p); }
  CArchive& operator>>(CString& s);

 private:
  template <class V>
  CArchive& Store(const V& v) {
    Write(&v, sizeof v);
    return *this;
  }
  template <class V>
  CArchive& Load(V& v) {
    ReadExactly(&v, sizeof v);
    return *this;
  }
  void ReadExactly(void* lpBuf, UINT nCount);  // or raise endOfFile
  UINT Fill();                                 // refills the load buffer; bytes now held

  CFile* m_pFile;
  UINT m_nMode;
  std::vector<BYTE> m_buffer;
  UINT m_nCur = 0;  // next byte in the buffer
  UINT m_nMax = 0;  // bytes held (load) or written (store)
};
