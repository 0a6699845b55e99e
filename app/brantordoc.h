// CBrantorDoc: the program's one document. It keeps no file; it owns the
// connection and the two record sets the album form shows.
#pragma once

#include "albums/albumset.h"
#include "albums/albview.h"
#include "albums/artistset.h"
#include "db/database.h"
#include "platform/ui/document.h"

class CBrantorDoc : public CDocument, public CAlbumDocument {
  DECLARE_DYNCREATE(CBrantorDoc)
 public:
  CBrantorDoc();
  ~CBrantorDoc() override;

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  BOOL OnNewDocument() override;

  // The connection, opened on first use on the command line's choice, else the
  // user's in the data-source chooser. When opening fails, or a file holds no
  // collection, the reason has been shown and the connection stays closed. A
  // collection opened is remembered in the user's settings.
  CDatabase* GetDatabase() override;
  CDatabase& Database() override { return m_database; }
  // "Connected to: " the whole database name, " using: " the product; "Not connected".
  CString ConnectionLine() override;
  // Before the window closes, the form stores what was typed; FALSE keeps it open.
  BOOL SaveModified() override;
  CArtistSet& ArtistSet() override { return m_artistSet; }
  void TurnReadOnly() override;
  CTaviAlbSet& AlbumSet() override { return m_albumSet; }

  // File, Connect: names the database and its product on the form and refills
  // the artist list.
  void OnConnect();
  void EnableConnect(CCmdUI* pCmdUI);
  // File, Add Cover Table: for a collection without covers, where this login may change it.
  void OnAddCoverTable();
  void EnableAddCoverTable(CCmdUI* pCmdUI);

  // File, Import CSV..., Import Music Folder... and Export CSV... (importcmd.cpp).
  // An import first stores what the form holds, then shows what it will add and
  // what is there already, and writes once the user confirms.
  void OnImportCsv();
  void OnImportFolder();
  // Reads the folder's music files (the window stays alive, Cancel stops it)
  // and imports their albums as above. TRUE when every album went in.
  BOOL ImportFolder(const CString& strFolder);
  void OnExportCsv();
  void EnableImport(CCmdUI* pCmdUI);
  void EnableExport(CCmdUI* pCmdUI);

  // The album view among the document's views; nullptr when there is none.
  CTaviAlbView* GetAlbumView() const;

  // Destroyed in reverse order: the sets close before their connection does.
  CDatabase m_database;
  CArtistSet m_artistSet;
  CTaviAlbSet m_albumSet;

  DECLARE_COMMAND_MAP()

 private:
  void OpenCollection();
};
