// Moving through a record set's rows, fetching the first row after each
// execution, and running the query again.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "db/dbinternal.h"
#include "db/numericlocale.h"

namespace {

// A move whose fetch ran and failed, or whose fix-up failed, has left the
// cursor on a row the members do not hold: the set then stands on no row, its
// members NULL, so that nothing of the row shown before, nor of one half read,
// can be edited or written there. A fetch stopped before it ran (cancelled)
// moved nothing: the set stays where it was.
class UnreadRowGuard {
 public:
  explicit UnreadRowGuard(CRecordset& set) : m_set(set) {}
  ~UnreadRowGuard() {
    if (!m_bArmed) return;
    m_set.m_bDeleted = TRUE;
    try {
      if (m_set.m_nFields != 0) m_set.MarkFieldNull(nullptr, TRUE);
    } catch (CException* e) {
      e->Delete();  // the failure on its way out is the one to report
    }
  }
  UnreadRowGuard(const UnreadRowGuard&) = delete;
  UnreadRowGuard& operator=(const UnreadRowGuard&) = delete;
  void Fetched() { m_bArmed = TRUE; }
  void Arrived() { m_bArmed = FALSE; }

 private:
  CRecordset& m_set;
  BOOL m_bArmed = FALSE;
};

// A date in its plain text form, "2023-01-31 12:34:56" with a fraction of
// one to nine digits or none, or the day alone, as the driver converts it;
// FALSE for any other text (the driver's conversion decides those), and for
// a day or a time that does not exist.
BOOL ReadDateText(const char* psz, SQLLEN cb, TIMESTAMP_STRUCT& ts) {
  auto number = [psz](int nAt, int nDigits, int& n) {
    n = 0;
    for (int i = nAt; i < nAt + nDigits; ++i) {
      if (psz[i] < '0' || psz[i] > '9') return false;
      n = n * 10 + (psz[i] - '0');
    }
    return true;
  };
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if ((cb != 10 && cb < 19) || !number(0, 4, y) || psz[4] != '-' || !number(5, 2, mo) ||
      psz[7] != '-' || !number(8, 2, d))
    return FALSE;
  if (cb > 10 && (psz[10] != ' ' || !number(11, 2, h) || psz[13] != ':' || !number(14, 2, mi) ||
                  psz[16] != ':' || !number(17, 2, s)))
    return FALSE;
  int nFraction = 0;
  const int nDigits = static_cast<int>(cb) - 20;
  if (cb > 19 && (psz[19] != '.' || nDigits < 1 || nDigits > 9 || !number(20, nDigits, nFraction)))
    return FALSE;
  for (int i = nDigits; i < 9; ++i) nFraction *= 10;
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !bLeap) ||
      h > 23 || mi > 59 || s > 59)
    return FALSE;
  ts.year = static_cast<SQLSMALLINT>(y);
  ts.month = static_cast<SQLUSMALLINT>(mo);
  ts.day = static_cast<SQLUSMALLINT>(d);
  ts.hour = static_cast<SQLUSMALLINT>(h);
  ts.minute = static_cast<SQLUSMALLINT>(mi);
  ts.second = static_cast<SQLUSMALLINT>(s);
  ts.fraction = static_cast<SQLUINTEGER>(nFraction);
  return TRUE;
}

// A 4-byte number in its plain text form, decimal digits with a minus sign
// or none and no leading zero, as strtol reads it; FALSE for any other text.
BOOL ReadNumberText(const char* psz, SQLLEN cb, LONG& n) {
  const BOOL bMinus = cb > 0 && psz[0] == '-';
  const SQLLEN nDigits = cb - (bMinus ? 1 : 0);
  const char* pDigits = psz + (bMinus ? 1 : 0);
  if (nDigits < 1 || nDigits > 10 || (pDigits[0] == '0' && nDigits > 1)) return FALSE;
  long long v = 0;
  for (SQLLEN i = 0; i < nDigits; ++i) {
    if (pDigits[i] < '0' || pDigits[i] > '9') return FALSE;
    v = v * 10 + (pDigits[i] - '0');
  }
  if (bMinus) v = -v;
  if (v < INT32_MIN || v > INT32_MAX || (bMinus && v == 0)) return FALSE;
  n = static_cast<LONG>(v);
  return TRUE;
}

// The value of a date or number column the block took as text, where the
// member's binding would have put it; FALSE where the driver is to convert it.
BOOL ReadValueText(const ColumnFixup& c, const char* psz, SQLLEN cb) {
  if (c.nKind == ColumnFixup::fixTime) {
    if (!ReadDateText(psz, cb, *c.pBuffer)) return FALSE;
    *c.plLength = sizeof(TIMESTAMP_STRUCT);
    return TRUE;
  }
  LONG n = 0;
  if (!ReadNumberText(psz, cb, n)) return FALSE;
  std::memcpy(c.pvBound, &n, sizeof n);
  *c.plLength = sizeof n;
  return TRUE;
}

}  // namespace

RETCODE CRecordset::Fetch(UWORD fFetchType, SQLULEN& nRows) {
  CDatabase::RefuseWhileWaiting();
  if (m_pBlock) return FetchFromBlock(fFetchType, nRows);
  LPCTSTR what = "fetching a row";
  if (!m_bScrollable) return CallWaiting(what, [&] { return ::SQLFetch(m_hstmt); });
  return FetchCall(
      what, [&] { return ::SQLExtendedFetch(m_hstmt, fFetchType, 0, &nRows, &m_wRowStatus); });
}

// A fetch from a result the driver holds in memory is made here and now: the
// hand-over to the call thread would cost more than the fetch.
template <class Call>
RETCODE CRecordset::FetchCall(LPCTSTR lpszWhat, Call&& call) {
  const CConnectionProfile& profile = m_pDatabase->m_profile;
  if ((m_nOpenType == snapshot && profile.StaticCursorFetchesFromMemory()) ||
      (m_nOpenType == forwardOnly && profile.ForwardOnlyCursorFetchesFromMemory())) {
    const ClassicNumbersOnThisThread numbers;  // as on the call thread
    return call();
  }
  return CallWaiting(lpszWhat, call);
}

// A move within the block costs no call; a move forward past it fetches the
// next block, and a move to the first row the first block. A block short of
// its size was the last: the move past it stays in the block, so a move back
// finds the last row there. Any other move ends the blocks of this result
// and fetches one row; the first such fetch finds its row by its place in the
// result, since after a block of more rows than were left a driver may count
// PRIOR and RELATIVE from elsewhere (SQLite3 does). A row the driver could
// not read answers as a one-row fetch of it would.
RETCODE CRecordset::FetchFromBlock(UWORD fFetchType, SQLULEN& nRows) {
  RowBlock& block = *m_pBlock;
  const BOOL bForward = fFetchType == SQL_FETCH_NEXT;
  // The first row is found by its place whatever came before, so a set read
  // in blocks again from there; not after a deletion through SQLSetPos, since
  // a driver may then count places without the deleted row.
  if (fFetchType == SQL_FETCH_FIRST && !block.bDeletedByPosition) block.bOn = TRUE;
  RETCODE nRetCode = SQL_SUCCESS;
  if (!block.bOn) {
    nRetCode = FetchBlock(fFetchType, 0, 1);
  } else if (bForward && block.nCurrent + 1 < block.nRows) {
    ++block.nCurrent;
  } else if (bForward && block.nRows != 0 && block.nRows < block.nAsked) {
    block.nCurrent = block.nRows;
    return SQL_NO_DATA_FOUND;
  } else if (fFetchType == SQL_FETCH_PRIOR && block.nRows != 0 && block.nCurrent > 0) {
    --block.nCurrent;
  } else if (bForward || fFetchType == SQL_FETCH_FIRST) {
    block.nStart = bForward ? block.nStart + static_cast<SQLLEN>(block.nRows) : 1;
    // The first row comes alone: a requery shows it without converting the
    // rows after it, which a set of a few rows may never be asked for.
    const SQLULEN nSize = block.nStart == 1 ? 1 : kRowBlockSize;
    if (bForward && block.bAway)
      nRetCode = FetchBlock(SQL_FETCH_ABSOLUTE, block.nStart, nSize);
    else
      nRetCode = FetchBlock(fFetchType, 0, nSize);
  } else {
    const SQLLEN nHere = block.nStart + static_cast<SQLLEN>(block.nCurrent);
    block.bOn = FALSE;
    if (fFetchType == SQL_FETCH_PRIOR)
      nRetCode = FetchBlock(SQL_FETCH_ABSOLUTE, nHere - 1, 1);
    else
      nRetCode = FetchBlock(fFetchType, 0, 1);
  }
  if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO) return nRetCode;
  if (CopyBlockRow(block.nCurrent) && block.status[block.nCurrent] != SQL_ROW_ERROR) {
    nRetCode = ReadValuesFromRow(block.nCurrent);
    if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO) return nRetCode;
  }
  m_wRowStatus = block.status[block.nCurrent];
  nRows = 1;
  return m_wRowStatus == SQL_ROW_ERROR ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// One fetch of nSize rows into the block; the members are to hold its first row.
RETCODE CRecordset::FetchBlock(UWORD fFetchType, SQLLEN irow, SQLULEN nSize) {
  RowBlock& block = *m_pBlock;
  if (nSize == kRowBlockSize) WidenBlockColumns(FALSE);
  if (block.nSize != nSize) {
    RETCODE nRetCode = ::SQLSetStmtOption(m_hstmt, SQL_ROWSET_SIZE, nSize);
    if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
    block.nSize = nSize;
  }
  block.nAsked = nSize;
  block.nRows = block.nCurrent = 0;
  block.bAway = FALSE;  // whatever the fetch gives, it starts from its own place
  if (fFetchType == SQL_FETCH_ABSOLUTE && irow < 1) {
    // Before the first row; the next move forward starts from there.
    RETCODE nRetCode = FetchCall("fetching a row", [&] {
      return ::SQLExtendedFetch(m_hstmt, SQL_FETCH_ABSOLUTE, 0, &block.nRows, block.status.data());
    });
    block.nRows = 0;
    return nRetCode == SQL_NO_DATA_FOUND || SQL_SUCCEEDED(nRetCode) ? SQL_NO_DATA_FOUND : nRetCode;
  }
  RETCODE nRetCode = FetchCall(nSize == 1 ? "fetching a row" : "fetching rows", [&] {
    return ::SQLExtendedFetch(m_hstmt, fFetchType, irow, &block.nRows, block.status.data());
  });
  if ((nRetCode == SQL_SUCCESS || nRetCode == SQL_SUCCESS_WITH_INFO) &&
      (block.nRows == 0 || block.nRows > nSize))
    nRetCode = SQL_NO_DATA_FOUND;
  if (nRetCode != SQL_SUCCESS && nRetCode != SQL_SUCCESS_WITH_INFO) block.nRows = 0;
  return nRetCode;
}

// The blocks of this result end with the driver on the current row alone,
// or past the last row when the set is there.
void CRecordset::EndBlocks() {
  RowBlock& block = *m_pBlock;
  if (!block.bOn) return;
  block.bOn = FALSE;
  const BOOL bOnRow = block.nCurrent < block.nRows;
  const SQLLEN nHere = block.nStart + static_cast<SQLLEN>(block.nCurrent);
  RETCODE nRetCode = FetchBlock(SQL_FETCH_ABSOLUTE, nHere, 1);
  if (!CheckReturn(nRetCode) || (bOnRow && nRetCode == SQL_NO_DATA_FOUND)) ThrowError(nRetCode);
}

// The row's values and lengths go where the members' own binding would have
// put them; the fix-up then runs as after a one-row fetch. TRUE when a
// value is still to be read from the row (block.toRead): a text longer than
// its narrow buffer, or a date in a form the engine leaves to the driver.
BOOL CRecordset::CopyBlockRow(SQLULEN nRow) {
  RowBlock& block = *m_pBlock;
  block.toRead.clear();
  for (size_t k = 0; k < m_columnFixups.size(); ++k) {
    const ColumnFixup& c = m_columnFixups[k];
    const SQLLEN cbValue = block.lengths[k][nRow];
    *c.plLength = cbValue;
    if (cbValue == SQL_NULL_DATA) continue;
    const SQLLEN cbWidth = block.widths[k];
    const BYTE* pbValue = &block.values[k][nRow * static_cast<SQLULEN>(cbWidth)];
    const BOOL bWhole = cbValue >= 0 && cbValue < cbWidth;  // with its terminator
    if (block.cTypes[k] != c.nCType) {  // a date or a number taken as its text
      if (!bWhole || !ReadValueText(c, reinterpret_cast<const char*>(pbValue), cbValue))
        block.toRead.push_back(k);
      continue;
    }
    if (cbWidth < c.cbBound && !bWhole) {
      block.toRead.push_back(k);
      continue;
    }
    SQLLEN cbCopy = cbWidth;
    if (c.nCType == SQL_C_CHAR && bWhole) cbCopy = cbValue + 1;
    std::memcpy(c.pvBound, pbValue, static_cast<size_t>(cbCopy));
  }
  return !block.toRead.empty();
}

namespace {

// The first row of the block's buffers, kept aside while a fetch of one row
// writes there, and put back however the fetch ends.
class FirstRowKept {
 public:
  explicit FirstRowKept(RowBlock& block) : m_block(block) {
    for (size_t k = 0; k < block.values.size(); ++k) {
      const BYTE* pb = block.values[k].data();
      m_values.emplace_back(pb, pb + block.widths[k]);
      m_lengths.push_back(block.lengths[k][0]);
    }
  }
  ~FirstRowKept() {
    for (size_t k = 0; k < m_values.size(); ++k) {
      std::copy(m_values[k].begin(), m_values[k].end(), m_block.values[k].begin());
      m_block.lengths[k][0] = m_lengths[k];
    }
  }
  FirstRowKept(const FirstRowKept&) = delete;
  FirstRowKept& operator=(const FirstRowKept&) = delete;

 private:
  RowBlock& m_block;
  std::vector<std::vector<BYTE>> m_values;
  std::vector<SQLLEN> m_lengths;
};

}  // namespace

// The values of row nRow the block could not give (block.toRead), read with
// SQLGetData into the members' own buffers as their binding would have them.
// SQLGetData reads the row the driver's cursor stands on: after a fetch of
// one row, that row; otherwise the row is fetched alone by its place first,
// and the next block by its place too.
RETCODE CRecordset::ReadValuesFromRow(SQLULEN nRow) {
  RowBlock& block = *m_pBlock;
  RETCODE nRetCode = SQL_SUCCESS;
  if (block.nAsked != 1) {
    const FirstRowKept kept(block);
    if (block.nSize != 1) {
      nRetCode = ::SQLSetStmtOption(m_hstmt, SQL_ROWSET_SIZE, 1);
      if (!CheckReturn(nRetCode)) ThrowError(nRetCode);
      block.nSize = 1;
    }
    block.bAway = TRUE;
    SQLULEN nFetched = 0;
    SQLUSMALLINT wStatus = SQL_ROW_SUCCESS;
    nRetCode = FetchCall("fetching a row", [&] {
      return ::SQLExtendedFetch(m_hstmt, SQL_FETCH_ABSOLUTE,
                                block.nStart + static_cast<SQLLEN>(nRow), &nFetched, &wStatus);
    });
    if (!CheckReturn(nRetCode)) return nRetCode;
    // The row the block held is gone from the result.
    if (nRetCode == SQL_NO_DATA_FOUND || nFetched != 1) return DBERR_ROW_FETCH;
  }
  for (size_t k : block.toRead) {
    ++block.cut[k];
    const ColumnFixup& c = m_columnFixups[k];
    RETCODE nReadCode = FetchCall("reading a value", [&] {
      return ::SQLGetData(m_hstmt, static_cast<UWORD>(k + 1), c.nCType, c.pvBound, c.cbBound,
                          c.plLength);
    });
    if (nReadCode == SQL_NO_DATA_FOUND) return DBERR_ROW_FETCH;
    if (!CheckReturn(nReadCode)) return nReadCode;
    if (nReadCode == SQL_SUCCESS_WITH_INFO) nRetCode = nReadCode;
  }
  return nRetCode;
}

// A narrow column that had to read many values of a block whole takes the
// member's width from the next block on (a read costs more than the padding);
// every one does before SQLSetPos writes from the buffers.
void CRecordset::WidenBlockColumns(BOOL bEvery) {
  RowBlock& block = *m_pBlock;
  for (size_t k = 0; k < m_columnFixups.size(); ++k) {
    const ColumnFixup& c = m_columnFixups[k];
    const BOOL bWiden = bEvery || block.cut[k] > kRowBlockSize / 16;
    block.cut[k] = 0;
    if (bWiden && (block.widths[k] != c.cbBound || block.cTypes[k] != c.nCType))
      BindBlockColumn(k, c.cbBound, c.nCType);
  }
}

SQLUSMALLINT CRecordset::PutRowForSetPos(UWORD fOption) {
  if (!m_pBlock) return 1;
  EndBlocks();
  if (fOption == SQL_DELETE) m_pBlock->bDeletedByPosition = TRUE;
  RowBlock& block = *m_pBlock;
  if (fOption == SQL_UPDATE || fOption == SQL_ADD) {
    WidenBlockColumns(TRUE);  // the driver writes what the buffers hold
    for (size_t k = 0; k < m_columnFixups.size(); ++k) {
      const ColumnFixup& c = m_columnFixups[k];
      std::memcpy(block.values[k].data(), c.pvBound, static_cast<size_t>(c.cbBound));
      block.lengths[k][0] = *c.plLength;
    }
  }
  return 1;
}

void CRecordset::ClearColumnStatus() {
  if (m_pbColumnStatus) std::fill_n(m_pbColumnStatus.get(), m_nFields, BYTE{0});
}

// Columns bound before this execution (a Requery of the same SQL) stay bound.
void CRecordset::BindColumnsOnce() {
  if (m_nFields == 0) {
    m_nFieldsBound = 0xFFFFFFFF;
    return;
  }
  if (m_nFieldsBound == 0) {
    m_nFieldsBound = BindColumnList();
    BindRowBlock();
  }
  ASSERT(m_nFieldsBound == m_nFields);
  ClearColumnStatus();
}

void CRecordset::InitialFetch() {
  BindColumnsOnce();
  AbandonEdit();
  ForgetWrites();  // a new result shows what is written
  if (m_pBlock) {  // before the first row, read in blocks again
    m_pBlock->nRows = m_pBlock->nCurrent = 0;
    m_pBlock->nStart = 1;
    m_pBlock->bOn = TRUE;
    m_pBlock->bDeletedByPosition = FALSE;
    m_pBlock->bAway = FALSE;
  }
  m_bCursorClosedByCancel = FALSE;
  m_bEOF = m_bBOF = m_bLastRowSeen = TRUE;
  m_bDeleted = FALSE;

  SQLULEN nRows = 0;
  RETCODE nRetCode = Fetch(SQL_FETCH_NEXT, nRows);
  if (nRetCode == SQL_SUCCESS_WITH_INFO)
    CheckRowFetch(nRetCode, TRUE);
  else if (!CheckReturn(nRetCode))
    ThrowError(nRetCode);

  if (nRetCode != SQL_NO_DATA_FOUND) {
    FixupColumnList();
    m_bEOF = m_bBOF = m_bLastRowSeen = FALSE;
    m_lRowNumber = 0;
    m_lRowsSeen = 1;
    LearnRowCount();
  } else if (m_nFields != 0) {
    MarkFieldNull(nullptr, TRUE);
  }
}

// A static cursor holds a fixed result; a driver that counts it tells where it
// ends before the set gets there. A count that contradicts the row just
// fetched, or none at all, leaves the end to be found by moving.
void CRecordset::LearnRowCount() {
  if (!m_bScrollable || m_nOpenType != snapshot) return;
  SQLLEN nRows = -1;
  if (!CheckReturn(::SQLRowCount(m_hstmt, &nRows)) || nRows < 1 || nRows > LONG_MAX) return;
  m_bLastRowSeen = TRUE;
  m_lRowsSeen = static_cast<LONG>(nRows);
}

// Information from a fetch is accepted unless it reports a cut value that
// is not expected or an error in the row.
void CRecordset::CheckRowFetch(RETCODE nRetCode, BOOL bTrace) {
  DBExceptionOwner info(new CDBException(nRetCode));
  // A long binary column bound for SQLSetPos has no room on purpose: its cut
  // at every fetch is no news worth a trace.
  const BOOL bRoomlessColumn = !m_bUsePositionedSql && m_bHasLongBinaryColumn && m_bUpdatable;
  info->BuildErrorText(m_pDatabase, m_hstmt, bTrace && !bRoomlessColumn);
  if (info->m_strDiagnostics.Find("State:01004") >= 0) {
    if (bRoomlessColumn) return;
    Trace("Error: field data truncated during Open or Requery.\n");
    ThrowError(DBERR_DATA_TRUNCATED);
  }
  if (info->m_strDiagnostics.Find("State:01S01") >= 0) {
    Trace("Error: fetching row from server during Open or Requery.\n");
    ThrowError(DBERR_ROW_FETCH);
  }
}

void CRecordset::Move(LONG lRows) {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  ASSERT_VALID(m_pDatabase);
  CDatabase::RefuseWhileWaiting();
  ReopenCursorAfterCancel();
  if (m_nFieldsBound == 0) {
    InitialFetch();
    return;
  }
  ClearColumnStatus();
  AbandonEdit();
  if (lRows == 0) return;

  const BOOL bForward = lRows > 0;
  if (!m_bScrollable && lRows != 1) {
    Trace("Error: can only move next on forward-only recordset.\n");
    ThrowError(DBERR_FORWARD_ONLY);
  }
  UWORD fFetchType = bForward ? SQL_FETCH_NEXT : SQL_FETCH_PRIOR;
  LONG lCount = 1;
  if (lRows == kMoveFirst) {
    fFetchType = SQL_FETCH_FIRST;
  } else if (lRows == kMoveLast) {
    fFetchType = SQL_FETCH_LAST;
  } else if (bForward) {
    if (m_bEOF) {
      Trace("Error: attempted to move past EOF.\n");
      ThrowError(DBERR_SCROLL_PAST_END);
    }
    lCount = lRows;
  } else {
    if (m_bBOF) {
      Trace("Error: attempted to move before BOF.\n");
      ThrowError(DBERR_SCROLL_PAST_END);
    }
    lCount = -lRows;
  }
  const UWORD fMoveKind = fFetchType;
  // Backing out of EOF lands on the last row, whose number EOF keeps.
  BOOL bStepFromEOF = !bForward && m_bEOF && fMoveKind == SQL_FETCH_PRIOR;

  SQLULEN nRows = 1;
  m_wRowStatus = SQL_ROW_SUCCESS;
  RETCODE nRetCode = SQL_SUCCESS;
  BOOL bFixedUp = FALSE;
  UnreadRowGuard unread(*this);
  while (CheckReturn(nRetCode) && nRetCode != SQL_NO_DATA_FOUND && lCount != 0) {
    m_wRowStatus = SQL_ROW_SUCCESS;
    m_pCurrentWritten = nullptr;
    m_strRowIdentity.clear();
    nRetCode = Fetch(fFetchType, nRows);
    unread.Fetched();
    // Deleted rows are stepped over inwards from either end.
    if (fFetchType == SQL_FETCH_FIRST) fFetchType = SQL_FETCH_NEXT;
    if (fFetchType == SQL_FETCH_LAST) fFetchType = SQL_FETCH_PRIOR;
    bFixedUp =
        !m_writtenRows.empty() && (nRetCode == SQL_SUCCESS || nRetCode == SQL_SUCCESS_WITH_INFO);
    if (bFixedUp) {
      // Each fetched row starts clean: a row stepped over leaves no flags behind.
      ClearColumnStatus();
      FixupColumnList();
      MatchWrittenRow();
    }
    m_bDeleted = m_wRowStatus == SQL_ROW_DELETED;
    if (m_bDeleted) continue;
    --lCount;
    if (nRetCode == SQL_NO_DATA_FOUND) break;
    NumberRowReached(fMoveKind, bStepFromEOF);
    bStepFromEOF = FALSE;
  }

  if (nRetCode == SQL_SUCCESS_WITH_INFO) {
    CheckRowFetch(nRetCode, FALSE);
  } else if (!CheckReturn(nRetCode)) {
    Trace("Error: Move operation failed.\n");
    ThrowError(nRetCode);
  }
  if (nRetCode != SQL_NO_DATA_FOUND)
    ArriveOnRow(nRows, bFixedUp);
  else
    RunOffEnd(bForward);
  unread.Arrived();
}

// The number of the row a move has just counted.
void CRecordset::NumberRowReached(UWORD fMoveKind, BOOL bStepFromEOF) {
  if (fMoveKind == SQL_FETCH_FIRST) {
    m_lRowNumber = 0;
  } else if (fMoveKind == SQL_FETCH_LAST) {
    if (m_bLastRowSeen) {
      m_lRowNumber = m_lRowsSeen - 1;
    } else {
      m_lRowNumber = rowNumberUnknown;
      m_lRowsSeen = m_lRowNumber;
    }
  } else if (m_lRowNumber != rowNumberUnknown && !bStepFromEOF) {
    m_lRowNumber += fMoveKind == SQL_FETCH_NEXT ? 1 : -1;
  }
}

void CRecordset::ArriveOnRow(SQLULEN nRows, BOOL bFixedUp) {
  ASSERT(m_wRowStatus != SQL_ROW_NOROW);
  ASSERT(nRows == 1);
  (void)nRows;
  if (m_lRowNumber + 1 > m_lRowsSeen) m_lRowsSeen = m_lRowNumber + 1;
  if (!bFixedUp) FixupColumnList();
  ShowWrittenRow();
  m_bBOF = m_bEOF = FALSE;
}

void CRecordset::RunOffEnd(BOOL bForward) {
  if (m_bDeleted) {
    m_bLastRowSeen = TRUE;
    m_bBOF = m_bEOF = TRUE;
  } else if (bForward) {
    m_bEOF = TRUE;
    if (m_lRowNumber != rowNumberUnknown) {
      m_bLastRowSeen = TRUE;
      m_lRowsSeen = m_lRowNumber + 1;
    }
  } else {
    m_bBOF = TRUE;
    m_lRowNumber = rowNumberBeforeFirst;
  }
}

BOOL CRecordset::Requery() {
  ASSERT(IsOpen());
  CDatabase::RefuseWhileWaiting();
  const std::weak_ptr<char> alive = m_pAlive;
  try {
    if (m_strWhere != m_strOpenWhere || m_strOrderBy != m_strOpenOrderBy) {
      m_strOpenWhere = m_strWhere;
      m_strOpenOrderBy = m_strOrderBy;
      Close();
      const CString strSql = m_strOpenSql;
      return Open(m_nOpenType, strSql.IsEmpty() ? nullptr : strSql.GetString(), m_dwOpenOptions);
    }
    // The parameters take effect at the execution; the cursor is closed in the
    // same hand-over to the call thread, whatever the close answers.
    RefreshParameterList(m_hstmt);
    m_lOpen = openStatusClosed;
    RETCODE nRetCode = CallWaiting("running the query again", [&] {
      ::SQLFreeStmt(m_hstmt, SQL_CLOSE);
      return ::SQLExecute(m_hstmt);
    });
    if (!CheckReturn(nRetCode)) {
      Trace("Error: Requery attempt failed.\n");
      ThrowError(nRetCode);
    }
    m_lOpen = openStatusOpen;
    // The bindings survive the closed cursor unless a column's buffer may have moved.
    if (!m_bFixupTable) m_nFieldsBound = 0;
    InitialFetch();
    return TRUE;
  } catch (CException*) {
    // A failed reopen has closed the set already; a destroyed set has gone.
    if (!alive.expired() && m_hstmt != SQL_NULL_HSTMT) Close();
    throw;
  }
}

void CRecordset::AbandonEdit() {
  ASSERT(m_hstmt != SQL_NULL_HSTMT);
  if (m_nEditMode == modeAddNew) {
    RestoreEditBuffer();
  } else if (m_nEditMode == modeEdit) {
    m_pEditArchive.reset();
    m_pEditFile.reset();
  }
  m_nEditMode = modeNone;
  ClearConflict();  // what a conflict named belongs to the edit it stopped
}
