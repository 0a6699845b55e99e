#include "app/brantordoc.h"

#include "app/resource.h"
#include "platform/core/diag.h"
#include "platform/ui/winapp.h"

namespace {

// One text answer of the driver into a buffer of 30 bytes, as the connection
// line has always shown it: a longer name is cut to what the driver puts there.
CString InfoText(HDBC hdbc, UWORD fInfoType) {
  ASSERT(!CDatabase::IsWaitingForDataSource());
  char buffer[30] = {};
  SWORD cbValue = 0;
  RETCODE nRetCode = ::SQLGetInfo(hdbc, fInfoType, buffer, sizeof buffer, &cbValue);
  if (!SQL_SUCCEEDED(nRetCode)) return CString();
  buffer[sizeof buffer - 1] = '\0';
  return CString(buffer);
}

}  // namespace

IMPLEMENT_DYNCREATE(CBrantorDoc, CDocument)

IMPLEMENT_COMMAND_MAP(CBrantorDoc, CDocument,
                      OnCommandEntry<&CBrantorDoc::OnConnect>(ID_FILE_CONNECT))

CBrantorDoc::CBrantorDoc() : m_artistSet(nullptr), m_albumSet(nullptr) {}

CBrantorDoc::~CBrantorDoc() = default;

void CBrantorDoc::AssertValid() const { CDocument::AssertValid(); }

void CBrantorDoc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }

BOOL CBrantorDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }

CDatabase* CBrantorDoc::GetDatabase() {
  if (!m_database.IsOpen()) {
    try {
      // No data source named: the user chooses one, and any login.
      m_database.Open(nullptr, FALSE, FALSE, "ODBC;", TRUE);
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      AppMessageBox(e->m_strMessage, MSG_OK);
    }
  }
  return &m_database;
}

void CBrantorDoc::OnConnect() {
  if (!m_albumSet.IsOpen()) return;
  const HDBC hdbc = m_albumSet.m_pDatabase->m_hdbc;
  const CString strDatabase = InfoText(hdbc, SQL_DATABASE_NAME);
  const CString strDbms = InfoText(hdbc, SQL_DBMS_NAME);
  const CString strLine = "Connected to: " + strDatabase + " using: " + strDbms;
  CTaviAlbView* pView = GetAlbumView();
  if (pView == nullptr) return;
  if (CWnd* pLine = pView->GetDlgItem(IDC_CONNECTION_LINE)) pLine->SetWindowText(strLine);
  pView->FillArtistList();
}

CTaviAlbView* CBrantorDoc::GetAlbumView() const {
  for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    if (auto* pView = dynamic_cast<CTaviAlbView*>(GetNextView(pos))) return pView;
  return nullptr;
}
