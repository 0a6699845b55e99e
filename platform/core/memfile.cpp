#include "platform/core/memfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/core/diag.h"

namespace {
constexpr uint64_t kMaxFileSize = 0xFFFFFFFFu;  // lengths and positions are DWORDs
}  // namespace

// --- CFile ---

IMPLEMENT_DYNAMIC(CFile, CObject)

void CFile::Flush() {}

// --- CMemFile ---

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::~CMemFile() = default;

void CMemFile::GrowBuffer(DWORD dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  // At least doubled: a file written a piece at a time (an archive's buffer
  // of a long value) is copied a few times in all, not once per piece.
  uint64_t size = std::max<uint64_t>(dwNewLen, uint64_t{m_nBufferSize} * 2);
  if (m_nGrowBytes > 0) size = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  if (size > kMaxFileSize) size = dwNewLen;
  std::unique_ptr<BYTE[]> fresh(new (std::nothrow) BYTE[size]);
  if (!fresh) ThrowMemoryException();
  if (m_nFileSize > 0) std::memcpy(fresh.get(), m_pBuffer.get(), m_nFileSize);
  m_pBuffer = std::move(fresh);
  m_nBufferSize = static_cast<DWORD>(size);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  ASSERT(lpBuf != nullptr || nCount == 0);
  if (m_nPosition >= m_nFileSize || nCount == 0) return 0;
  UINT n = m_nFileSize - m_nPosition < nCount ? m_nFileSize - m_nPosition : nCount;
  std::memcpy(lpBuf, m_pBuffer.get() + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  ASSERT(lpBuf != nullptr || nCount == 0);
  if (nCount == 0) return;
  uint64_t end = uint64_t{m_nPosition} + nCount;
  if (end > kMaxFileSize) ThrowMemoryException();
  GrowBuffer(static_cast<DWORD>(end));
  if (m_nPosition > m_nFileSize)
    std::memset(m_pBuffer.get() + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_pBuffer.get() + m_nPosition, lpBuf, nCount);
  m_nPosition = static_cast<DWORD>(end);
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

long CMemFile::Seek(long lOff, UINT nFrom) {
  ASSERT(nFrom == begin || nFrom == current || nFrom == end);
  long long base = nFrom == current ? m_nPosition : nFrom == end ? m_nFileSize : 0;
  long long pos = base + lOff;
  ASSERT(pos >= 0 && static_cast<uint64_t>(pos) <= kMaxFileSize);
  if (pos < 0) pos = 0;
  if (static_cast<uint64_t>(pos) > kMaxFileSize) pos = static_cast<long long>(kMaxFileSize);
  m_nPosition = static_cast<DWORD>(pos);
  return static_cast<long>(pos);
}

void CMemFile::SetLength(DWORD dwNewLen) {
  GrowBuffer(dwNewLen);
  if (dwNewLen > m_nFileSize) std::memset(m_pBuffer.get() + m_nFileSize, 0, dwNewLen - m_nFileSize);
  m_nFileSize = dwNewLen;
  if (m_nPosition > dwNewLen) m_nPosition = dwNewLen;
}

void CMemFile::Close() {
  m_pBuffer.reset();
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::AssertValid() const {
  CFile::AssertValid();
  ASSERT(m_nFileSize <= m_nBufferSize);
  ASSERT((m_pBuffer != nullptr) == (m_nBufferSize > 0));
}

void CMemFile::Dump(CDumpContext& dc) const {
  CFile::Dump(dc);
  dc << "with " << m_nFileSize << " bytes, position " << m_nPosition << ", buffer " << m_nBufferSize
     << "\n";
}

// --- CArchiveException ---

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause) : m_cause(cause) {}

void ThrowArchiveException(int cause) { throw new CArchiveException(cause); }

// --- CArchive ---

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<size_t>(nBufSize > 0 ? nBufSize : 1)) {
  ASSERT(pFile != nullptr);
  ASSERT(nMode == store || nMode == load);
  ASSERT(nBufSize > 0);
}

CArchive::~CArchive() {
  if (!m_pFile || !IsStoring()) return;
  // Data written without Close must still reach the file; a destructor cannot throw.
  try {
    Flush();
  } catch (CException* e) {
    e->Delete();
  }
}

void CArchive::Write(const void* lpBuf, UINT nCount) {
  ASSERT(m_pFile != nullptr && IsStoring());
  ASSERT(lpBuf != nullptr || nCount == 0);
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  // A block as large as the buffer goes to the file in one write, after what
  // the buffer holds: the file grows once for a long value, not by pieces.
  if (nCount >= m_buffer.size()) {
    const UINT nHeld = m_nMax;
    m_nMax = 0;
    if (nHeld > 0) m_pFile->Write(m_buffer.data(), nHeld);
    m_pFile->Write(p, nCount);
    return;
  }
  while (nCount > 0) {
    if (m_nMax == m_buffer.size()) Flush();
    UINT room = static_cast<UINT>(m_buffer.size()) - m_nMax;
    UINT n = nCount < room ? nCount : room;
    std::memcpy(m_buffer.data() + m_nMax, p, n);
    m_nMax += n;
    p += n;
    nCount -= n;
  }
}

UINT CArchive::Fill() {
  m_nCur = 0;
  m_nMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
  return m_nMax;
}

UINT CArchive::Read(void* lpBuf, UINT nCount) {
  ASSERT(m_pFile != nullptr && IsLoading());
  ASSERT(lpBuf != nullptr || nCount == 0);
  BYTE* p = static_cast<BYTE*>(lpBuf);
  UINT nRead = 0;
  while (nRead < nCount) {
    if (m_nCur == m_nMax && Fill() == 0) break;
    UINT held = m_nMax - m_nCur;
    UINT n = nCount - nRead < held ? nCount - nRead : held;
    std::memcpy(p + nRead, m_buffer.data() + m_nCur, n);
    m_nCur += n;
    nRead += n;
  }
  return nRead;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) ThrowArchiveException(CArchiveException::endOfFile);
}

void CArchive::Flush() {
  ASSERT(m_pFile != nullptr);
  if (IsStoring()) {
    UINT n = m_nMax;
    m_nMax = 0;  // cleared first: a failing write must not be retried by the destructor
    if (n > 0) m_pFile->Write(m_buffer.data(), n);
    m_pFile->Flush();
    return;
  }
  // Loading: give back what was read ahead, so the file stands where reading stopped.
  if (m_nMax > m_nCur) m_pFile->Seek(-static_cast<long>(m_nMax - m_nCur), CFile::current);
  m_nCur = m_nMax = 0;
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  m_pFile = nullptr;
}

CArchive& CArchive::operator<<(const CString& s) {
  *this << static_cast<DWORD>(s.GetLength());
  Write(s.GetString(), static_cast<UINT>(s.GetLength()));
  return *this;
}

CArchive& CArchive::operator<<(const char* psz) { return *this << CString(psz); }

CArchive& CArchive::operator>>(CString& s) {
  DWORD n = 0;
  *this >> n;
  // Read piecewise so a damaged length cannot ask for a huge block up front; then assign,
  // which stays in s's buffer when the text fits (s may be a bound column).
  CString text;
  char chunk[512];
  while (n > 0) {
    UINT part = n < sizeof chunk ? n : static_cast<UINT>(sizeof chunk);
    ReadExactly(chunk, part);
    text.Append(chunk, static_cast<int>(part));
    n -= part;
  }
  s = text;
  return *this;
}
