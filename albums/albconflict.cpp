// The album form meets another user's change: a store found that a field this
// user changed was changed by someone else too, or that the album was deleted.
// Nothing is written until the user has chosen, in plain words.
#include "albums/albview.h"
#include "albums/albwords.h"
#include "dbview/dbmessages.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

struct FieldLabel {
  const char* column;
  const char* label;
  int nControl;  // the form's control, ID_NONE when the form shows none
};

const FieldLabel kFieldLabels[] = {
    {"AlbumID", QT_TRANSLATE_NOOP("Quillon", "Album ID"), IDC_ALBUM_ID},
    {"AlbumCounter", QT_TRANSLATE_NOOP("Quillon", "Album Counter"), IDC_ALBUM_COUNTER},
    {"ArtistID", QT_TRANSLATE_NOOP("Quillon", "Artist ID"), ID_NONE},
    {"GroupID", QT_TRANSLATE_NOOP("Quillon", "Group ID"), IDC_GROUP_ID},
    {"AlbumTitle", QT_TRANSLATE_NOOP("Quillon", "Album Title"), IDC_ALBUM_TITLE},
    {"LabelCo", QT_TRANSLATE_NOOP("Quillon", "Label Company"), IDC_LABEL_COMPANY},
    {"YearReleased", QT_TRANSLATE_NOOP("Quillon", "Year Released"), IDC_YEAR_RELEASED},
    {"Notes", QT_TRANSLATE_NOOP("Quillon", "Album Notes"), IDC_ALBUM_NOTES},
    {"MusicType", QT_TRANSLATE_NOOP("Quillon", "Music Type"), IDC_MUSIC_TYPE},
};

const FieldLabel* LabelOf(const CString& strColumn) {
  for (const FieldLabel& field : kFieldLabels)
    if (strColumn.CompareNoCase(field.column) == 0) return &field;
  return nullptr;
}

}  // namespace

BOOL AlbumFieldOf(const CString& strColumn, CString& strLabel, int& nControl) {
  const FieldLabel* pLabel = LabelOf(strColumn);
  if (pLabel == nullptr) return FALSE;
  strLabel = TranslatedText(pLabel->label);
  nControl = pLabel->nControl;
  return TRUE;
}

BOOL CTaviAlbView::OnStoreFailed(CDBException* e) {
  if (e->m_nCode == DBERR_READ_ONLY) return OnWritesRefused(e);
  if (!m_pAlbumSet->HasWriteConflict()) return CRecordView::OnStoreFailed(e);
  if (m_pAlbumSet->IsConflictRowGone()) return ResolveDeletedAlbum();
  return ResolveConflict();
}

// The album named, then each field both users changed: this user's value and
// the one stored now.
CString CTaviAlbView::ConflictText() {
  const FieldTexts shown = m_shownTexts;
  CString strText = FormatPlaceholders(
      TranslatedText(QT_TRANSLATE_NOOP(
          "Quillon", "Someone else has changed album %1 (%2) since it was shown here.")),
      {shown.at(IDC_ALBUM_ID).GetString(), QuotedValue(shown.at(IDC_ALBUM_TITLE)).GetString()});
  strText += "\n";
  for (const CConflictField& field : m_pAlbumSet->GetConflictFields()) {
    const FieldLabel* pLabel = LabelOf(field.strName);
    CString strMine;
    if (pLabel != nullptr && pLabel->nControl != ID_NONE)
      if (CWnd* pControl = GetDlgItem(pLabel->nControl)) strMine = pControl->GetWindowText();
    const CString strLabel = pLabel != nullptr ? TranslatedText(pLabel->label) : field.strName;
    strText +=
        "\n" + FormatPlaceholders(
                   TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1: yours %2, stored now %3")),
                   {strLabel.GetString(), QuotedValue(strMine).GetString(),
                    QuotedValue(field.bStoredNull ? CString() : field.strStored).GetString()});
  }
  strText += "\n\n" +
             TranslatedText(QT_TRANSLATE_NOOP(
                 "Quillon",
                 "Keep Mine stores your values over theirs. Take Stored puts theirs into the form "
                 "and stores your other changes. Go On Editing stores nothing yet."));
  return strText;
}

BOOL CTaviAlbView::ResolveConflict() {
  for (;;) {
    const int nAnswer = AppChoiceBox(
        ConflictText(), {TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Keep Mine")),
                         TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Take Stored")),
                         TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Go On Editing"))});
    if (nAnswer == 2) return FALSE;  // the edit stays pending, the form as typed
    if (nAnswer == 0)
      m_pAlbumSet->KeepMyValues();
    else
      m_pAlbumSet->TakeStoredValues();
    try {
      m_pAlbumSet->Update();
    } catch (CDBException* e) {
      DBExceptionOwner owner(e);
      if (m_pAlbumSet->HasWriteConflict()) continue;  // changed again meanwhile
      return OnStoreFailed(e);
    }
    UpdateData(FALSE);  // what is stored now
    return TRUE;
  }
}

// A delete met another user's change to the album: the question names each
// field they changed, with its value stored now, and keeps the album unless
// the user says otherwise.
BOOL CTaviAlbView::ConfirmDeleteOfChangedAlbum() {
  CString strText = FormatPlaceholders(
      TranslatedText(QT_TRANSLATE_NOOP(
          "Quillon", "Someone else has changed album %1 (%2) since it was shown here.")),
      {m_shownTexts.at(IDC_ALBUM_ID).GetString(),
       QuotedValue(m_shownTexts.at(IDC_ALBUM_TITLE)).GetString()});
  strText += "\n";
  for (const CConflictField& field : m_pAlbumSet->GetConflictFields()) {
    const FieldLabel* pLabel = LabelOf(field.strName);
    const CString strLabel = pLabel != nullptr ? TranslatedText(pLabel->label) : field.strName;
    strText +=
        "\n" + FormatPlaceholders(
                   TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1: stored now %2")),
                   {strLabel.GetString(),
                    QuotedValue(field.bStoredNull ? CString() : field.strStored).GetString()});
  }
  strText += "\n\n" + TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Delete anyway?"));
  // Enter and Escape both keep it.
  return AppChoiceBox(strText,
                      {TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Delete Anyway")),
                       TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Keep the Album"))},
                      1) == 0;
}

BOOL CTaviAlbView::ResolveDeletedAlbum() {
  const FieldTexts whole = FormTexts();
  const CString strText = FormatPlaceholders(
      TranslatedText(QT_TRANSLATE_NOOP("Quillon",
                                       "Someone else has deleted album %1 while it was shown "
                                       "here.\n\nStore Again stores what the form "
                                       "holds as a new album. Give Up drops your changes.")),
      {m_shownTexts.at(IDC_ALBUM_ID).GetString()});
  const int nAnswer =
      AppChoiceBox(strText, {TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Store Again")),
                             TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Give Up"))});
  CancelSetEdit();
  if (nAnswer == 0) {
    BeginNewAlbum();
    UpdateData(FALSE);
    PutTexts(whole);
    return OnMoveCommand(ID_RECORD_FIRST);
  }
  RequeryAlbums();
  UpdateData(FALSE);
  return TRUE;
}

// The first write refused for want of the right makes the form what it would
// have been had that been known at connect: read-only. Nothing was stored; what
// was typed stays in the fields, to be copied, until the user moves on.
BOOL CTaviAlbView::OnWritesRefused(CDBException* e) {
  CancelSetEdit();
  if (m_bAddMode) LeaveAddMode();
  GetAlbumDocument()->TurnReadOnly();
  LockFields();
  AppMessageBox(UserMessageOf(*e) + "\n" +
                    TranslatedText(QT_TRANSLATE_NOOP(
                        "Quillon",
                        "Nothing was stored: the collection may be read here but not changed, "
                        "and the form is read-only from now on. What you typed stays in its "
                        "fields until you move to another album.")),
                MSG_OK | MSG_ICONEXCLAMATION);
  return FALSE;
}
