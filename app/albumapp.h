// CAlbumApp: the application object; CAboutBox: Help, About.
#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/winapp.h"

class CAlbumApp : public CWinApp {
 public:
  // No name of its own: the platform takes it from string 57344. Registers the
  // program's resources.
  CAlbumApp();

  // Registers the one document template and makes the first document, which
  // shows the main window and connects.
  BOOL InitInstance() override;
  // A database error that ends a command shows the driver's own words (a
  // server gone away, a refused write) instead of the generic message.
  void ReportException(CException* e, UINT nIDDefaultPrompt) override;
  void OnAbout();

  // How the first document connects ("ODBC;..."; empty: the user chooses). Taken
  // once: a later connection asks again.
  void SetStartConnect(const CString& strConnect) { m_strStartConnect = strConnect; }
  CString TakeStartConnect();
  // A folder of music files to import once the first document is open; empty: none.
  void SetStartImportFolder(const CString& strFolder) { m_strStartImportFolder = strFolder; }
  // Imports that folder once the message loop runs (InitInstance calls it).
  void ImportStartFolder();

  DECLARE_COMMAND_MAP()

 private:
  CString m_strStartConnect;
  CString m_strStartImportFolder;
};

class CAboutBox : public CDialog {
  DECLARE_DYNAMIC(CAboutBox)
 public:
  CAboutBox();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
