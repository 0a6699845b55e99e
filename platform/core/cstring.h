// CString: counted 8-bit text in its own buffer, always NUL-terminated.
//
// Length and capacity are separate. Anything that fits in the capacity is done in place,
// so a buffer handed out by GetBuffer / GetBufferSetLength keeps its address for as long
// as the text fits; a column buffer can be refilled again and again. While the string is
// locked (LockBuffer ... UnlockBuffer) its buffer is bound elsewhere: a text that outgrows
// it moves to a buffer of its own while the bound one stays alive, unchanged, for whoever
// holds its address, and the text goes back into it as soon as a text that fits is
// assigned. Copies are deep.
#pragma once

#include <cstdarg>
#include <iosfwd>
#include <memory>

#include "platform/core/types.h"

class CString {
 public:
  CString() = default;
  CString(const char* psz);               // nullptr = empty
  CString(const char* pch, int nLength);  // exactly nLength chars
  CString(char ch, int nRepeat);
  CString(const CString& other);
  CString(CString&& other);  // copies instead when other is locked
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other);  // takes the buffer only when the text does not fit ours
  CString& operator=(const char* psz);
  CString& operator=(char ch);

  int GetLength() const { return m_nLength; }
  BOOL IsEmpty() const { return m_nLength == 0; }
  void Empty();  // keeps the buffer

  operator LPCTSTR() const { return GetString(); }
  const char* GetString() const;
  char GetAt(int nIndex) const;
  char operator[](int nIndex) const;
  void SetAt(int nIndex, char ch);

  CString& operator+=(const CString& other);
  CString& operator+=(const char* psz);
  CString& operator+=(char ch);
  void Append(const char* pch, int nLength);

  int Compare(LPCTSTR psz) const;        // like strcmp
  int CompareNoCase(LPCTSTR psz) const;  // ASCII letters compared without case

  // Pieces; counts and positions out of range are clamped to the text.
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;

  // Index of the first match at or after nStart, or -1.
  int Find(char ch) const;
  int Find(char ch, int nStart) const;
  int Find(LPCTSTR pszSub) const;
  int Find(LPCTSTR pszSub, int nStart) const;
  int ReverseFind(char ch) const;

  void MakeUpper();  // ASCII letters
  void MakeLower();
  void TrimRight();  // blanks, tabs and line ends
  void TrimLeft();

  void Format(LPCTSTR fmt, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCTSTR fmt, va_list args) __attribute__((format(printf, 2, 0)));

  // Makes room for at least nMinBufLength chars plus the NUL, keeping the text, and
  // returns the writable buffer. The length is unchanged until ReleaseBuffer.
  LPTSTR GetBuffer(int nMinBufLength);
  // Ends direct writing: the length becomes nNewLength, or with -1 that of the
  // NUL-terminated text in the buffer.
  void ReleaseBuffer(int nNewLength = -1);
  // GetBuffer(n) with the length set to n.
  LPTSTR GetBufferSetLength(int nNewLength);
  void FreeExtra();                                // capacity down to the length
  int GetAllocLength() const { return m_nAlloc; }  // chars that fit without moving

  LPTSTR LockBuffer();  // binds the buffer; a second lock is the same lock
  void
  UnlockBuffer();  // one unlock releases it (and a bound buffer outgrown); harmless when not locked
  BOOL IsLocked() const { return m_bLocked; }
  // The text no longer fits the locked buffer and lives elsewhere.
  BOOL HasOutgrownLock() const { return m_pBound != nullptr; }
  // The address that was locked, outgrown or not.
  const char* GetLockedBuffer() const { return m_pBound ? m_pBound.get() : GetString(); }
  // Drops a text that outgrew the lock and takes up the locked buffer again, with
  // whatever was written into it (up to its first NUL) as the text.
  void ReturnToLockedBuffer();

 private:
  char* Data() { return m_pBuf.get(); }
  // Capacity for nLength chars; keeps the first nKeep chars when the buffer moves.
  void Reserve(int nLength, int nKeep);
  void Assign(const char* pch, int nLength);
  void SetLength(int nLength);
  // Before the buffer moves: a locked one is kept as the bound buffer.
  void KeepBoundBuffer();
  // Back into the bound buffer when nLength fits it, keeping the first nKeep chars.
  BOOL ReturnHome(int nLength, int nKeep);

  std::unique_ptr<char[]> m_pBuf;  // nullptr while nothing was ever allocated
  int m_nLength = 0;
  int m_nAlloc = 0;
  bool m_bLocked = false;
  std::unique_ptr<char[]> m_pBound;  // the locked buffer while the text outgrows it
  int m_nBoundAlloc = 0;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);

std::ostream& operator<<(std::ostream& os, const CString& s);
