// Helpers shared by the engine's own source files; not part of its interface.
#pragma once

#include "db/database.h"
#include "platform/core/diag.h"
#include "platform/core/trace.h"

// The engine's message for string id nID (a DBERR_ code + DBERR_STRING_BASE).
CString LoadEngineString(UINT nID);

// The verdict shared by connection and record set: success, information
// (traced with the driver's messages under database tracing) or failure.
BOOL JudgeReturn(RETCODE nRetCode, BOOL bAcceptNeedData, CDatabase* pdb, HSTMT hstmt);

// A time value as an ODBC timestamp (no fraction).
TIMESTAMP_STRUCT TimestampOf(const CTime& time);

// The fix-up of one bound column after a fetch, as its typed transfer does it.
void FixupBoundColumn(CRecordset& rs, const ColumnFixup& fixup);

// Reads column nColumn of hstmt's current row, a long value, into value's
// block; cbLength gets its length indicator. TRUE when the value is NULL.
BOOL ReadLongValue(CRecordset& rs, HSTMT hstmt, UWORD nColumn, CLongBinary& value,
                   SQLLEN& cbLength);

inline BOOL DatabaseTracing() { return TraceEnabled(TRACE_OPT_DATABASE); }
