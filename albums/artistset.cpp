/*
 * Maps the Artist table's id, names and note to members through a single field exchange.
 */
#include "albums/artistset.h"

IMPLEMENT_DYNAMIC(CArtistSet, CRecordset)

CArtistSet::CArtistSet(CDatabase* pDatabase) : CRecordset(pDatabase), m_ArtistID(0) {
  // Must equal the number of Transfer calls in TransferFields, four now; a column added there
  // raises it too.
  m_nFields = 4;
}

void CArtistSet::AssertValid() const { CRecordset::AssertValid(); }

void CArtistSet::Dump(CDumpContext& dc) const { CRecordset::Dump(dc); }

CString CArtistSet::DefaultConnect() { return "ODBC;DSN=Book CDs;"; }

CString CArtistSet::DefaultSql() { return "Artist"; }

// The engine numbers the columns by the order of these calls.
void CArtistSet::TransferFields(CFieldTransfer* pFX) {
  // Has to come first: the transfers after it are taken as columns, not parameters.
  pFX->SetFieldKind(CFieldTransfer::fieldColumn);
  TransferLong(pFX, "ArtistID", m_ArtistID);
  TransferText(pFX, "FirstName", m_FirstName, 255, SQL_VARCHAR);
  TransferText(pFX, "LastName", m_LastName, 255, SQL_VARCHAR);
  TransferText(pFX, "Note", m_Note, 255, SQL_VARCHAR);
}
