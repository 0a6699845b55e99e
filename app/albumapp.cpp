/*
 * Starts the program: InitInstance sets up the translations and the import's translator, registers
 * the document template, opens the first document and then queues the import of a start folder.
 * The start connection and the start folder are emptied when taken, so each serves once. Database
 * errors that carry a message are shown in those words, others in the platform's way.
 */
#include "app/albumapp.h"

#include <QTimer>
#include <memory>

#include "albums/albview.h"
#include "albums/importwords.h"
#include "app/appres.h"
#include "app/brantordoc.h"
#include "app/collection.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "dbview/dbmessages.h"
#include "platform/ui/collections.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/translate.h"

IMPLEMENT_COMMAND_MAP(CAlbumApp, CWinApp, OnCommandEntry<&CAlbumApp::OnAbout>(ID_APP_ABOUT))

CAlbumApp::CAlbumApp() : CWinApp(nullptr) { RegisterAppResources(); }

void CAlbumApp::ReportException(CException* e, UINT nIDDefaultPrompt) {
  auto* pDbError = dynamic_cast<CDBException*>(e);
  // A database error says the driver's own words, whichever handler it reached.
  if (pDbError != nullptr && !pDbError->m_strMessage.IsEmpty()) {
    AppMessageBox(UserMessageOf(*pDbError), MSG_OK);
    return;
  }
  CWinApp::ReportException(e, nIDDefaultPrompt);
}

BOOL CAlbumApp::InitInstance() {
  InstallTranslations();
  // The lambda captures nothing, as ImportTranslator is a plain function pointer, and returns a
  // copy of the text.
  SetImportTranslator(
      [](const char* pszEnglish) { return std::string(TranslatedText(pszEnglish).GetString()); });
  Enable3dControls();
  SetCollectionMaker(CreateCollectionFile);
  LoadStdProfileSettings(4);
  auto pTemplate =
      std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, RUNTIME_CLASS(CBrantorDoc),
                                           RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTaviAlbView));
  AddDocTemplate(pTemplate.release());  // the application owns it from here
  OnFileNew();
  ImportStartFolder();
  return TRUE;
}

// Once the window shows and the message loop runs, as the user's own File,
// Import Music Folder... would.
void CAlbumApp::ImportStartFolder() {
  const CString strFolder = m_strStartImportFolder;
  m_strStartImportFolder.Empty();
  if (strFolder.IsEmpty()) return;
  // The folder is captured by value, since the call runs after this method has returned. Frame and
  // document are looked up only then; without them nothing is imported.
  QTimer::singleShot(0, [this, strFolder] {
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    auto* pDoc = pFrame != nullptr ? dynamic_cast<CBrantorDoc*>(pFrame->GetActiveDocument()) : nullptr;
    if (pDoc != nullptr) pDoc->ImportFolder(strFolder);
  });
}

CString CAlbumApp::TakeStartConnect() {
  CString strConnect = m_strStartConnect;
  m_strStartConnect.Empty();
  return strConnect;
}

void CAlbumApp::OnAbout() {
  CAboutBox about;
  about.DoModal();
}

IMPLEMENT_DYNAMIC(CAboutBox, CDialog)

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX) {}

void CAboutBox::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
