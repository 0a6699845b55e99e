#include "app/brantordoc.h"

#include <QFileInfo>
#include <QSettings>

#include "app/albumapp.h"
#include "app/collection.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "dbview/dbmessages.h"
#include "platform/core/diag.h"
#include "platform/ui/collections.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

// The time limits of the connection, in seconds (0: none), from the user's settings;
// the first start writes the defaults there, where the user can change them.
DWORD TimeLimitSetting(QSettings& settings, const char* pszKey) {
  constexpr int kDefaultSeconds = 15;
  const QString key = QStringLiteral("Data source/") + QLatin1String(pszKey);
  if (!settings.contains(key)) settings.setValue(key, kDefaultSeconds);
  bool bNumber = false;
  const int nSeconds = settings.value(key).toInt(&bNumber);
  return bNumber && nSeconds >= 0 ? static_cast<DWORD>(nSeconds) : kDefaultSeconds;
}

void ApplyTimeLimits(CDatabase& database) {
  QSettings settings;
  database.SetLoginTimeLimit(TimeLimitSetting(settings, "LoginTimeoutSeconds"));
  database.SetQueryTimeLimit(TimeLimitSetting(settings, "QueryTimeoutSeconds"));
}

}  // namespace

IMPLEMENT_DYNCREATE(CBrantorDoc, CDocument)

IMPLEMENT_COMMAND_MAP(CBrantorDoc, CDocument,
                      OnCommandEntry<&CBrantorDoc::OnConnect>(ID_FILE_CONNECT),
                      OnEnableEntry<&CBrantorDoc::EnableConnect>(ID_FILE_CONNECT),
                      OnCommandEntry<&CBrantorDoc::OnImportCsv>(ID_FILE_IMPORT_CSV),
                      OnEnableEntry<&CBrantorDoc::EnableImport>(ID_FILE_IMPORT_FOLDER),
                      OnCommandEntry<&CBrantorDoc::OnImportFolder>(ID_FILE_IMPORT_FOLDER),
                      OnEnableEntry<&CBrantorDoc::EnableImport>(ID_FILE_IMPORT_CSV),
                      OnCommandEntry<&CBrantorDoc::OnExportCsv>(ID_FILE_EXPORT_CSV),
                      OnEnableEntry<&CBrantorDoc::EnableExport>(ID_FILE_EXPORT_CSV),
                      OnCommandEntry<&CBrantorDoc::OnAddCoverTable>(ID_FILE_ADD_COVER_TABLE),
                      OnEnableEntry<&CBrantorDoc::EnableAddCoverTable>(ID_FILE_ADD_COVER_TABLE))

CBrantorDoc::CBrantorDoc() : m_artistSet(nullptr), m_albumSet(nullptr) {}

CBrantorDoc::~CBrantorDoc() = default;

void CBrantorDoc::AssertValid() const { CDocument::AssertValid(); }

void CBrantorDoc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }

BOOL CBrantorDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }

CDatabase* CBrantorDoc::GetDatabase() {
  if (!m_database.IsOpen()) OpenCollection();
  return &m_database;
}

// The first connection takes the command line's choice; without one the user
// chooses the data source, and any login. A collection file must be there and
// hold the tables: the driver is never let make or fill one by opening it.
void CBrantorDoc::OpenCollection() {
  auto* pApp = dynamic_cast<CAlbumApp*>(GetApp());
  CString strConnect = pApp != nullptr ? pApp->TakeStartConnect() : CString();
  if (strConnect.IsEmpty()) strConnect = "ODBC;";
  const CString strFile = CollectionFileOf(strConnect.Mid(5));
  if (!strFile.IsEmpty() && !QFileInfo(ToQString(strFile)).isFile()) {
    AppMessageBox(FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                                         "Quillon",
                                         "There is no collection file %1.\nNew Collection in the "
                                         "data-source chooser makes one.")),
                                     {strFile.GetString()}),
                  MSG_OK);
    return;
  }
  ApplyTimeLimits(m_database);
  try {
    if (!m_database.Open(nullptr, FALSE, FALSE, strConnect, TRUE)) return;
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(UserMessageOf(*e), MSG_OK);
    return;
  }
  const CString strOpened = CollectionFileOf(m_database.ConnectString().Mid(5));
  BOOL bCollection = TRUE;
  try {
    bCollection = strOpened.IsEmpty() || HoldsCollectionTables(m_database);
  } catch (CDBException* e) {  // locked by another program until the time limit, or cancelled
    DBExceptionOwner owner(e);
    m_database.Close();
    AppMessageBox(UserMessageOf(*e), MSG_OK);
    return;
  }
  if (!bCollection) {
    m_database.Close();
    AppMessageBox(FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                                         "Quillon",
                                         "%1 is not a Quillon collection: it holds no Artist and "
                                         "Album tables.\nQuillon left it as it was.")),
                                     {strOpened.GetString()}),
                  MSG_OK);
    return;
  }
  RememberCollection(m_database.ConnectString().Mid(5));
  // A login or a file that may only read: the sets opened on the connection
  // cannot be changed (the form locks its fields), and the status bar says why.
  const CString strWhy = WhyAlbumsReadOnly(m_database);
  if (!strWhy.IsEmpty()) m_database.m_bUpdatable = FALSE;
  if (auto* pFrame = dynamic_cast<CMainFrame*>(GetApp()->m_pMainWnd))
    pFrame->ShowReadOnlyNote(strWhy);
}

// Found only now, by a write refused for want of the right: no set on the
// connection takes another, and the status bar says why.
void CBrantorDoc::TurnReadOnly() {
  m_database.m_bUpdatable = FALSE;
  if (auto* pFrame = dynamic_cast<CMainFrame*>(GetApp()->m_pMainWnd))
    pFrame->ShowReadOnlyNote(ReadOnlyNote(m_database));
}

void CBrantorDoc::OnConnect() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView == nullptr || !pView->EnsureConnection()) return;
  pView->ShowConnectionLine();
  pView->FillArtistList();
}

// No call may start while one is waiting.
void CBrantorDoc::EnableConnect(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!CDatabase::IsWaitingForDataSource());
}

CString CBrantorDoc::ConnectionLine() {
  if (!m_database.IsOpen()) return TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Not connected"));
  const CString strDatabase = DriverInfoText(m_database.m_hdbc, SQL_DATABASE_NAME);
  const CString strDbms = DriverInfoText(m_database.m_hdbc, SQL_DBMS_NAME);
  return FormatPlaceholders(
      TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Connected to: %1 using: %2")),
      {strDatabase.GetString(), strDbms.GetString()});
}

BOOL CBrantorDoc::SaveModified() {
  // A call still waiting cannot be left behind, nor can anything be stored now.
  if (CDatabase::IsWaitingForDataSource()) return FALSE;
  CTaviAlbView* pView = GetAlbumView();
  if (pView == nullptr || !pView->HasPendingWork()) return TRUE;
  return pView->StorePending();
}

CTaviAlbView* CBrantorDoc::GetAlbumView() const {
  for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    if (auto* pView = dynamic_cast<CTaviAlbView*>(GetNextView(pos))) return pView;
  return nullptr;
}

void CBrantorDoc::EnableAddCoverTable(CCmdUI* pCmdUI) {
  CTaviAlbView* pView = GetAlbumView();
  pCmdUI->Enable(pView != nullptr && !CDatabase::IsWaitingForDataSource() &&
                 m_database.IsOpen() && m_database.m_bUpdatable && !pView->HasCoverTable());
}

void CBrantorDoc::OnAddCoverTable() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView == nullptr || !m_database.IsOpen() || pView->HasCoverTable()) return;
  CString strError;
  if (!AddCoverTable(m_database, strError)) {
    AppMessageBox(strError, MSG_OK);
    return;
  }
  pView->CoverTableAdded();
}
