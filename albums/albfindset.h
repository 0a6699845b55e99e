// CAlbumFindSet: the albums of every artist whose title holds a text, with
// their artist, read-only. The text reaches the database only as the
// parameter of a LIKE pattern; the database compares without regard to case
// as it lowers letters.
#pragma once

#include "db/database.h"

class CAlbumFindSet : public CRecordset {
  DECLARE_DYNAMIC(CAlbumFindSet)
 public:
  explicit CAlbumFindSet(CDatabase* pDatabase);

  // Sets the parameter from the text the user typed: its LIKE wildcards are
  // escaped, so that "50%" finds "50%" and not "50 and more".
  void FindTitlesHolding(const CString& strText);
  static CString LikePatternFor(const CString& strText);

  CString m_AlbumID;
  CString m_AlbumTitle;
  int m_ArtistID;
  CString m_FirstName;
  CString m_LastName;
  CString m_strPatternParam;

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  CString DefaultSql() override;
  void TransferFields(CFieldTransfer* pFX) override;
};

// CArtistFindSet: the artists whose first or last name holds a text, read-only,
// matched by the same rules as CAlbumFindSet's titles.
class CArtistFindSet : public CRecordset {
  DECLARE_DYNAMIC(CArtistFindSet)
 public:
  explicit CArtistFindSet(CDatabase* pDatabase);

  void FindNamesHolding(const CString& strText);

  LONG m_ArtistID;
  CString m_FirstName;
  CString m_LastName;
  CString m_strFirstPatternParam;
  CString m_strLastPatternParam;

  CString DefaultSql() override;
  void TransferFields(CFieldTransfer* pFX) override;
};
