#include "app/brantordoc.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <algorithm>
#include <vector>

#include "app/albumapp.h"
#include "app/collection.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/core/diag.h"
#include "platform/ui/collections.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/winapp.h"

namespace {

// One text answer of the driver, whole however long it is; empty when the
// driver gives none.
CString InfoText(HDBC hdbc, UWORD fInfoType) {
  ASSERT(!CDatabase::IsWaitingForDataSource());
  std::vector<char> buffer(256);
  for (;;) {
    SWORD cbValue = 0;
    RETCODE nRetCode =
        ::SQLGetInfo(hdbc, fInfoType, buffer.data(), static_cast<SWORD>(buffer.size()), &cbValue);
    if (!SQL_SUCCEEDED(nRetCode)) return CString();
    const bool bFits = cbValue >= 0 && static_cast<size_t>(cbValue) < buffer.size();
    if (bFits || buffer.size() >= 0x7FFF) {
      buffer.back() = '\0';
      return CString(buffer.data());
    }
    buffer.resize(std::min<size_t>(static_cast<size_t>(cbValue) + 1, 0x7FFF));
  }
}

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
                      OnEnableEntry<&CBrantorDoc::EnableConnect>(ID_FILE_CONNECT))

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
    AppMessageBox("There is no collection file " + strFile +
                      ".\nNew Collection in the data-source chooser makes one.",
                  MSG_OK);
    return;
  }
  ApplyTimeLimits(m_database);
  try {
    if (!m_database.Open(nullptr, FALSE, FALSE, strConnect, TRUE)) return;
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(e->m_strMessage, MSG_OK);
    return;
  }
  const CString strOpened = CollectionFileOf(m_database.ConnectString().Mid(5));
  BOOL bCollection = TRUE;
  try {
    bCollection = strOpened.IsEmpty() || HoldsCollectionTables(m_database);
  } catch (CDBException* e) {  // locked by another program until the time limit, or cancelled
    DBExceptionOwner owner(e);
    m_database.Close();
    AppMessageBox(e->m_strMessage, MSG_OK);
    return;
  }
  if (!bCollection) {
    m_database.Close();
    AppMessageBox(strOpened +
                      " is not a Quillon collection: it holds no Artist and Album "
                      "tables.\nQuillon left it as it was.",
                  MSG_OK);
    return;
  }
  RememberCollection(m_database.ConnectString().Mid(5));
  // A login that may only read: the sets opened on the connection cannot be
  // updated, and the status bar says why the form takes no changes.
  const BOOL bReadOnly = !MayChangeAlbums(m_database);
  if (bReadOnly) {
    m_database.m_bUpdatable = FALSE;
    MakeFieldsReadOnly();
  }
  if (auto* pFrame = dynamic_cast<CMainFrame*>(GetApp()->m_pMainWnd))
    pFrame->ShowReadOnlyNote(bReadOnly);
}

// Nothing typed into the form could be stored by a login that may only read, so
// its fields take no typing: the typed work would otherwise wait in the form,
// unstorable, until the window closed.
void CBrantorDoc::MakeFieldsReadOnly() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView == nullptr) return;
  for (int nID : {IDC_ALBUM_ID, IDC_ALBUM_COUNTER, IDC_GROUP_ID, IDC_ALBUM_TITLE, IDC_LABEL_COMPANY,
                  IDC_ALBUM_NOTES, IDC_MUSIC_TYPE})
    if (auto* pEdit = qobject_cast<QLineEdit*>(pView->GetDlgItemWidget(nID)))
      pEdit->setReadOnly(true);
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
  if (!m_database.IsOpen()) return "Not connected";
  const CString strDatabase = InfoText(m_database.m_hdbc, SQL_DATABASE_NAME);
  const CString strDbms = InfoText(m_database.m_hdbc, SQL_DBMS_NAME);
  return "Connected to: " + strDatabase + " using: " + strDbms;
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
