// The album form keeps up with other users while the program is idle: every
// few seconds (the user's setting) the album shown is read again by its key
// on the connection's call thread. A field this user left alone takes the
// stored value, with a mark beside it and a note on the status bar until the
// user moves; a field this user is typing in that another user changed is
// asked about at once; an album another user deleted is too. The count of the
// artist's albums is read as well, and the form follows a change of it.
#include <algorithm>

#include "albums/albview.h"
#include "albums/albwords.h"
#include "dbview/dbmessages.h"
#include "platform/ui/idlework.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

constexpr int kDefaultRereadSeconds = 3;
constexpr int kLongestRereadSeconds = 24 * 60 * 60;

struct FieldOfColumn {
  CString strLabel;
  int nControl = ID_NONE;
};

FieldOfColumn FieldOf(const CConflictField& field) {
  FieldOfColumn shown;
  shown.strLabel = field.strName;
  AlbumFieldOf(field.strName, shown.strLabel, shown.nControl);
  return shown;
}

// A failure of what the user chose (storing again, reading the albums anew)
// is shown; one of the reading itself is not: the next interval reads again.
void ReportFailure(CException* e) {
  if (auto* pDbError = dynamic_cast<CDBException*>(e))
    AppMessageBox(UserMessageOf(*pDbError), MSG_OK);
  else if (CWinApp* pApp = GetApp())
    pApp->ReportException(e);
  e->Delete();
}

}  // namespace

void CTaviAlbView::StartIdleReread() {
  const int nSeconds = std::min(
      AppNumberSetting("Data source/RereadSeconds", kDefaultRereadSeconds), kLongestRereadSeconds);
  m_reread.timer.Start(static_cast<UINT>(nSeconds) * 1000, [this] { RereadShownAlbum(); });
}

// Reads only while nothing else happens: no call waits, no album is being
// added or stored, no question is open (the timer gives no tick to a
// minimised window or one under a dialog).
void CTaviAlbView::RereadShownAlbum() {
  if (m_pAlbumSet == nullptr || m_reread.bReading || CDatabase::IsWaitingForDataSource()) return;
  CDatabase* pDatabase = m_pAlbumSet->m_pDatabase;
  if (pDatabase == nullptr || !pDatabase->IsOpen() || pDatabase->IsConnectionLost()) return;
  if (!m_pAlbumSet->IsOpen() || m_bAddMode || m_pAlbumSet->m_nEditMode != CRecordset::modeNone)
    return;
  struct Reading {
    BOOL& bReading;
    explicit Reading(BOOL& b) : bReading(b) { bReading = TRUE; }
    ~Reading() { bReading = FALSE; }
  } reading(m_reread.bReading);
  CStoredRow row;
  BOOL bRead = FALSE;
  try {
    bRead = OnRecord() && m_pAlbumSet->RereadCurrentRow(row);
  } catch (CException* e) {
    e->Delete();  // read again at the next interval
    return;
  }
  try {
    if (bRead && !TakeOthersChanges(row)) return;
    FollowAlbumCount();
  } catch (CException* e) {
    ReportFailure(e);
  }
}

// FALSE when the form went elsewhere (the album was deleted).
BOOL CTaviAlbView::TakeOthersChanges(const CStoredRow& row) {
  if (row.bGone) {
    ResolveDeletedAlbum();  // Store Again or Give Up, in the user's words
    return FALSE;
  }
  if (row.changed.empty()) return TRUE;
  FieldTexts typed = TypedWork().typed;
  std::vector<int> fields;  // the columns the set takes as stored now
  std::vector<CConflictField> typedChanged;
  std::vector<CString> labels;
  for (const CConflictField& field : row.changed) {
    const FieldOfColumn shown = FieldOf(field);
    auto typedText = shown.nControl == ID_NONE ? typed.end() : typed.find(shown.nControl);
    if (typedText != typed.end() && typedText->second != field.strStored) {
      auto marked = m_reread.marked.find(shown.nControl);
      // Asked about already, and the user went on editing.
      if (marked != m_reread.marked.end() && marked->second == field.strStored) continue;
      typedChanged.push_back(field);
    } else {
      fields.push_back(field.nField);
    }
    labels.push_back(shown.strLabel);
  }
  if (labels.empty()) return TRUE;
  std::vector<int> taken, kept;
  if (!typedChanged.empty() && AskAboutTypedChanges(typedChanged, taken, kept)) {
    fields.insert(fields.end(), kept.begin(), kept.end());
    fields.insert(fields.end(), taken.begin(), taken.end());
    for (const CConflictField& field : typedChanged)
      if (std::find(taken.begin(), taken.end(), field.nField) != taken.end())
        typed.erase(FieldOf(field).nControl);
  }
  if (!fields.empty()) {
    m_pAlbumSet->TakeStoredColumns(row, fields);
    ShowStoredKeepingTyped(typed);
  }
  for (const CConflictField& field : row.changed) {
    const FieldOfColumn shown = FieldOf(field);
    if (shown.nControl == ID_NONE) continue;
    m_reread.marked[shown.nControl] = field.strStored;
    MarkField(
        GetDlgItem(shown.nControl),
        FormatPlaceholders(
            TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Changed by another user: stored now %1")),
            {QuotedValue(field.bStoredNull ? CString() : field.strStored).GetString()}));
  }
  AppStatusNote(
      FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1 changed by another user")),
                         {JoinedLabels(labels).GetString()}));
  return TRUE;
}

// A field typed in that another user changed too: the user chooses now, as
// a store would make them choose. Keep Mine keeps the typing, which the next
// store writes over theirs; Take Stored puts theirs into the field; Go On
// Editing leaves everything as it is (a store will ask again). FALSE for that.
BOOL CTaviAlbView::AskAboutTypedChanges(const std::vector<CConflictField>& fields,
                                        std::vector<int>& taken, std::vector<int>& kept) {
  CString strText = FormatPlaceholders(
      TranslatedText(QT_TRANSLATE_NOOP(
          "Quillon", "Someone else has just changed album %1 (%2) where you are typing.")),
      {m_shownTexts[IDC_ALBUM_ID].GetString(),
       QuotedValue(m_shownTexts[IDC_ALBUM_TITLE]).GetString()});
  strText += "\n";
  for (const CConflictField& field : fields) {
    const FieldOfColumn shown = FieldOf(field);
    CString strMine;
    if (CWnd* pControl = GetDlgItem(shown.nControl)) strMine = pControl->GetWindowText();
    strText +=
        "\n" + FormatPlaceholders(
                   TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1: yours %2, stored now %3")),
                   {shown.strLabel.GetString(), QuotedValue(strMine).GetString(),
                    QuotedValue(field.bStoredNull ? CString() : field.strStored).GetString()});
  }
  strText += "\n\n" + TranslatedText(QT_TRANSLATE_NOOP(
                          "Quillon",
                          "Keep Mine keeps what you typed; the next store writes it over theirs. "
                          "Take Stored puts theirs into the form and keeps your other typing. Go "
                          "On Editing changes nothing now; the store will ask again."));
  const int nAnswer =
      AppChoiceBox(strText, {TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Keep Mine")),
                             TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Take Stored")),
                             TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Go On Editing"))});
  if (nAnswer != 0 && nAnswer != 1) return FALSE;
  for (const CConflictField& field : fields) (nAnswer == 0 ? kept : taken).push_back(field.nField);
  return TRUE;
}

// The form shows the set's values, then the typing is put back where it was,
// each field with its cursor and selection as they were.
void CTaviAlbView::ShowStoredKeepingTyped(const FieldTexts& typed) {
  struct Selection {
    int nStart = 0;
    int nEnd = 0;
  };
  std::map<int, Selection> selections;
  for (const auto& [nID, strText] : typed)
    if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(nID)))
      pEdit->GetSel(selections[nID].nStart, selections[nID].nEnd);
  m_reread.bShowingStored = TRUE;
  struct Shown {
    BOOL& bShowing;
    ~Shown() { bShowing = FALSE; }
  } shown{m_reread.bShowingStored};
  UpdateData(FALSE);
  for (const auto& [nID, strText] : typed) {
    CWnd* pControl = GetDlgItem(nID);
    if (pControl == nullptr) continue;
    pControl->SetWindowText(strText);
    if (auto* pEdit = dynamic_cast<CEdit*>(pControl))
      pEdit->SetSel(selections[nID].nStart, selections[nID].nEnd, TRUE);
  }
  SetFormChanged(HasPendingWork());
}

// The artist's albums are counted; when the count is not the one the form
// shows, the albums are read anew and the form goes back to the album it
// showed. Not while something is typed: reading anew shows the stored row.
void CTaviAlbView::FollowAlbumCount() {
  if (HasPendingWork()) return;
  const int nArtist = m_pAlbumSet->m_ArtistIDParam;
  CAlbumCountSet& counter = m_reread.counter;
  counter.m_nArtistIDParam = nArtist;
  if (counter.IsOpen() && counter.m_pDatabase == m_pAlbumSet->m_pDatabase) {
    counter.Requery();
  } else {
    if (counter.IsOpen()) counter.Close();
    counter.m_pDatabase = m_pAlbumSet->m_pDatabase;
    if (!counter.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly)) return;
  }
  if (counter.AtEOF()) return;
  const LONG lCount = counter.m_lCount;
  counter.MoveToNext();  // its result read to the end holds no reader open on the file

  RowPosition position{};
  m_pAlbumSet->PositionInfo(&position);
  LONG lShown = -1;
  if (position.bLastRowSeen)
    lShown = m_pAlbumSet->RowsSeen();
  else if (nArtist == m_reread.nCountedArtist)
    lShown = m_reread.lCount;
  m_reread.nCountedArtist = nArtist;
  m_reread.lCount = lCount;
  if (lShown < 0 || lShown == lCount) return;

  const CString strShown = OnRecord() ? m_pAlbumSet->m_AlbumID : CString();
  RequeryAlbums();
  if (position.bLastRowSeen && !m_pAlbumSet->AtEOF()) m_pAlbumSet->MoveToLast();  // the count known again
  if (!strShown.IsEmpty()) MoveToAlbum(strShown);
  m_reread.bShowingStored = TRUE;
  struct Shown {
    BOOL& bShowing;
    ~Shown() { bShowing = FALSE; }
  } shown{m_reread.bShowingStored};
  UpdateData(FALSE);
}

LONG CTaviAlbView::StoredAlbumCount() const {
  if (m_pAlbumSet == nullptr || m_reread.nCountedArtist != m_pAlbumSet->m_ArtistIDParam) return -1;
  return m_reread.lCount;
}

// The user moved: the marks and the note of the album left go.
void CTaviAlbView::ClearOthersMarks() {
  if (m_reread.bShowingStored || m_reread.marked.empty()) return;
  for (const auto& [nID, strStored] : m_reread.marked) MarkField(GetDlgItem(nID), nullptr);
  m_reread.marked.clear();
  AppStatusNote(CString());
}
