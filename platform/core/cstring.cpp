/*
 * Keeps counted text in one heap buffer and changes it in place while the capacity allows.
 * Constructors, assignments and formatting end in Assign and += ends in Append; both reuse the
 * buffer or allocate a new one, then call SetLength, which stores the length and writes the NUL.
 * The capacity m_nAlloc leaves out the NUL, so a buffer has m_nAlloc + 1 bytes and m_nLength never
 * exceeds m_nAlloc. A string without a buffer has length 0 and reads as "". Direct writing runs
 * from GetBuffer to ReleaseBuffer, and binding from LockBuffer to UnlockBuffer.
 */
#include "platform/core/cstring.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>
#include <vector>

#include "platform/core/diag.h"
#include "platform/core/exception.h"

namespace {

// Room for nChars plus the terminating NUL; out of memory raises CMemoryException.
std::unique_ptr<char[]> Allocate(int nChars) {
  ASSERT(nChars >= 0);
  // The nothrow form returns null on failure, which is then turned into the platform's own
  // exception. The bytes are uninitialised, so callers must write the terminator themselves.
  std::unique_ptr<char[]> p(new (std::nothrow) char[static_cast<size_t>(nChars) + 1]);
  if (!p) ThrowMemoryException();
  return p;
}

// Adds two lengths, neither negative. The test subtracts instead of adding because a + b itself
// could overflow, which is undefined for int.
int CheckedSum(int a, int b) {
  if (b > INT_MAX - a) ThrowMemoryException();
  return a + b;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return. It
// does not depend on the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int Length(const char* psz) { return psz ? static_cast<int>(std::strlen(psz)) : 0; }
const char* NotNull(const char* psz) { return psz ? psz : ""; }

}  // namespace

// --- construction and assignment ---

CString::CString(const char* psz) { Assign(psz, Length(psz)); }

CString::CString(const char* pch, int nLength) {
  ASSERT(nLength >= 0 && (pch != nullptr || nLength == 0));
  Assign(pch, nLength);
}

CString::CString(char ch, int nRepeat) {
  ASSERT(nRepeat >= 0);
  if (nRepeat <= 0) return;
  std::memset(GetBuffer(nRepeat), ch, static_cast<size_t>(nRepeat));
  // The count is passed explicitly, so a repeated NUL character still gives a string of nRepeat
  // chars.
  ReleaseBuffer(nRepeat);
}

// Copies the counted text, embedded NULs included, but neither the lock nor the spare capacity of
// the source.
CString::CString(const CString& other) { Assign(other.GetString(), other.m_nLength); }

// A locked buffer stays with its owner: the engine holds its address. Copy instead.
CString::CString(CString&& other) {
  if (other.m_bLocked) {
    Assign(other.GetString(), other.m_nLength);
    return;
  }
  m_pBuf = std::move(other.m_pBuf);
  m_nLength = other.m_nLength;
  m_nAlloc = other.m_nAlloc;
  // The source has lost its buffer, so both counts must drop to 0; a leftover length would let
  // later reads index a null pointer.
  other.m_nLength = other.m_nAlloc = 0;
}

CString::~CString() = default;

CString& CString::operator=(const CString& other) {
  if (this != &other) Assign(other.GetString(), other.m_nLength);
  return *this;
}

CString& CString::operator=(CString&& other) {
  if (this == &other) return *this;
  // Text that fits is copied, so our buffer stays put (it may be bound without a lock);
  // a locked source keeps its buffer.
  bool fits = m_pBuf && other.m_nLength <= m_nAlloc;
  // Being locked ourselves also forces a copy: Assign then sets the bound buffer aside, while the
  // plain move below would free it.
  if (fits || m_bLocked || other.m_bLocked) return *this = static_cast<const CString&>(other);
  m_pBuf = std::move(other.m_pBuf);
  m_nLength = other.m_nLength;
  m_nAlloc = other.m_nAlloc;
  other.m_nLength = other.m_nAlloc = 0;
  return *this;
}

CString& CString::operator=(const char* psz) {
  Assign(psz, Length(psz));
  return *this;
}

CString& CString::operator=(char ch) {
  Assign(&ch, 1);
  return *this;
}

// --- the buffer ---

// The driver writes into a locked buffer whenever it likes, so one that the
// text outgrows is kept whole, never freed, until the lock ends.
void CString::KeepBoundBuffer() {
  // Only the first outgrowing saves a buffer. When the text grows again, m_pBound already holds
  // the bound one, and the intermediate buffer is simply freed by the caller's assignment to
  // m_pBuf.
  if (!m_bLocked || m_pBound) return;
  m_pBound = std::move(m_pBuf);
  m_nBoundAlloc = m_nAlloc;
}

BOOL CString::ReturnHome(int nLength, int nKeep) {
  // nKeep must not exceed nLength, since only nLength is checked against the bound capacity. The
  // kept chars are copied before m_pBuf is replaced, because that replacement frees the buffer
  // they come from.
  if (!m_pBound || nLength > m_nBoundAlloc) return FALSE;
  std::memcpy(m_pBound.get(), GetString(), static_cast<size_t>(nKeep));
  m_pBound[nKeep] = '\0';
  m_pBuf = std::move(m_pBound);
  m_nAlloc = m_nBoundAlloc;
  m_nLength = nKeep;
  return TRUE;
}

void CString::Reserve(int nLength, int nKeep) {
  if (m_pBuf && nLength <= m_nAlloc) return;
  if (ReturnHome(nLength, nKeep)) return;
  // Allocating comes before any member changes, so if it throws, the string still has its old text
  // and buffer.
  std::unique_ptr<char[]> fresh = Allocate(nLength);
  std::memcpy(fresh.get(), GetString(), static_cast<size_t>(nKeep));
  fresh[nKeep] = '\0';
  KeepBoundBuffer();
  m_pBuf = std::move(fresh);
  m_nAlloc = nLength;
}

void CString::Assign(const char* pch, int nLength) {
  if (nLength == 0) {
    Empty();
    return;
  }
  // The bound buffer is tried first, even if the current one would also do, so the text goes home
  // at the earliest chance.
  if (m_pBound && nLength <= m_nBoundAlloc) {
    std::memmove(m_pBound.get(), pch, static_cast<size_t>(nLength));  // before pch's buffer goes
    m_pBuf = std::move(m_pBound);
    m_nAlloc = m_nBoundAlloc;
  } else if (m_pBuf && nLength <= m_nAlloc) {
    std::memmove(Data(), pch, static_cast<size_t>(nLength));  // pch may lie in our buffer
  } else {
    std::unique_ptr<char[]> fresh = Allocate(nLength);
    // The copy must precede the assignment to m_pBuf, which may free the buffer pch points into.
    std::memcpy(fresh.get(), pch, static_cast<size_t>(nLength));
    KeepBoundBuffer();
    m_pBuf = std::move(fresh);
    m_nAlloc = nLength;
  }
  SetLength(nLength);
}

void CString::Append(const char* pch, int nLength) {
  ASSERT(nLength >= 0 && (pch != nullptr || nLength == 0));
  if (nLength == 0) return;
  int nNewLength = CheckedSum(m_nLength, nLength);
  if (m_pBuf && nNewLength <= m_nAlloc) {
    std::memmove(Data() + m_nLength, pch, static_cast<size_t>(nLength));
  } else {
    // Copy both parts before the old buffer goes: pch may lie in it. Growing by half again
    // keeps a text built by repeated += from being copied over and over.
    int nGeometric = m_nAlloc > INT_MAX / 2 ? INT_MAX : m_nAlloc + m_nAlloc / 2;
    // With capacity and length 100, adding 1 char allocates 150, while adding 80 allocates 180.
    // Near INT_MAX the growth is capped, so the half added on cannot overflow.
    int nAlloc = nNewLength > nGeometric ? nNewLength : nGeometric;
    std::unique_ptr<char[]> fresh = Allocate(nAlloc);
    std::memcpy(fresh.get(), GetString(), static_cast<size_t>(m_nLength));
    std::memcpy(fresh.get() + m_nLength, pch, static_cast<size_t>(nLength));
    KeepBoundBuffer();
    m_pBuf = std::move(fresh);
    m_nAlloc = nAlloc;
  }
  SetLength(nNewLength);
}

void CString::SetLength(int nLength) {
  // nLength may equal m_nAlloc: the NUL then lands in the extra byte Allocate added.
  ASSERT(m_pBuf && nLength >= 0 && nLength <= m_nAlloc);
  m_nLength = nLength;
  m_pBuf[nLength] = '\0';
}

void CString::Empty() {
  // Length 0 fits any bound buffer, so emptying an outgrown string always brings it back there. A
  // string that never had a buffer stays without one.
  if (ReturnHome(0, 0)) return;
  if (m_pBuf) SetLength(0);
}

// The literal stands in for a missing buffer, so callers can copy zero bytes from it or pass it to
// C functions without a null test.
const char* CString::GetString() const { return m_pBuf ? m_pBuf.get() : ""; }

LPTSTR CString::GetBuffer(int nMinBufLength) {
  ASSERT(nMinBufLength >= 0);
  // The request is raised to the current length, so asking for less than the text occupies never
  // cuts it.
  Reserve(nMinBufLength > m_nLength ? nMinBufLength : m_nLength, m_nLength);
  return Data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (!m_pBuf) {
    ASSERT(nNewLength <= 0);
    return;
  }
  // The scan for the NUL stops at m_nAlloc, so a buffer filled to capacity without a terminator
  // gets that full length, and SetLength then terminates it. Any other value must lie between 0
  // and the capacity.
  if (nNewLength == -1)
    nNewLength = static_cast<int>(strnlen(Data(), static_cast<size_t>(m_nAlloc)));
  SetLength(nNewLength);
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
  GetBuffer(nNewLength);
  SetLength(nNewLength);
  return Data();
}

void CString::FreeExtra() {
  if (!m_pBuf || m_nAlloc == m_nLength) return;
  // Trimming moves the text to a new address or drops the buffer, which would leave the holder of
  // a locked address with a dangling pointer.
  ASSERT(!m_bLocked);
  if (m_nLength == 0) {
    m_pBuf.reset();
    m_nAlloc = 0;
    return;
  }
  std::unique_ptr<char[]> exact = Allocate(m_nLength);
  // The extra byte carries the terminator along.
  std::memcpy(exact.get(), GetString(), static_cast<size_t>(m_nLength) + 1);
  m_pBuf = std::move(exact);
  m_nAlloc = m_nLength;
}

LPTSTR CString::LockBuffer() {
  Reserve(m_nLength, m_nLength);  // a writable buffer even for an empty string
  m_bLocked = true;
  return Data();
}

void CString::UnlockBuffer() {
  m_bLocked = false;
  // An outgrown text stays in its present buffer; only the bound one is freed, so its address must
  // no longer be in use by then. If nothing was outgrown, the buffer that was locked simply
  // remains the current one.
  m_pBound.reset();
  m_nBoundAlloc = 0;
}

void CString::ReturnToLockedBuffer() {
  if (!m_pBound) return;
  m_pBuf = std::move(m_pBound);
  // The capacity has to be restored before ReleaseBuffer, which uses it as the limit of its scan
  // for the NUL.
  m_nAlloc = m_nBoundAlloc;
  ReleaseBuffer(-1);
}

// --- characters ---

char CString::GetAt(int nIndex) const {
  // The terminator is not a character of the text, so nIndex equal to the length is refused. This
  // also keeps an empty string without a buffer from being indexed.
  ASSERT(nIndex >= 0 && nIndex < m_nLength);
  return m_pBuf[nIndex];
}

char CString::operator[](int nIndex) const { return GetAt(nIndex); }

void CString::SetAt(int nIndex, char ch) {
  ASSERT(nIndex >= 0 && nIndex < m_nLength);
  m_pBuf[nIndex] = ch;
}

CString& CString::operator+=(const CString& other) {
  Append(other.GetString(), other.m_nLength);
  return *this;
}

CString& CString::operator+=(const char* psz) {
  Append(psz, Length(psz));
  return *this;
}

CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

// --- comparison and search ---

int CString::Compare(LPCTSTR psz) const { return std::strcmp(GetString(), NotNull(psz)); }

int CString::CompareNoCase(LPCTSTR psz) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(GetString());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(NotNull(psz));
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
    int cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
    // Bytes are compared as unsigned, so those above 0x7f sort after ASCII. When one text ends
    // first its 0 differs from the other's byte, so neither pointer runs past its end.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  if (nCount > m_nLength) nCount = m_nLength;
  // For "hello", Right(2) becomes Mid(3) and gives "lo"; a negative count becomes Mid(5), which is
  // empty.
  return Mid(m_nLength - (nCount < 0 ? 0 : nCount));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, m_nLength); }

CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nFirst > m_nLength) nFirst = m_nLength;
  if (nCount < 0) nCount = 0;
  // Comparing with the remaining length avoids the overflow nFirst + nCount could cause. For
  // "hello", Mid(3, 10) is cut to 2 chars, "lo".
  if (nCount > m_nLength - nFirst) nCount = m_nLength - nFirst;
  return CString(GetString() + nFirst, nCount);
}

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int nStart) const {
  if (nStart < 0) nStart = 0;
  if (nStart >= m_nLength) return -1;
  // The search covers the counted length, so it passes embedded NULs and does not match the
  // terminator.
  const void* hit = std::memchr(GetString() + nStart, ch, static_cast<size_t>(m_nLength - nStart));
  return hit ? static_cast<int>(static_cast<const char*>(hit) - GetString()) : -1;
}

int CString::Find(LPCTSTR pszSub) const { return Find(pszSub, 0); }

int CString::Find(LPCTSTR pszSub, int nStart) const {
  if (nStart < 0) nStart = 0;
  // Unlike the search for a char, a start equal to the length is allowed: an empty or null pszSub
  // matches there. strstr stops at the first NUL after the start.
  if (nStart > m_nLength) return -1;
  const char* hit = std::strstr(GetString() + nStart, NotNull(pszSub));
  return hit ? static_cast<int>(hit - GetString()) : -1;
}

int CString::ReverseFind(char ch) const {
  for (int i = m_nLength - 1; i >= 0; --i)
    if (m_pBuf[i] == ch) return i;
  return -1;
}

// --- in-place changes ---

void CString::MakeUpper() {
  for (int i = 0; i < m_nLength; ++i) m_pBuf[i] = AsciiUpper(m_pBuf[i]);
}

void CString::MakeLower() {
  for (int i = 0; i < m_nLength; ++i) m_pBuf[i] = AsciiLower(m_pBuf[i]);
}

void CString::TrimRight() {
  int n = m_nLength;
  while (n > 0 && IsSpace(m_pBuf[n - 1])) --n;
  if (n != m_nLength) SetLength(n);
}

void CString::TrimLeft() {
  int skip = 0;
  while (skip < m_nLength && IsSpace(m_pBuf[skip])) ++skip;
  if (skip == 0) return;
  // Source and target overlap, hence memmove. "  ab" has skip 2, moves 2 chars to the front and
  // gets length 2.
  std::memmove(Data(), Data() + skip, static_cast<size_t>(m_nLength - skip));
  SetLength(m_nLength - skip);
}

void CString::Format(LPCTSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

// Formats aside and then assigns, so an argument may be this string's own text and the
// result still lands in the existing buffer when it fits.
void CString::FormatV(LPCTSTR fmt, va_list args) {
  char small[256];
  va_list copy;
  va_copy(copy, args);
  // The first pass consumes its argument list, so it works on a copy and leaves args for a second
  // one. It returns the full length even when the output was cut: 255 chars fit with their NUL,
  // 256 need the larger buffer.
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  ASSERT(n >= 0);
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) < sizeof small) {
    Assign(small, n);
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), fmt, args);
  Assign(big.data(), n);
}

// --- free operators ---

namespace {

CString Concat(const char* a, int na, const char* b, int nb) {
  CString result;
  int n = CheckedSum(na, nb);
  // Two empty parts give a string without any allocation.
  if (n == 0) return result;
  char* p = result.GetBuffer(n);
  std::memcpy(p, a, static_cast<size_t>(na));
  std::memcpy(p + na, b, static_cast<size_t>(nb));
  // Passing n instead of -1 keeps the parts whole even if they contain NULs.
  result.ReleaseBuffer(n);
  return result;
}

}  // namespace

CString operator+(const CString& a, const CString& b) {
  return Concat(a.GetString(), a.GetLength(), b.GetString(), b.GetLength());
}
CString operator+(const CString& a, const char* b) {
  return Concat(a.GetString(), a.GetLength(), NotNull(b), Length(b));
}
CString operator+(const char* a, const CString& b) {
  return Concat(NotNull(a), Length(a), b.GetString(), b.GetLength());
}
CString operator+(const CString& a, char b) { return Concat(a.GetString(), a.GetLength(), &b, 1); }
CString operator+(char a, const CString& b) { return Concat(&a, 1, b.GetString(), b.GetLength()); }

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
// With the C string on the left the operands are swapped, so the ordering operators below test the
// opposite sign: a < b holds when b.Compare(a) > 0. Equality ends at the first NUL, as in strcmp.
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

std::ostream& operator<<(std::ostream& os, const CString& s) {
  // write puts out exactly the counted chars, embedded NULs included, and ignores the stream's
  // field width.
  return os.write(s.GetString(), s.GetLength());
}
