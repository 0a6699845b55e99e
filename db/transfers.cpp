// The typed transfers a record set's TransferFields calls, one per field, and
// CLongBinary. Each knows one member type: its binding, its fix-up after a
// fetch, its NULL value, its form in the edit buffer, its description and dump;
// everything else goes to the default exchange.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "db/dbinternal.h"

IMPLEMENT_DYNAMIC(CLongBinary, CObject)

CBlocksAside::~CBlocksAside() { Clear(); }

void CBlocksAside::Keep(HGLOBAL hData) { m_blocks.push_back(hData); }

BOOL CBlocksAside::Take(HGLOBAL hData) {
  const auto found = std::find(m_blocks.begin(), m_blocks.end(), hData);
  if (found == m_blocks.end()) return FALSE;
  m_blocks.erase(found);
  return TRUE;
}

void CBlocksAside::Clear() {
  for (HGLOBAL hData : m_blocks) GlobalFree(hData);
  m_blocks.clear();
}

CLongBinary::CLongBinary() : m_hData(nullptr), m_dwDataLength(0) {}

CLongBinary::~CLongBinary() {
  if (m_hData != nullptr) m_hData = GlobalFree(m_hData);
}

void CLongBinary::AssertValid() const { CObject::AssertValid(); }

void CLongBinary::Dump(CDumpContext& dc) const {
  CObject::Dump(dc);
  dc << "m_hData = " << static_cast<const void*>(m_hData);
  dc << "\nm_dwDataLength = " << m_dwDataLength;
  dc << "\n";
}

namespace {

using Fx = CFieldTransfer;

constexpr SQLLEN kTimestampLength = sizeof(TIMESTAMP_STRUCT);
constexpr UDWORD kTimestampPrecision = 23;
// The longest value a length given to SQL_LEN_DATA_AT_EXEC can carry.
constexpr DWORD kMaxDataAtExec = 0x7FFFFFFF - 100;

// The field a transfer was called for, once the kind filter let it through.
class Field {
 public:
  explicit Field(CFieldTransfer* pFX) : fx(*pFX), rs(*pFX->m_pRecordset) {
    m_bActive = fx.IsFieldOfKind(&n);
    if (m_bActive) plLength = rs.LengthIndicatorOf(fx);
  }
  explicit operator bool() const { return m_bActive; }

  UINT Op() const { return fx.m_nXferOp; }
  int Kind() const { return fx.m_nFieldKind; }
  BOOL IsNull() const { return rs.StatusIsNull(n, Kind()); }
  BOOL IsDirty() const { return rs.StatusIsDirty(n, Kind()); }
  void Add(BYTE bFlags) const { rs.AddFieldStatus(n, bFlags, Kind()); }
  void Remove(BYTE bFlags) const { rs.RemoveFieldStatus(n, bFlags, Kind()); }
  CArchive& Archive() const { return *fx.m_pEditArchive; }
  BOOL ReusesWriteStatement() const {
    return (rs.m_dwOpenOptions & CRecordset::optReuseWriteStatement) != 0;
  }

  // A mark-NULL run acts on the field when it is the target, or on every
  // column when there is none; the field then counts as found.
  BOOL Claims(const void* pvMember) const {
    if (fx.m_pvTarget != pvMember && (fx.m_pvTarget != nullptr || Kind() != Fx::fieldColumn))
      return FALSE;
    fx.m_bFound = TRUE;
    return TRUE;
  }

  // During AddNew a value other than the NULL value makes the field dirty.
  void NoteNewValue(BOOL bHasValue) const {
    if (IsDirty() || !bHasValue) return;
    Add(FIELD_FLAG_DIRTY);
    Remove(FIELD_FLAG_NULL);
  }

  // The same for a member whose NULL value is also a value it can hold (32484
  // for an int): one marked not NULL holds a value, whatever it is.
  void NoteNewValueOrSentinel(BOOL bDiffersFromNull) const {
    NoteNewValue(bDiffersFromNull || !IsNull());
  }

  // The edit-change run reports whether its target (or any column) is dirty.
  void ReportDirty(const void* pvMember) const {
    if ((fx.m_pvTarget == nullptr || fx.m_pvTarget == pvMember) && IsDirty()) fx.m_bFlag = TRUE;
  }

  // Reads the saved address and reports a member that has moved since.
  void CheckSavedAddress(const void* pvNow, const char* pszError) const {
    const void* pvSaved = nullptr;
    Archive() >> pvSaved;
    if (pvSaved == pvNow) return;
    Trace(pszError, n);
    ASSERT(FALSE);
  }

  // Reads the saved status byte of a load and adds its bits; TRUE when the field is now NULL.
  BOOL LoadStatus() const {
    BYTE bSaved = 0;
    Archive() >> bSaved;
    Add(bSaved);
    return IsNull();
  }

  void StoreStatus() const { Archive() << rs.FieldStatusOf(n, Fx::fieldColumn); }

  BYTE& Status() const { return *rs.StatusCellOf(n, Kind()); }

  // Said while the column is bound: how each fetched row of it is fixed up.
  void NoteFixup(BYTE nKind, void* pvMember, SQLLEN cbBound, SWORD nCType) const {
    rs.NoteColumnFixup(
        {nKind, pvMember, plLength, &Status(), pvMember, cbBound, nCType, 0, nullptr});
  }

  CDumpContext& StartDump(LPCTSTR szName) const { return *fx.m_pDump << "\n" << szName; }

  // TRUE when this is the field described.
  BOOL Describe(LPCTSTR szName, void* pvMember, int nDataKind, DWORD dwSize) const {
    FieldDescription& d = *fx.m_pDescription;
    BOOL bThis = Op() == Fx::xferDescribeByAddress ? d.pValue == pvMember
                                                   : d.nIndex == static_cast<int>(n) - 1;
    if (!bThis) return FALSE;
    ASSERT(!fx.m_bFound);  // two fields of one description
    d.nIndex = static_cast<int>(n) - 1;
    d.strName = szName;
    d.pValue = pvMember;
    d.nDataKind = nDataKind;
    d.dwSize = dwSize;
    fx.m_bFound = TRUE;
    if (rs.m_nFieldsBound != 0) d.nSqlType = fx.DescribeColumn(n, &m_cbDescribedPrecision);
    return TRUE;
  }
  // The precision of the column Describe found bound.
  UDWORD DescribedPrecision() const { return m_cbDescribedPrecision; }

  // Appends "name=" for an assignment list, "?" and the separator for a marker;
  // FALSE when the marker is already bound on a kept write statement.
  BOOL AppendMarker(LPCTSTR szName) const {
    if (Op() == Fx::xferNameMarkers) {
      ASSERT(szName != nullptr && *szName != '\0');
      *fx.m_pstrSql += szName;
      *fx.m_pstrSql += "=";
    }
    if (ReusesWriteStatement()) return FALSE;
    *fx.m_pstrSql += "?";
    *fx.m_pstrSql += fx.m_pszSeparator;
    ++fx.m_nMarker;
    return TRUE;
  }

  void CheckParamBinding(RETCODE nRetCode) const {
    if (nRetCode != SQL_SUCCESS) rs.ThrowError(nRetCode, fx.m_hstmtBind);
  }

  void CheckColumnBinding(RETCODE nRetCode) const {
    if (!rs.CheckReturn(nRetCode)) rs.ThrowError(nRetCode);
  }

  CFieldTransfer& fx;
  CRecordset& rs;
  UINT n = 0;
  SQLLEN* plLength = nullptr;

 private:
  BOOL m_bActive;
  mutable UDWORD m_cbDescribedPrecision = 0;
};

// The mark and test runs find a field by the address the application knows.
BOOL FindsByMember(UINT nOp) {
  return nOp == Fx::xferMarkDirty || nOp == Fx::xferTestDirty || nOp == Fx::xferTestNull ||
         nOp == Fx::xferTestNullable;
}

void WarnConversion(const char* pszFormat, int nSqlType) {
  if (DatabaseTracing()) Trace(pszFormat, static_cast<long>(nSqlType));
}

void Warn(const char* pszText) {
  if (DatabaseTracing()) TraceText(pszText);
}

// --- text ---

void* TextBuffer(CString& value) { return const_cast<char*>(value.GetString()); }

// Exactly nAlloc bytes of room (the text cut to fit), so that the member's
// capacity is the bound length; the buffer is locked from then on, as the
// driver holds its address.
char* PinTextBuffer(CString& value, int nAlloc) {
  value.UnlockBuffer();
  if (value.GetAllocLength() != nAlloc) {
    CString strText = value.Left(nAlloc);
    value.Empty();
    value.FreeExtra();
    value.GetBuffer(nAlloc);
    value = strText;
  } else if (value.GetLength() > nAlloc) {
    value.ReleaseBuffer(nAlloc);
  }
  return value.LockBuffer();
}

// A text parameter longer than its buffer would be sent cut, and the set
// would read rows for another value: refused before anything is sent, at the
// first binding as at a requery.
void RefuseOversizedParam(const Field& f, BOOL bOversized) {
  if (!bOversized) return;
  Trace("Error: parameter data (parameter %u) longer than its buffer; nothing sent.\n", f.n);
  f.rs.ThrowError(DBERR_DATA_TRUNCATED);
}

void BindTextParam(const Field& f, CString& value, int nMaxLength, int nColumnType) {
  RefuseOversizedParam(f, value.GetLength() > nMaxLength);
  f.rs.m_bRefreshParams = TRUE;  // each requery checks the text still fits
  *f.plLength = SQL_NTS;
  char* pBuffer = PinTextBuffer(value, nMaxLength);
  f.CheckParamBinding(::SQLSetParam(f.fx.m_hstmtBind, static_cast<UWORD>(f.n), SQL_C_CHAR,
                                    static_cast<SWORD>(nColumnType),
                                    static_cast<SQLULEN>(nMaxLength), 0, pBuffer, f.plLength));
}

// The text a column of some type holds: its characters (from the precision)
// and the most bytes each takes. Character columns hold any text, which comes
// as UTF-8 of up to four bytes a character; numbers and dates come as ASCII.
// The drivers' octet lengths are no guide: for a VARCHAR(255) psqlODBC and
// SQLite3 answer 255 (SQL_DESC_OCTET_LENGTH and SQL_COLUMN_LENGTH alike),
// where 128 two-byte letters already need 256; only MariaDB's 1020 is right.
struct TextSize {
  UDWORD nChars;
  UDWORD cbPerChar;
  BOOL bExpected;
};

TextSize TextSizeOf(int nSqlType, UDWORD cbPrecision) {
  switch (nSqlType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return {cbPrecision + 2, 1, TRUE};  // sign and decimal point
    case SQL_BIGINT:
      return {cbPrecision + 1, 1, TRUE};  // sign
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
      return {cbPrecision, 1, TRUE};
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
      return {cbPrecision, 4, TRUE};
    default:
      return {cbPrecision, 4, FALSE};
  }
}

// The characters the member takes from the bound column: the column's, at most nMaxLength.
UDWORD TextCharsOf(const TextSize& size, int nMaxLength) {
  return std::min(size.nChars, static_cast<UDWORD>(nMaxLength));
}

void BindTextColumn(const Field& f, CString& value, int nMaxLength) {
  UDWORD cbPrecision = 0;
  int nSqlType = f.fx.DescribeColumn(f.n, &cbPrecision);
  const TextSize size = TextSizeOf(nSqlType, cbPrecision);
  if (!size.bExpected) WarnConversion("Warning: CString converted from SQL type %ld.\n", nSqlType);
  // Room for the bytes and the driver's terminator.
  int nBuffer = static_cast<int>(TextCharsOf(size, nMaxLength) * size.cbPerChar) + 1;
  char* pBuffer = PinTextBuffer(value, nBuffer);
  f.CheckColumnBinding(::SQLBindCol(f.rs.m_hstmt, static_cast<UWORD>(f.n), SQL_C_CHAR, pBuffer,
                                    nBuffer, f.plLength));
  f.rs.NoteColumnFixup({ColumnFixup::fixText, &value, f.plLength, &f.Status(), pBuffer, nBuffer,
                        SQL_C_CHAR, 0, nullptr});
}

// The characters a form may let the user type into the member.
void DescribeTextChars(const Field& f, int nMaxLength) {
  FieldDescription& d = *f.fx.m_pDescription;
  d.dwMaxChars = d.nSqlType == 0
                     ? static_cast<DWORD>(nMaxLength)
                     : TextCharsOf(TextSizeOf(d.nSqlType, f.DescribedPrecision()), nMaxLength);
}

// The most bytes of a value the bound buffer holds, its terminator aside.
int BoundTextBytes(const CString& value) { return value.GetAllocLength() - 1; }

// A member the caller made longer than the bound buffer cannot be sent: the
// driver would read the buffer it holds, not the text.
void RefuseOversizedText(const Field& f, const CString& value) {
  if (!value.HasOutgrownLock() && value.GetLength() <= BoundTextBytes(value)) return;
  Trace("Error: field data (column %u) longer than its buffer; nothing written.\n", f.n);
  f.rs.ThrowError(DBERR_DATA_TRUNCATED);
}

// Ends the text before its final run of blanks. Multi-byte characters here
// are UTF-8, whose bytes past the first are never a blank, so a byte scan
// cannot take part of a character for one.
void TrimTrailingBlanks(CString& value) {
  const char* psz = value.GetString();
  int nLength = value.GetLength();
  while (nLength > 0 && psz[nLength - 1] == ' ') --nLength;
  if (nLength != value.GetLength()) value.ReleaseBuffer(nLength);
}

// Runs after every fetch: the driver wrote into the bound buffer, and its
// length says how much (a NUL inside the text is kept); nothing is allocated.
// A text the caller outgrew the buffer with gives way to the fetched one.
void FixupTextValue(CRecordset& rs, BYTE& bStatus, SQLLEN* plLength, CString& value) {
  value.ReturnToLockedBuffer();
  if (*plLength == SQL_NULL_DATA) {
    bStatus |= FIELD_FLAG_NULL;
    value.Empty();
    return;
  }
  // A driver may fill the whole buffer, leave no terminator and report no
  // truncation: the value did not fit, whatever it says.
  const int cbBound = BoundTextBytes(value);
  if (*plLength > cbBound) {
    value.LockBuffer()[cbBound] = '\0';
    value.ReleaseBuffer(cbBound);
    Trace("Error: field data truncated during Open or Requery.\n");
    rs.ThrowError(DBERR_DATA_TRUNCATED);
  }
  value.ReleaseBuffer(*plLength >= 0 ? static_cast<int>(*plLength) : -1);
  if (rs.m_pDatabase->m_bTrimTrailingBlanks) TrimTrailingBlanks(value);
  *plLength = value.GetLength();
}

void FixupText(const Field& f, CString& value) {
  FixupTextValue(f.rs, f.Status(), f.plLength, value);
}

const char kTextMoved[] = "Error: CString buffer (column %u) address has changed!\n";

// Byte for byte and length for length: a NUL inside a text ends nothing.
BOOL SameText(const CString& a, const CString& b) {
  return a.GetLength() == b.GetLength() &&
         std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
}

void CompareText(const Field& f, CString& value) {
  RefuseOversizedText(f, value);
  // An empty text counts as NULL once the application has had the member.
  if (value.IsEmpty())
    f.Add(FIELD_FLAG_NULL);
  else
    f.Remove(FIELD_FLAG_NULL);
  BYTE bSaved = 0;
  f.Archive() >> bSaved;
  BOOL bChanged;
  if (bSaved & FIELD_FLAG_NULL) {
    bChanged = !f.IsNull();
  } else {
    CString strSaved;
    f.Archive() >> strSaved;
    bChanged = f.IsNull() || !SameText(strSaved, value);
  }
  if (bChanged) f.Add(FIELD_FLAG_DIRTY);
  f.CheckSavedAddress(value.GetLockedBuffer(), kTextMoved);
  f.ReportDirty(&value);
}

void MarkTextNull(const Field& f, CString& value) {
  if (!f.Claims(&value)) return;
  if (f.fx.m_bFlag) {
    f.Add(FIELD_FLAG_NULL);
    value.Empty();
    *f.plLength = SQL_NULL_DATA;
  } else {
    f.Remove(FIELD_FLAG_NULL);
    *f.plLength = SQL_NTS;
  }
}

void StoreText(const Field& f, const CString& value) {
  f.StoreStatus();
  if (!f.IsNull()) f.Archive() << value;
  f.Archive() << static_cast<const void*>(value.GetLockedBuffer());
}

void LoadText(const Field& f, CString& value) {
  if (f.LoadStatus()) {
    *f.plLength = SQL_NULL_DATA;
    value.Empty();  // a NULL field holds its NULL value
  } else {
    f.Archive() >> value;
    *f.plLength = value.GetLength();
  }
  f.CheckSavedAddress(value.GetLockedBuffer(), kTextMoved);
}

// --- the fixed-size scalars ---

template <class T>
struct ScalarType {
  SWORD nCType;
  SWORD nSqlType;  // the column type expected
  UDWORD nPrecision;
  T null;
  int nDataKind;
  const char* pszWarning;
};

constexpr ScalarType<int> kIntType{
    SQL_C_LONG, SQL_SMALLINT, 5, kNullInt, dataInt, "Warning: int converted from SQL type %ld.\n"};
constexpr ScalarType<LONG> kLongType{SQL_C_LONG, SQL_INTEGER,
                                     10,         kNullLong,
                                     dataLong,   "Warning: long converted from SQL type %ld.\n"};
// Unsigned: a BYTE holds 0 to 255, and a signed binding turns 128 and above
// into negative numbers or out-of-range errors.
constexpr ScalarType<BYTE> kByteType{
    SQL_C_UTINYINT, SQL_TINYINT, 3,
    kNullByte,      dataByte,    "Warning: BYTE converted from SQL type %ld.\n"};
constexpr ScalarType<BOOL> kBoolType{
    SQL_C_BIT, SQL_BIT, 1, kNullBool, dataBool, "Warning: BOOL converted from SQL type %ld.\n"};

template <class T>
void FixupScalarValue(BYTE& bStatus, SQLLEN lLength, T& value, T null, BOOL bBit) {
  if (lLength == SQL_NULL_DATA) {
    bStatus |= FIELD_FLAG_NULL;
    value = null;
  } else if (bBit) {
    // The driver writes one byte of bit data; the rest of the member is stale.
    BYTE bFirst = 0;
    std::memcpy(&bFirst, &value, 1);
    value = static_cast<T>(bFirst);
  }
}

template <class T>
void FixupScalar(const Field& f, T& value, const ScalarType<T>& type) {
  FixupScalarValue(f.Status(), *f.plLength, value, type.null, type.nCType == SQL_C_BIT);
}

template <class T>
void NoteScalarFixup(const Field& f, T& value, const ScalarType<T>& type) {
  static_assert(sizeof(T) == 1 || sizeof(T) == sizeof(LONG), "a byte or a 4-byte number");
  BYTE nKind = type.nCType == SQL_C_BIT        ? ColumnFixup::fixBool
               : type.nCType == SQL_C_UTINYINT ? ColumnFixup::fixByte
                                               : ColumnFixup::fixNumber;
  f.rs.NoteColumnFixup({nKind, &value, f.plLength, &f.Status(), &value,
                        // the driver writes one byte of bit data
                        static_cast<SQLLEN>(type.nCType == SQL_C_BIT ? 1 : sizeof(T)), type.nCType,
                        static_cast<LONG>(type.null), nullptr});
}

template <class T>
void MarkScalarNull(const Field& f, T& value, const ScalarType<T>& type) {
  if (!f.Claims(&value)) return;
  if (f.fx.m_bFlag) {
    f.Add(FIELD_FLAG_NULL);
    value = type.null;
    *f.plLength = SQL_NULL_DATA;
  } else {
    f.Remove(FIELD_FLAG_NULL);
    *f.plLength = sizeof(T);
  }
}

template <class T>
void TransferScalar(CFieldTransfer* pFX, LPCTSTR szName, T& value, const ScalarType<T>& type) {
  Field f(pFX);
  if (!f) return;
  switch (f.Op()) {
    case Fx::xferBindColumn: {
      int nSqlType = pFX->DescribeColumn(f.n);
      if (nSqlType != type.nSqlType) WarnConversion(type.pszWarning, nSqlType);
      NoteScalarFixup(f, value, type);
      break;
    }
    case Fx::xferFixup:
      return FixupScalar(f, value, type);
    case Fx::xferMarkForAddNew:
      return f.NoteNewValueOrSentinel(value != type.null);
    case Fx::xferMarkForEdit:
      if (value != type.null) f.Remove(FIELD_FLAG_NULL);
      break;
    case Fx::xferMarkNull:
      return MarkScalarNull(f, value, type);
    case Fx::xferLoad:
      pFX->ExchangeDefault(szName, &value, f.plLength, type.nCType, sizeof(T), type.nPrecision);
      if (f.IsNull()) value = type.null;  // a NULL field holds its NULL value
      return;
    case Fx::xferDescribeByAddress:
    case Fx::xferDescribeByIndex:
      f.Describe(szName, &value, type.nDataKind, sizeof(T));
      return;
    case Fx::xferDump:
      f.StartDump(szName) << " = " << static_cast<long long>(value);
      return;
    default:
      break;
  }
  pFX->ExchangeDefault(szName, &value, f.plLength, type.nCType, sizeof(T), type.nPrecision);
}

// --- binary ---

BOOL IsBinaryNull(const CByteArray& value) { return value.GetSize() == 1 && value[0] == 0xFF; }

void MakeBinaryNull(CByteArray& value) {
  value.SetSize(1);
  value[0] = 0xFF;
}

void BindBinaryColumn(const Field& f, CByteArray& value, int nMaxLength) {
  UDWORD cbPrecision = 0;
  int nSqlType = f.fx.DescribeColumn(f.n, &cbPrecision);
  if (nSqlType != SQL_BINARY && nSqlType != SQL_VARBINARY && nSqlType != SQL_LONGVARBINARY)
    WarnConversion("Warning: CByteArray converted from SQL type %ld.\n", nSqlType);
  // A column described with no length (psqlODBC's BYTEA) gets the member's maximum.
  UDWORD cbBound = static_cast<UDWORD>(nMaxLength);
  if (cbPrecision != 0) cbBound = std::min(cbPrecision, cbBound);
  value.SetSize(static_cast<int>(cbBound));
  f.CheckColumnBinding(::SQLBindCol(f.rs.m_hstmt, static_cast<UWORD>(f.n), SQL_C_BINARY,
                                    value.GetData(), static_cast<SQLLEN>(cbBound), f.plLength));
}

// Growing an array zero-fills its new elements, but the driver has written
// the value into the storage past the old size: those bytes are carried over
// a chunk at a time. An empty array gives no way to its storage, so after an
// empty value the column is read again instead.
void GrowKeepingFetchedBytes(const Field& f, CByteArray& value, int cbValue) {
  int cbOld = value.GetSize();
  if (cbValue <= cbOld) {
    value.SetSize(cbValue);
    return;
  }
  if (cbOld == 0) {
    value.SetSize(cbValue);
    RETCODE nRetCode = ::SQLGetData(f.rs.m_hstmt, static_cast<UWORD>(f.n), SQL_C_BINARY,
                                    value.GetData(), cbValue, f.plLength);
    f.CheckColumnBinding(nRetCode);
    return;
  }
  const BYTE* pStorage = value.GetData();
  BYTE chunk[256];
  for (int cbDone = cbOld; cbDone < cbValue;) {
    int cbPart = std::min<int>(cbValue - cbDone, sizeof chunk);
    std::memcpy(chunk, pStorage + cbDone, static_cast<size_t>(cbPart));
    value.SetSize(cbDone + cbPart);
    std::memcpy(value.GetData() + cbDone, chunk, static_cast<size_t>(cbPart));
    cbDone += cbPart;
  }
  ASSERT(value.GetData() == pStorage);  // the capacity bound holds the value
}

void FixupBinary(const Field& f, CByteArray& value, int nMaxLength) {
  if (*f.plLength == SQL_NULL_DATA) {
    f.Add(FIELD_FLAG_NULL);
    MakeBinaryNull(value);
    return;
  }
  // A cut value reports its whole length (or none); the buffer holds at most nMaxLength.
  SQLLEN cbValue = *f.plLength;
  if (cbValue < 0 || cbValue > nMaxLength) cbValue = nMaxLength;
  GrowKeepingFetchedBytes(f, value, static_cast<int>(cbValue));
}

void MarkBinaryNull(const Field& f, CByteArray& value) {
  if (!f.Claims(&value)) return;
  if (f.fx.m_bFlag) {
    f.Add(FIELD_FLAG_NULL);
    MakeBinaryNull(value);
    *f.plLength = SQL_NULL_DATA;
  } else {
    f.Remove(FIELD_FLAG_NULL);
    *f.plLength = value.GetSize();
  }
}

// The saved value goes back with its own size; the array stays where it was
// bound as long as that size fits what it held then.
void LoadBinary(const Field& f, CByteArray& value, int nMaxLength) {
  if (f.LoadStatus()) {
    *f.plLength = SQL_NULL_DATA;
    MakeBinaryNull(value);
  } else {
    DWORD cbSaved = 0;
    f.Archive() >> cbSaved;
    ASSERT(cbSaved <= static_cast<DWORD>(nMaxLength));
    value.SetSize(static_cast<int>(cbSaved));
    if (cbSaved != 0 && f.Archive().Read(value.GetData(), cbSaved) != cbSaved)
      ThrowArchiveException(CArchiveException::endOfFile);
    *f.plLength = static_cast<SQLLEN>(cbSaved);
  }
  const void* pvSaved = nullptr;
  f.Archive() >> pvSaved;
  // An empty array has no storage, so there is no address to compare.
  if (pvSaved == nullptr || value.GetData() == nullptr || pvSaved == value.GetData()) return;
  Trace("Error: field address (column %u) has changed!\n", f.n);
  ASSERT(FALSE);
}

// --- dates held as CTime ---

static_assert(sizeof(CTime) == sizeof(time_t), "a CTime is its time value");

const char kFieldMoved[] = "Error: field address (column %u) has changed!\n";

// Only the year is tested: a 64-bit time value holds every year a database
// keeps, 1 to 9999.
constexpr int kFirstTimeYear = 1;
constexpr int kLastTimeYear = 9999;
static_assert(sizeof(time_t) >= 8, "a CTime holds the years 1 to 9999");

void ToTime(BYTE& bStatus, const TIMESTAMP_STRUCT& ts, CTime& value) {
  if (ts.year < kFirstTimeYear || ts.year > kLastTimeYear) {
    Warn("Warning: date value out of range, returning NULL value.\n");
    bStatus |= FIELD_FLAG_NULL;
    value = CTime();
    return;
  }
  if (ts.fraction != 0) Warn("Warning: ignoring milliseconds.\n");
  value = CTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
}

using TimestampSlots = std::unique_ptr<std::unique_ptr<TIMESTAMP_STRUCT>[]>;

// Slot n-1 of a buffer array of nSlots, created (array and buffer) when asked.
TIMESTAMP_STRUCT* Slot(TimestampSlots& slots, UINT& nCount, UINT nSlots, UINT n, BOOL bCreate) {
  if (slots == nullptr) {
    if (!bCreate) return nullptr;
    slots = std::make_unique<std::unique_ptr<TIMESTAMP_STRUCT>[]>(nSlots);
    nCount = nSlots;
  }
  ASSERT(n >= 1 && n <= nCount);
  std::unique_ptr<TIMESTAMP_STRUCT>& slot = slots[n - 1];
  if (slot == nullptr && bCreate) slot = std::make_unique<TIMESTAMP_STRUCT>();
  return slot.get();
}

TIMESTAMP_STRUCT* ColumnBuffer(const Field& f, BOOL bCreate) {
  CRecordset& rs = f.rs;
  return Slot(rs.m_ppColumnTimestamp, rs.m_nColumnTimestamps, rs.m_nFields, f.n, bCreate);
}

TIMESTAMP_STRUCT* ParamBuffer(const Field& f, BOOL bCreate) {
  CRecordset& rs = f.rs;
  return Slot(rs.m_ppParamTimestamp, rs.m_nParamTimestamps, rs.m_nParams, f.n, bCreate);
}

void BindTimeParam(const Field& f, const CTime& value) {
  f.rs.m_bRefreshParams = TRUE;
  TIMESTAMP_STRUCT* pBuffer = nullptr;
  if (f.IsNull()) {
    *f.plLength = SQL_NULL_DATA;
  } else {
    pBuffer = ParamBuffer(f, TRUE);
    *pBuffer = TimestampOf(value);
    *f.plLength = kTimestampLength;
  }
  f.CheckParamBinding(::SQLSetParam(f.fx.m_hstmtBind, static_cast<UWORD>(f.n), SQL_C_TIMESTAMP,
                                    SQL_TIMESTAMP, kTimestampPrecision, 0, pBuffer, f.plLength));
}

// A parameter that was NULL when bound has no buffer; once it holds a value
// it gets one, bound there and then, so the requery sends the value.
void RefreshTimeParam(const Field& f, const CTime& value) {
  if (TIMESTAMP_STRUCT* pBuffer = ParamBuffer(f, FALSE)) {
    *pBuffer = TimestampOf(value);
  } else if (!f.IsNull()) {
    BindTimeParam(f, value);
  }
}

void BindTimeColumn(const Field& f, CTime& value) {
  int nSqlType = f.fx.DescribeColumn(f.n);
  if (nSqlType != SQL_DATE && nSqlType != SQL_TIME && nSqlType != SQL_TIMESTAMP)
    WarnConversion("Warning: CTime converted from SQL type %ld.\n", nSqlType);
  TIMESTAMP_STRUCT* pBuffer = ColumnBuffer(f, TRUE);
  f.CheckColumnBinding(::SQLBindCol(f.rs.m_hstmt, static_cast<UWORD>(f.n), SQL_C_TIMESTAMP, pBuffer,
                                    kTimestampLength, f.plLength));
  f.rs.NoteColumnFixup({ColumnFixup::fixTime, &value, f.plLength, &f.Status(), pBuffer,
                        kTimestampLength, SQL_C_TIMESTAMP, 0, pBuffer});
}

void FixupTime(BYTE& bStatus, SQLLEN lLength, const TIMESTAMP_STRUCT& ts, CTime& value) {
  if (lLength == SQL_NULL_DATA) {
    bStatus |= FIELD_FLAG_NULL;
    value = CTime();
  } else {
    ToTime(bStatus, ts, value);
  }
}

// Only a changed value is put into the buffer: an unchanged one keeps what
// was fetched, which is what a driver that writes every bound column must
// send back (a date outside the years 1 to 9999 reads as NULL but is still
// there, and an unchanged one keeps its stored text).
void PrepareTimeUpdate(const Field& f, LPCTSTR szName, const CTime& value) {
  if (f.rs.m_nColumnTimestamps == 0) return;
  TIMESTAMP_STRUCT* pBuffer = ColumnBuffer(f, FALSE);
  if (pBuffer != nullptr && f.IsDirty() && !f.IsNull()) *pBuffer = TimestampOf(value);
  f.fx.ExchangeDefault(szName, pBuffer, f.plLength, SQL_C_TIMESTAMP, kTimestampLength,
                       kTimestampPrecision);
}

void BindTimeMarker(const Field& f, LPCTSTR szName, const CTime& value) {
  if (!f.IsDirty()) return;
  TIMESTAMP_STRUCT* pBuffer = ColumnBuffer(f, TRUE);
  if (f.IsNull()) {
    *f.plLength = SQL_NULL_DATA;
  } else {
    *pBuffer = TimestampOf(value);
    *f.plLength = kTimestampLength;
  }
  if (!f.AppendMarker(szName)) return;
  SWORD nSqlType = static_cast<SWORD>(f.fx.DescribeColumn(f.n));
  f.CheckParamBinding(::SQLSetParam(f.fx.m_hstmtBind, static_cast<UWORD>(f.fx.m_nMarker),
                                    SQL_C_TIMESTAMP, nSqlType, kTimestampPrecision, 0, pBuffer,
                                    f.plLength));
}

void MarkTimeNull(const Field& f, CTime& value) {
  if (!f.Claims(&value)) return;
  if (f.fx.m_bFlag) {
    f.Add(FIELD_FLAG_NULL);
    value = CTime();
    *f.plLength = SQL_NULL_DATA;
  } else {
    f.Remove(FIELD_FLAG_NULL);
    *f.plLength = kTimestampLength;
  }
}

void LoadTime(const Field& f, CTime& value) {
  if (f.LoadStatus()) {
    *f.plLength = SQL_NULL_DATA;
    value = CTime();
  } else {
    DWORD cbSaved = 0;
    f.Archive() >> cbSaved;
    time_t t = 0;
    if (f.Archive().Read(&t, sizeof t) != sizeof t)
      ThrowArchiveException(CArchiveException::endOfFile);
    value = CTime(t);
    *f.plLength = kTimestampLength;
    if (TIMESTAMP_STRUCT* pBuffer = ColumnBuffer(f, FALSE)) *pBuffer = TimestampOf(value);
  }
  f.CheckSavedAddress(&value, kFieldMoved);
}

BOOL HandleTime(const Field& f, LPCTSTR szName, CTime& value) {
  switch (f.Op()) {
    case Fx::xferBindParam:
      BindTimeParam(f, value);
      return TRUE;
    case Fx::xferRefreshParam:
      RefreshTimeParam(f, value);
      return TRUE;
    case Fx::xferBindColumn:
      BindTimeColumn(f, value);
      return TRUE;
    case Fx::xferPrepareUpdate:
      PrepareTimeUpdate(f, szName, value);
      return TRUE;
    case Fx::xferFixup:
      FixupTime(f.Status(), *f.plLength, *ColumnBuffer(f, FALSE), value);
      return TRUE;
    case Fx::xferMarkForAddNew:
      f.NoteNewValueOrSentinel(value != CTime());
      return TRUE;
    case Fx::xferNameMarkers:
    case Fx::xferMarkers:
      BindTimeMarker(f, szName, value);
      return TRUE;
    case Fx::xferMarkNull:
      MarkTimeNull(f, value);
      return TRUE;
    case Fx::xferLoad:
      LoadTime(f, value);
      return TRUE;
    default:
      return FALSE;
  }
}

// --- ODBC timestamps ---

BOOL IsTimestampNull(const TIMESTAMP_STRUCT& ts) {
  return ts.year == 99 && ts.month == 99 && ts.day == 99 && ts.hour == 99 && ts.minute == 99 &&
         ts.second == 99 && ts.fraction == 99;
}

void MakeTimestampNull(TIMESTAMP_STRUCT& ts) {
  ts.year = 99;
  ts.month = ts.day = ts.hour = ts.minute = ts.second = 99;
  ts.fraction = 99;
}

void FixupTimestamp(BYTE& bStatus, SQLLEN lLength, TIMESTAMP_STRUCT& value) {
  if (lLength != SQL_NULL_DATA) return;
  bStatus |= FIELD_FLAG_NULL;
  MakeTimestampNull(value);
}

void MarkTimestampNull(const Field& f, TIMESTAMP_STRUCT& value) {
  if (!f.Claims(&value)) return;
  if (f.fx.m_bFlag) {
    f.Add(FIELD_FLAG_NULL);
    MakeTimestampNull(value);
    *f.plLength = SQL_NULL_DATA;
  } else {
    f.Remove(FIELD_FLAG_NULL);
    *f.plLength = kTimestampLength;
  }
}

void StoreTimestamp(const Field& f, TIMESTAMP_STRUCT& value) {
  CArchive& ar = f.Archive();
  f.StoreStatus();
  if (!f.IsNull()) {
    ar << static_cast<DWORD>(kTimestampLength);
    ar << static_cast<short>(value.year) << static_cast<WORD>(value.month)
       << static_cast<WORD>(value.day) << static_cast<WORD>(value.hour)
       << static_cast<WORD>(value.minute) << static_cast<WORD>(value.second)
       << static_cast<DWORD>(value.fraction);
  }
  ar << static_cast<const void*>(&value);
}

void LoadTimestamp(const Field& f, TIMESTAMP_STRUCT& value) {
  CArchive& ar = f.Archive();
  if (f.LoadStatus()) {
    *f.plLength = SQL_NULL_DATA;
    MakeTimestampNull(value);
  } else {
    DWORD cbSaved = 0;
    short year = 0;
    WORD month = 0, day = 0, hour = 0, minute = 0, second = 0;
    DWORD fraction = 0;
    ar >> cbSaved >> year >> month >> day >> hour >> minute >> second >> fraction;
    *f.plLength = static_cast<SQLLEN>(cbSaved);
    value = TIMESTAMP_STRUCT{year, month, day, hour, minute, second, fraction};
  }
  f.CheckSavedAddress(&value, kFieldMoved);
}

void DumpTimestamp(const Field& f, LPCTSTR szName, const TIMESTAMP_STRUCT& value) {
  f.StartDump(szName) << ".year = " << static_cast<int>(value.year);
  f.StartDump(szName) << ".month = " << static_cast<unsigned>(value.month);
  f.StartDump(szName) << ".day = " << static_cast<unsigned>(value.day);
  f.StartDump(szName) << ".hour = " << static_cast<unsigned>(value.hour);
  f.StartDump(szName) << ".minute = " << static_cast<unsigned>(value.minute);
  f.StartDump(szName) << ".second = " << static_cast<unsigned>(value.second);
  f.StartDump(szName) << ".fraction = " << static_cast<unsigned>(value.fraction);
}

// --- long binary ---

SQLLEN DataAtExecLength(const CLongBinary& value) {
  ASSERT(value.m_dwDataLength <= kMaxDataAtExec);
  return SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(std::min(value.m_dwDataLength, kMaxDataAtExec)));
}

// A block that holds cb bytes: one large enough is kept, a smaller one replaced.
void ReserveBlock(CLongBinary& value, DWORD cb) {
  if (value.m_hData != nullptr && GlobalSize(value.m_hData) < cb) {
    value.m_hData = GlobalFree(value.m_hData);
    value.m_dwDataLength = 0;
  }
  if (value.m_hData == nullptr) {
    value.m_hData = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (value.m_hData == nullptr) ThrowMemoryException();
  }
  value.m_dwDataLength = cb;
}

void* LockBlock(CLongBinary& value) {
  void* pv = GlobalLock(value.m_hData);
  if (pv == nullptr) {
    value.m_hData = GlobalFree(value.m_hData);
    value.m_dwDataLength = 0;
    ThrowMemoryException();
  }
  return pv;
}

void FixupLongBinary(const Field& f, CLongBinary& value) {
  if (ReadLongValue(f.rs, f.rs.m_hstmt, static_cast<UWORD>(f.n), value, *f.plLength))
    f.Add(FIELD_FLAG_NULL);
}

void BindLongBinaryColumn(const Field& f, CLongBinary& value) {
  // Bound with no room only for SQLSetPos, which asks for the data at execution.
  if (f.rs.m_bUsePositionedSql || !f.rs.m_bUpdatable) return;
  f.CheckColumnBinding(
      ::SQLBindCol(f.rs.m_hstmt, static_cast<UWORD>(f.n), SQL_C_DEFAULT, &value, 0, f.plLength));
}

void PrepareLongBinaryUpdate(const Field& f, const CLongBinary& value) {
  if (!f.IsDirty())
    *f.plLength = SQL_IGNORE;
  else if (f.IsNull())
    *f.plLength = SQL_NULL_DATA;
  else
    *f.plLength = DataAtExecLength(value);
}

// Where the driver takes it so (CConnectionProfile::SendsLongValuesBound),
// a value goes bound from the member's block, which stays where it is until
// the statement has run; never on a kept statement, whose marker stays bound
// from its first write. Else it is sent at execution, the length with the
// marker: SQLite3's driver answers a bare SQL_DATA_AT_EXEC with "no memory
// for parameter" (HY013) at SQLPutData.
void BindLongBinaryMarker(const Field& f, LPCTSTR szName, CLongBinary& value) {
  if (!f.IsDirty()) return;
  const DWORD dwKept = CRecordset::optReuseWriteStatement | CRecordset::optPrepareWrite;
  const BOOL bBound = f.rs.m_pDatabase->m_profile.SendsLongValuesBound() &&
                      (f.rs.m_dwOpenOptions & dwKept) == 0;
  if (f.IsNull())
    *f.plLength = SQL_NULL_DATA;
  else
    *f.plLength = bBound ? static_cast<SQLLEN>(value.m_dwDataLength) : DataAtExecLength(value);
  if (!f.AppendMarker(szName)) return;
  static char empty = 0;
  void* pv = &value;
  if (bBound) {
    pv = value.m_dwDataLength == 0 ? &empty : LockBlock(value);
    if (value.m_dwDataLength != 0) GlobalUnlock(value.m_hData);
  }
  SWORD nSqlType = f.rs.m_pDatabase->m_profile.ParameterType(
      static_cast<SWORD>(f.fx.DescribeColumn(f.n)));
  f.CheckParamBinding(::SQLSetParam(f.fx.m_hstmtBind, static_cast<UWORD>(f.fx.m_nMarker),
                                    bBound ? SQL_C_BINARY : SQL_C_DEFAULT, nSqlType,
                                    value.m_dwDataLength, 0, pv, f.plLength));
}

void MarkLongBinaryNull(const Field& f, CLongBinary& value) {
  if (!f.Claims(&value)) return;
  if (f.fx.m_bFlag) {
    f.Add(FIELD_FLAG_NULL);
    value.m_dwDataLength = 0;
    *f.plLength = SQL_NULL_DATA;
  } else {
    f.Remove(FIELD_FLAG_NULL);
    *f.plLength = f.rs.m_bUsePositionedSql ? SQL_DATA_AT_EXEC : DataAtExecLength(value);
  }
}

// A long value's fingerprint: its length and a hash of its bytes, what a
// written row is checked by instead of a second copy of the value.
unsigned long long HashOfValue(CLongBinary& value) {
  if (value.m_dwDataLength == 0) return 0;
  const auto* p = static_cast<const char*>(LockBlock(value));
  const size_t hash = std::hash<std::string_view>()(std::string_view(p, value.m_dwDataLength));
  GlobalUnlock(value.m_hData);
  return hash;
}

// The saved form: the status byte, the form (CFieldTransfer::LongValues),
// then the set-aside block and its length, or the fingerprint of a value that
// is not NULL, or nothing; then the member's address.
void StoreLongBinary(const Field& f, CLongBinary& value) {
  CArchive& ar = f.Archive();
  f.StoreStatus();
  const BYTE nForm = static_cast<BYTE>(f.fx.m_nLongValues);
  ar << nForm;
  if (nForm == Fx::longSetAside) {
    if (value.m_hData != nullptr) f.rs.m_blocksAside.Keep(value.m_hData);
    ar << static_cast<const void*>(value.m_hData) << value.m_dwDataLength;
    value.m_hData = nullptr;
    value.m_dwDataLength = 0;
  } else if (nForm == Fx::longFingerprint && !f.IsNull()) {
    ar << value.m_dwDataLength << HashOfValue(value);
  }
  ar << static_cast<const void*>(&value);
}

struct SavedLongValue {
  BYTE nForm = Fx::longStatusOnly;
  void* hData = nullptr;  // set aside
  DWORD cb = 0;           // set aside, or fingerprinted
  unsigned long long hash = 0;
};

// Reads the form after the status byte.
SavedLongValue ReadSavedLongValue(CArchive& ar, BOOL bNull) {
  SavedLongValue saved;
  ar >> saved.nForm;
  if (saved.nForm == Fx::longSetAside)
    ar >> saved.hData >> saved.cb;
  else if (saved.nForm == Fx::longFingerprint && !bNull)
    ar >> saved.cb >> saved.hash;
  return saved;
}

// Reads past the saved form: DetectEditChanges must stay in step with the next field.
void SkipLongBinary(const Field& f, CLongBinary& value) {
  CArchive& ar = f.Archive();
  BYTE bSaved = 0;
  ar >> bSaved;
  ReadSavedLongValue(ar, (bSaved & FIELD_FLAG_NULL) != 0);
  f.CheckSavedAddress(&value, kFieldMoved);
}

// The member takes back a block set aside (the one it holds now is freed);
// one saved by status keeps its value; one fingerprinted that differs from
// what the member holds now is noted, for the set to read it again.
void LoadLongBinary(const Field& f, CLongBinary& value) {
  const BOOL bNull = f.LoadStatus();
  const SavedLongValue saved = ReadSavedLongValue(f.Archive(), bNull);
  if (saved.nForm == Fx::longSetAside) {
    auto hData = static_cast<HGLOBAL>(saved.hData);
    if (hData == nullptr || f.rs.m_blocksAside.Take(hData)) {
      if (value.m_hData != nullptr && value.m_hData != hData) GlobalFree(value.m_hData);
      value.m_hData = hData;
      value.m_dwDataLength = saved.cb;
    } else {
      Trace("Error: long value (column %u) set aside is gone; the member keeps its value.\n", f.n);
    }
  } else if (saved.nForm == Fx::longFingerprint && !bNull &&
             (value.m_dwDataLength != saved.cb || HashOfValue(value) != saved.hash)) {
    f.rs.m_staleLongFields.push_back(f.n);
  }
  if (bNull) value.m_dwDataLength = 0;
  *f.plLength = bNull ? SQL_NULL_DATA : static_cast<SQLLEN>(value.m_dwDataLength);
  f.CheckSavedAddress(&value, kFieldMoved);
}

BOOL HandleLongBinary(const Field& f, LPCTSTR szName, CLongBinary& value) {
  switch (f.Op()) {
    case Fx::xferBindParam:
      ASSERT(FALSE);  // long binary values are never parameters
      return TRUE;
    case Fx::xferRefreshParam:
    case Fx::xferMarkForAddNew:
      return TRUE;
    case Fx::xferBindColumn:
      BindLongBinaryColumn(f, value);
      return TRUE;
    case Fx::xferPrepareUpdate:
      PrepareLongBinaryUpdate(f, value);
      return TRUE;
    case Fx::xferRestoreAfterUpdate:
      *f.plLength = static_cast<SQLLEN>(value.m_dwDataLength);
      return TRUE;
    case Fx::xferFixup:
      FixupLongBinary(f, value);
      return TRUE;
    case Fx::xferMarkForEdit:
      SkipLongBinary(f, value);
      return TRUE;
    case Fx::xferNameMarkers:
    case Fx::xferMarkers:
      BindLongBinaryMarker(f, szName, value);
      return TRUE;
    case Fx::xferMarkNull:
      MarkLongBinaryNull(f, value);
      return TRUE;
    case Fx::xferStore:
      StoreLongBinary(f, value);
      return TRUE;
    case Fx::xferLoad:
      LoadLongBinary(f, value);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

namespace {

// Information with the length is expected; anything else is worth a trace.
void TraceLengthInfo(CRecordset& rs, HSTMT hstmt) {
  if (!DatabaseTracing()) return;
  CDBException info(SQL_SUCCESS_WITH_INFO);
  info.BuildErrorText(rs.m_pDatabase, hstmt, FALSE);
  if (info.m_strDiagnostics.Find("State:01004") >= 0) return;
  Trace("Warning: ODBC Success With Info, ");
  TraceWrapped(info.m_strMessage);
  TraceWrapped(info.m_strDiagnostics);
}

}  // namespace

// The value's length is asked for first, then the whole value is read into
// the member's block, sized once from that length. A driver may answer the
// length with SQL_SUCCESS (as SQLite3's does) or with information; either way
// a length of zero or more is the total length, and 0 is an empty value, not
// NULL. Only a driver that cannot tell the length (SQL_NO_TOTAL) is refused.
BOOL ReadLongValue(CRecordset& rs, HSTMT hstmt, UWORD nColumn, CLongBinary& value,
                   SQLLEN& cbLength) {
  const auto call = [&](auto&& get) {
    return rs.m_pDatabase->CallWaiting(&rs, hstmt, "reading a long value", get);
  };
  char scratch[8] = {};
  RETCODE nRetCode =
      call([&] { return ::SQLGetData(hstmt, nColumn, SQL_C_DEFAULT, scratch, 0, &cbLength); });
  if (nRetCode == SQL_NO_DATA_FOUND)
    cbLength = SQL_NULL_DATA;
  else if (nRetCode == SQL_SUCCESS_WITH_INFO)
    TraceLengthInfo(rs, hstmt);
  else if (nRetCode != SQL_SUCCESS)
    rs.ThrowError(nRetCode, hstmt);

  const SQLLEN cbTotal = cbLength;
  if (cbTotal == SQL_NULL_DATA || cbTotal == 0) {
    value.m_dwDataLength = 0;
    return cbTotal == SQL_NULL_DATA;
  }
  if (cbTotal < 0) rs.ThrowError(DBERR_NO_LONG_BINARY_SUPPORT);
  if (static_cast<unsigned long long>(cbTotal) > 0xFFFFFFFFull) ThrowMemoryException();
  ReserveBlock(value, static_cast<DWORD>(cbTotal));
  void* pv = LockBlock(value);
  nRetCode = call(
      [&] { return ::SQLGetData(hstmt, nColumn, SQL_C_BINARY, pv, cbTotal, &cbLength); });
  GlobalUnlock(value.m_hData);
  if (!rs.CheckReturn(nRetCode)) rs.ThrowError(nRetCode, hstmt);
  return FALSE;
}

TIMESTAMP_STRUCT TimestampOf(const CTime& time) {
  const struct tm local = time.LocalTm();
  TIMESTAMP_STRUCT ts{};
  ts.year = static_cast<SQLSMALLINT>(local.tm_year + 1900);
  ts.month = static_cast<SQLUSMALLINT>(local.tm_mon + 1);
  ts.day = static_cast<SQLUSMALLINT>(local.tm_mday);
  ts.hour = static_cast<SQLUSMALLINT>(local.tm_hour);
  ts.minute = static_cast<SQLUSMALLINT>(local.tm_min);
  ts.second = static_cast<SQLUSMALLINT>(local.tm_sec);
  return ts;
}

// The typed transfers' fix-ups, from the table their binding filled.
void FixupBoundColumn(CRecordset& rs, const ColumnFixup& c) {
  switch (c.nKind) {
    case ColumnFixup::fixText:
      return FixupTextValue(rs, *c.pbStatus, c.plLength, *static_cast<CString*>(c.pvMember));
    case ColumnFixup::fixNumber:
      return FixupScalarValue(*c.pbStatus, *c.plLength, *static_cast<LONG*>(c.pvMember), c.nNull,
                              FALSE);
    case ColumnFixup::fixByte:
      return FixupScalarValue(*c.pbStatus, *c.plLength, *static_cast<BYTE*>(c.pvMember),
                              static_cast<BYTE>(c.nNull), FALSE);
    case ColumnFixup::fixBool:
      return FixupScalarValue(*c.pbStatus, *c.plLength, *static_cast<BOOL*>(c.pvMember),
                              static_cast<BOOL>(c.nNull), TRUE);
    case ColumnFixup::fixTime:
      return FixupTime(*c.pbStatus, *c.plLength, *c.pBuffer, *static_cast<CTime*>(c.pvMember));
    case ColumnFixup::fixTimestamp:
      return FixupTimestamp(*c.pbStatus, *c.plLength, *static_cast<TIMESTAMP_STRUCT*>(c.pvMember));
    default:
      ASSERT(FALSE);
  }
}

void TransferText(CFieldTransfer* pFX, LPCTSTR szName, CString& value, int nMaxLength,
                  int nColumnType) {
  Field f(pFX);
  if (!f) return;
  switch (f.Op()) {
    case Fx::xferBindParam:
      return BindTextParam(f, value, nMaxLength, nColumnType);
    case Fx::xferBindColumn:
      return BindTextColumn(f, value, nMaxLength);
    case Fx::xferRefreshParam:
      // The parameter's buffer is what the requery sends.
      return RefuseOversizedParam(f, value.HasOutgrownLock() || value.GetLength() > nMaxLength);
    case Fx::xferFixup:
      return FixupText(f, value);
    case Fx::xferMarkForAddNew:
      RefuseOversizedText(f, value);
      return f.NoteNewValue(!value.IsEmpty());
    case Fx::xferMarkForEdit:
      return CompareText(f, value);
    case Fx::xferMarkNull:
      return MarkTextNull(f, value);
    case Fx::xferStore:
      return StoreText(f, value);
    case Fx::xferLoad:
      return LoadText(f, value);
    case Fx::xferDescribeByAddress:
    case Fx::xferDescribeByIndex:
      if (f.Describe(szName, &value, dataText, static_cast<DWORD>(nMaxLength)))
        DescribeTextChars(f, nMaxLength);
      return;
    case Fx::xferDump:
      f.StartDump(szName) << " = " << value;
      return;
    default:
      break;
  }
  void* pv = FindsByMember(f.Op()) ? static_cast<void*>(&value) : TextBuffer(value);
  pFX->ExchangeDefault(szName, pv, f.plLength, SQL_C_CHAR, static_cast<UDWORD>(value.GetLength()),
                       static_cast<UDWORD>(nMaxLength));
}

void TransferInt(CFieldTransfer* pFX, LPCTSTR szName, int& value) {
  TransferScalar(pFX, szName, value, kIntType);
}

void TransferLong(CFieldTransfer* pFX, LPCTSTR szName, LONG& value) {
  TransferScalar(pFX, szName, value, kLongType);
}

void TransferByte(CFieldTransfer* pFX, LPCTSTR szName, BYTE& value) {
  TransferScalar(pFX, szName, value, kByteType);
}

void TransferBool(CFieldTransfer* pFX, LPCTSTR szName, BOOL& value) {
  TransferScalar(pFX, szName, value, kBoolType);
}

void TransferBinary(CFieldTransfer* pFX, LPCTSTR szName, CByteArray& value, int nMaxLength) {
  Field f(pFX);
  if (!f) return;
  switch (f.Op()) {
    case Fx::xferBindColumn:
      return BindBinaryColumn(f, value, nMaxLength);
    case Fx::xferFixup:
      return FixupBinary(f, value, nMaxLength);
    case Fx::xferMarkForAddNew:
      return f.NoteNewValueOrSentinel(!IsBinaryNull(value));
    case Fx::xferMarkForEdit:
      if (!IsBinaryNull(value)) f.Remove(FIELD_FLAG_NULL);
      break;
    case Fx::xferMarkNull:
      return MarkBinaryNull(f, value);
    case Fx::xferLoad:
      return LoadBinary(f, value, nMaxLength);
    case Fx::xferDescribeByAddress:
    case Fx::xferDescribeByIndex:
      f.Describe(szName, &value, dataBinary, static_cast<DWORD>(nMaxLength));
      return;
    case Fx::xferDump:
      f.StartDump(szName) << ":" << value;
      return;
    default:
      break;
  }
  void* pv = FindsByMember(f.Op()) ? static_cast<void*>(&value) : value.GetData();
  UDWORD cbValue = static_cast<UDWORD>(value.GetSize());
  pFX->ExchangeDefault(szName, pv, f.plLength, SQL_C_BINARY, cbValue, cbValue);
}

void TransferTime(CFieldTransfer* pFX, LPCTSTR szName, CTime& value) {
  Field f(pFX);
  if (!f || HandleTime(f, szName, value)) return;
  switch (f.Op()) {
    case Fx::xferMarkForEdit:
      if (value != CTime()) f.Remove(FIELD_FLAG_NULL);
      break;
    case Fx::xferRestoreAfterUpdate:
      // An unchanged column gets back the length of its bound buffer.
      pFX->ExchangeDefault(szName, &value, f.plLength, SQL_C_TIMESTAMP, kTimestampLength,
                           kTimestampPrecision);
      return;
    case Fx::xferDescribeByAddress:
    case Fx::xferDescribeByIndex:
      f.Describe(szName, &value, dataDate, sizeof(CTime));
      return;
    case Fx::xferDump:
      f.StartDump(szName) << " = " << value.Format("%Y-%m-%d %H:%M:%S");
      return;
    default:
      break;
  }
  // The time value itself is what is stored and compared.
  pFX->ExchangeDefault(szName, &value, f.plLength, SQL_C_TIMESTAMP, sizeof(CTime),
                       kTimestampPrecision);
}

void TransferTimestamp(CFieldTransfer* pFX, LPCTSTR szName, TIMESTAMP_STRUCT& value) {
  Field f(pFX);
  if (!f) return;
  switch (f.Op()) {
    case Fx::xferBindColumn: {
      int nSqlType = pFX->DescribeColumn(f.n);
      if (nSqlType != SQL_DATE && nSqlType != SQL_TIME && nSqlType != SQL_TIMESTAMP)
        WarnConversion("Warning: TIMESTAMP_STRUCT converted from SQL type %ld.\n", nSqlType);
      f.NoteFixup(ColumnFixup::fixTimestamp, &value, kTimestampLength, SQL_C_TIMESTAMP);
      break;
    }
    case Fx::xferFixup:
      return FixupTimestamp(f.Status(), *f.plLength, value);
    case Fx::xferMarkForAddNew:
      return f.NoteNewValueOrSentinel(!IsTimestampNull(value));
    case Fx::xferMarkForEdit:
      if (!IsTimestampNull(value)) f.Remove(FIELD_FLAG_NULL);
      break;
    case Fx::xferMarkNull:
      return MarkTimestampNull(f, value);
    case Fx::xferStore:
      return StoreTimestamp(f, value);
    case Fx::xferLoad:
      return LoadTimestamp(f, value);
    case Fx::xferDescribeByAddress:
    case Fx::xferDescribeByIndex:
      f.Describe(szName, &value, dataDate, sizeof(TIMESTAMP_STRUCT));
      return;
    case Fx::xferDump:
      return DumpTimestamp(f, szName, value);
    default:
      break;
  }
  pFX->ExchangeDefault(szName, &value, f.plLength, SQL_C_TIMESTAMP, kTimestampLength,
                       kTimestampPrecision);
}

void TransferLongBinary(CFieldTransfer* pFX, LPCTSTR szName, CLongBinary& value) {
  Field f(pFX);
  if (!f || HandleLongBinary(f, szName, value)) return;
  switch (f.Op()) {
    case Fx::xferColumnNames:
      f.rs.m_bHasLongBinaryColumn = TRUE;
      break;
    case Fx::xferDescribeByAddress:
    case Fx::xferDescribeByIndex:
      f.Describe(szName, &value, dataLongBinary, sizeof(CLongBinary));
      return;
    case Fx::xferDump:
      f.StartDump(szName) << " = ";
      value.Dump(*pFX->m_pDump);
      return;
    default:
      break;
  }
  pFX->ExchangeDefault(szName, &value, f.plLength, SQL_C_DEFAULT, 0, 0);
}
