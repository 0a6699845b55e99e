// CArtistSet: the rows of the Artist table, read in the order the caller sorts
// them (the album view sorts by ArtistID).
#pragma once

#include "db/database.h"

class CArtistSet : public CRecordset {
  DECLARE_DYNAMIC(CArtistSet)
 public:
  // Without a database the set opens its own from DefaultConnect.
  explicit CArtistSet(CDatabase* pDatabase = nullptr);

  LONG m_ArtistID;
  CString m_FirstName;
  CString m_LastName;
  CString m_Note;

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  CString DefaultConnect() override;
  CString DefaultSql() override;
  void TransferFields(CFieldTransfer* pFX) override;
};
