/*
 * Gives Qt widgets the calls of classic window controls. A wrapper keeps no control state itself:
 * its methods fetch the attached widget, cast it to the Qt class they need and work on it there,
 * so a widget must be attached first. Combo and list boxes take their entries from a ListModel,
 * and texts are converted between CString and QString on the way. Adding to a combo box follows an
 * order: note the selection, empty the completer's text, change the model, then undo a selection
 * Qt made.
 */
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVariant>
#include <cstring>

#include "platform/core/diag.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/qtconv.h"

// The first cast that fits decides. qobject_cast also accepts derived classes, so check boxes and
// radio buttons become a CButton, and a widget of none of these classes still gets a plain CWnd.
std::unique_ptr<CWnd> NewControlWrapper(QWidget* pControl) {
  std::unique_ptr<CWnd> pWrapper;
  if (qobject_cast<QLineEdit*>(pControl))
    pWrapper = std::make_unique<CEdit>();
  else if (qobject_cast<QComboBox*>(pControl))
    pWrapper = std::make_unique<CComboBox>();
  else if (qobject_cast<QListView*>(pControl))
    pWrapper = std::make_unique<CListBox>();
  else if (qobject_cast<QAbstractButton*>(pControl))
    pWrapper = std::make_unique<CButton>();
  else if (qobject_cast<QLabel*>(pControl))
    pWrapper = std::make_unique<CStatic>();
  else
    pWrapper = std::make_unique<CWnd>();
  pWrapper->Attach(pControl);
  return pWrapper;
}

// Null for another kind of widget, and also for a combo or list box that works on some other model
// class, such as the one Qt gives a new QComboBox; hence the dynamic_cast.
ListModel* ListModelOf(QWidget* pControl) {
  if (auto* combo = qobject_cast<QComboBox*>(pControl))
    return dynamic_cast<ListModel*>(combo->model());
  if (auto* list = qobject_cast<QListView*>(pControl))
    return dynamic_cast<ListModel*>(list->model());
  return nullptr;
}

namespace {

// The attached widget must be a T or derived from it: callers use the result without testing it.
template <class T>
T* WidgetAs(const CWnd* pWnd) {
  T* w = qobject_cast<T*>(pWnd->GetSafeWidget());
  ASSERT(w != nullptr);
  return w;
}

ListModel* ModelOf(const CWnd* pWnd) {
  ListModel* model = ListModelOf(pWnd->GetSafeWidget());
  ASSERT(model != nullptr);  // a combo or list box made from a template
  return model;
}

ListModelTexts ToModelEntries(const ListEntries& entries) {
  ListModelTexts out;
  // UTF-16 takes no more units than UTF-8 takes bytes.
  out.Reserve(entries.GetCount(), static_cast<qsizetype>(entries.GetTextBytes()));
  // The length goes along with each text because the texts share one buffer with no terminator
  // between them: after "Ann" and "Bob" the buffer holds "AnnBob", and GetText(0) alone would run
  // on into the second name.
  for (int i = 0; i < entries.GetCount(); ++i)
    out.AppendUtf8(entries.GetText(i), entries.GetLength(i), entries.GetData(i));
  return out;
}

DWORD_PTR ItemData(const ListModel* model, int nIndex) {
  return model->IsValid(nIndex) ? model->Data(nIndex) : static_cast<DWORD_PTR>(LIST_ERR);
}

int SetItemDataAt(ListModel* model, int nIndex, DWORD_PTR data) {
  if (!model->IsValid(nIndex)) return LIST_ERR;
  model->SetData(nIndex, data);
  return 0;
}

// A bad index gives an empty string, just as an entry with an empty text does; the text length
// methods tell the two apart.
CString ItemText(const ListModel* model, int nIndex) {
  return model->IsValid(nIndex) ? FromQString(model->Text(nIndex)) : CString();
}

}  // namespace

// A null pointer counts as an empty text. The length is measured on pch, not psz, which works
// because pch is declared first and so is set first.
ListText::ListText(LPCTSTR psz) : pch(psz ? psz : ""), nLength(static_cast<int>(strlen(pch))) {}

ListEntries::ListEntries(const std::vector<ListEntry>& entries) {
  for (const ListEntry& e : entries) Add({e.text}, e.data);
}

// The entry's length is what the buffer grew by. With "Ann" already stored, the pieces "Bob", " "
// and "Lee" give offset 3 and length 10 - 3 = 7. Offsets are kept instead of pointers because the
// buffer may move as it grows.
void ListEntries::Add(std::initializer_list<ListText> pieces, DWORD_PTR data) {
  const size_t offset = m_texts.size();
  for (const ListText& piece : pieces)
    m_texts.append(piece.pch, static_cast<size_t>(piece.nLength));
  m_entries.push_back({offset, static_cast<int>(m_texts.size() - offset), data});
}

IMPLEMENT_DYNAMIC(CStatic, CWnd)
CStatic::CStatic() = default;

namespace {

constexpr char kFullTextProperty[] = "quillonFullText";

// Cuts from the stored full text, not from what the label shows: a text already cut has lost its
// middle, and a wider label could not bring it back.
void ElideToWidth(QLabel* label) {
  const QString full = label->property(kFullTextProperty).toString();
  label->setText(label->fontMetrics().elidedText(full, Qt::ElideMiddle, label->width()));
}

// Cuts an elided label's text again whenever its width changes.
class ElideOnResize : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize)
      if (auto* label = qobject_cast<QLabel*>(watched)) ElideToWidth(label);
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void CStatic::SetElidedText(LPCTSTR lpszText) {
  QLabel* label = WidgetAs<QLabel>(this);
  // A valid property means the filter is already there, so repeated calls install one only. The
  // test has to come before setProperty below, after which the property is valid in any case.
  if (!label->property(kFullTextProperty).isValid())
    label->installEventFilter(new ElideOnResize(label));  // the label owns it
  label->setWordWrap(false);
  label->setProperty(kFullTextProperty, ToQString(lpszText));
  label->setToolTip(ToQString(lpszText));
  ElideToWidth(label);
}

// A label that never went through SetElidedText lacks the property; what it shows is then its
// whole text.
CString CStatic::GetFullText() const {
  QLabel* label = WidgetAs<QLabel>(this);
  const QVariant full = label->property(kFullTextProperty);
  return FromQString(full.isValid() ? full.toString() : label->text());
}

IMPLEMENT_DYNAMIC(CEdit, CWnd)
CEdit::CEdit() = default;

QLineEdit* CEdit::Edit() const { return WidgetAs<QLineEdit>(this); }

void CEdit::LimitText(int nMaxChars) {
  // QLineEdit's own default is its largest limit.
  Edit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
}

int CEdit::GetLimitText() const { return Edit()->maxLength(); }

// QLineEdit wants a start and a length: (2, 5) becomes start 2, length 3, and (0, -1) on eight
// characters becomes start 0, length 8.
void CEdit::SetSel(int nStart, int nEnd, BOOL) {
  QLineEdit* edit = Edit();
  if (nStart < 0) {
    edit->deselect();
  } else if (nEnd < 0) {
    edit->setSelection(nStart, edit->text().size() - nStart);
  } else {
    edit->setSelection(nStart, nEnd - nStart);
  }
}

void CEdit::GetSel(int& nStart, int& nEnd) const {
  QLineEdit* edit = Edit();
  if (edit->hasSelectedText()) {
    nStart = edit->selectionStart();
    nEnd = edit->selectionEnd();
  } else {
    // Without a selection both ends are the cursor's place, since selectionStart would give -1.
    nStart = nEnd = edit->cursorPosition();
  }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL) { Edit()->insert(ToQString(lpszNewText)); }

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  Edit()->setReadOnly(bReadOnly != FALSE);
  return TRUE;
}

BOOL CEdit::IsReadOnly() const { return Edit()->isReadOnly(); }
BOOL CEdit::GetModify() const { return Edit()->isModified(); }
void CEdit::SetModify(BOOL bModified) { Edit()->setModified(bModified != FALSE); }

IMPLEMENT_DYNAMIC(CButton, CWnd)
CButton::CButton() = default;

QAbstractButton* CButton::Button() const { return WidgetAs<QAbstractButton>(this); }

// A check box is asked for its three-way state first, because isChecked is also true for a
// partially checked box and would turn 2 into 1.
int CButton::GetCheck() const {
  QAbstractButton* button = Button();
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    switch (box->checkState()) {
      case Qt::Unchecked:
        return 0;
      case Qt::Checked:
        return 1;
      case Qt::PartiallyChecked:
        return 2;
    }
  }
  return button->isChecked() ? 1 : 0;
}

// Only a check box can show the third state. For other buttons any nonzero value means checked, so
// a radio button given 2 reads back as 1.
void CButton::SetCheck(int nCheck) {
  QAbstractButton* button = Button();
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    box->setCheckState(nCheck == 2 ? Qt::PartiallyChecked : (nCheck ? Qt::Checked : Qt::Unchecked));
    return;
  }
  SetButtonChecked(button, nCheck != 0);
}

void SetButtonChecked(QAbstractButton* button, bool bChecked) {
  QButtonGroup* group = button->group();
  const bool exclusive = group != nullptr && group->exclusive();
  if (exclusive) group->setExclusive(false);  // an exclusive group cannot be left empty
  button->setChecked(bChecked);
  // Set back only where it was on, so that a group allowing several checked buttons stays that
  // way.
  if (exclusive) group->setExclusive(true);
}

// The style is read from a property on the widget; a button without it counts as a push button,
// whatever its Qt class.
UINT CButton::GetButtonStyle() const {
  QVariant style = Button()->property("quillonButtonStyle");
  return style.isValid() ? style.toUInt() : BTN_PUSHBUTTON;
}

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
CComboBox::CComboBox() = default;

QComboBox* CComboBox::Combo() const { return WidgetAs<QComboBox>(this); }
ListModel* CComboBox::Model() const { return ModelOf(this); }

int CComboBox::GetCount() const { return Model()->Count(); }
int CComboBox::GetCurSel() const { return Combo()->currentIndex(); }

namespace {

// An editable combo box's completer finds the entries that begin with its text by
// reading the list from the top. Qt gives it the text of every entry the program
// selects, and it reads the list again at every change of the list while it holds
// a text: a wait that grows with the list, for nothing, since typing gives it its
// text anew. The combo box gives it only a text that changes the edit's, so the
// program puts the entry's text in the edit before it selects, and empties the
// completer's text before it changes the list.
void SelectAsideFromCompleter(QComboBox* combo, const ListModel* model, int nIndex) {
  if (QLineEdit* edit = combo->lineEdit()) {
    // No entry, as with -1, means an empty text, so clearing the selection empties the edit too.
    const QString text = model->IsValid(nIndex) ? model->Text(nIndex) : QString();
    if (edit->text() != text) edit->setText(text);
  }
  combo->setCurrentIndex(nIndex);
}

void EmptyCompleterText(QComboBox* combo) {
  if (QLineEdit* edit = combo->lineEdit())
    if (QCompleter* completer = edit->completer()) completer->setCompletionPrefix(QString());
}

}  // namespace

int CComboBox::SetCurSel(int nSelect) {
  // -1 is let through by hand: it names no entry but asks for the selection to be cleared.
  if (nSelect != -1 && !Model()->IsValid(nSelect)) return LIST_ERR;
  SelectAsideFromCompleter(Combo(), Model(), nSelect);
  return nSelect;
}

namespace {

// Qt selects the first entry that goes into an empty combo box; here nothing is selected
// until the program or the user selects it, and a typed text stays.
class NoSelectionKept {
 public:
  explicit NoSelectionKept(QComboBox* combo)
      : m_combo(combo), m_bNone(combo->currentIndex() == -1), m_text(combo->currentText()) {}
  // Acts only if nothing was selected before and something is now. Deselecting empties the edit,
  // so the typed text goes back last: if "Jaz" was typed and Qt selected a new entry "Rock", the
  // edit goes from "Rock" to empty to "Jaz".
  ~NoSelectionKept() {
    if (!m_bNone || m_combo->currentIndex() == -1) return;
    SelectAsideFromCompleter(m_combo, ListModelOf(m_combo), -1);
    if (m_combo->isEditable()) m_combo->setEditText(m_text);
  }
  NoSelectionKept(const NoSelectionKept&) = delete;
  NoSelectionKept& operator=(const NoSelectionKept&) = delete;

 private:
  QComboBox* m_combo;
  bool m_bNone;
  QString m_text;
};

}  // namespace

int CComboBox::AddString(LPCTSTR lpszString) {
  // Must stand before the change to the model, to see the selection as it was. Its destructor runs
  // after Add has given the index to return.
  NoSelectionKept kept(Combo());
  EmptyCompleterText(Combo());
  return Model()->Add(ToQString(lpszString));
}

void CComboBox::AddStrings(const std::vector<ListEntry>& entries) {
  AddStrings(ListEntries(entries));
}

void CComboBox::AddStrings(const ListEntries& entries) {
  NoSelectionKept kept(Combo());
  EmptyCompleterText(Combo());
  Model()->Fill(ToModelEntries(entries));
}

void CComboBox::ResetContent() {
  EmptyCompleterText(Combo());
  Model()->Clear();
  SelectAsideFromCompleter(Combo(), Model(), -1);
  if (Combo()->isEditable()) Combo()->setEditText(QString());
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const { return ItemData(Model(), nIndex); }
int CComboBox::FindItemData(DWORD_PTR dwItemData) const { return Model()->FindData(dwItemData); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR data) {
  return SetItemDataAt(Model(), nIndex, data);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  rString = ItemText(Model(), nIndex);
}
CString CComboBox::GetLBText(int nIndex) const { return ItemText(Model(), nIndex); }

// Measured on the converted CString, so it agrees with what GetLBText returns and not with the
// model's UTF-16 length.
int CComboBox::GetLBTextLen(int nIndex) const {
  return Model()->IsValid(nIndex) ? ItemText(Model(), nIndex).GetLength() : LIST_ERR;
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return Model()->Find(nStartAfter, ToQString(lpszString), false);
}

int CComboBox::FindStringExact(int nStartAfter, LPCTSTR lpszString) const {
  return Model()->Find(nStartAfter, ToQString(lpszString), true);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  int nIndex = FindString(nStartAfter, lpszString);
  if (nIndex != LIST_ERR) SetCurSel(nIndex);
  return nIndex;
}

CComboBox::EditState CComboBox::GetEditState() const {
  EditState state;
  state.strText = GetWindowText();
  QLineEdit* edit = Combo()->lineEdit();
  if (edit == nullptr) return state;
  state.nAnchor = state.nCursor = edit->cursorPosition();
  // QLineEdit tells the selection's bounds and the cursor; the anchor is the bound where the
  // cursor is not. With bounds 5 and 11, a cursor at 5 means anchor 11, and a cursor at 11 means
  // anchor 5.
  if (edit->hasSelectedText())
    state.nAnchor = state.nCursor == edit->selectionStart() ? edit->selectionEnd()
                                                            : edit->selectionStart();
  if (const QCompleter* completer = edit->completer())
    state.strCompleted = FromQString(completer->completionPrefix());
  return state;
}

void CComboBox::SetEditState(const EditState& state) {
  QLineEdit* edit = Combo()->lineEdit();
  if (edit == nullptr) return;
  // The text goes first, because setText drops the selection and moves the cursor. A negative
  // length then puts the cursor before the anchor: anchor 11 and cursor 5 become a selection from
  // 11 of length -6.
  edit->setText(ToQString(state.strText));
  if (state.nAnchor == state.nCursor)
    edit->setCursorPosition(state.nCursor);
  else
    edit->setSelection(state.nAnchor, state.nCursor - state.nAnchor);
  // Enter then takes the entry the completion named, as it would have.
  if (QCompleter* completer = edit->completer())
    completer->setCompletionPrefix(ToQString(state.strCompleted));
}

IMPLEMENT_DYNAMIC(CListBox, CWnd)
CListBox::CListBox() = default;

QListView* CListBox::List() const { return WidgetAs<QListView>(this); }
ListModel* CListBox::Model() const { return ModelOf(this); }

int CListBox::GetCount() const { return Model()->Count(); }

// Reads the selection, not the current index: Qt keeps the two apart, and a list can have a
// current row while nothing is selected.
int CListBox::GetCurSel() const {
  const QModelIndexList selected = List()->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? LIST_ERR : selected.first().row();
}

int CListBox::SetCurSel(int nSelect) {
  QListView* list = List();
  if (nSelect == -1) {
    // clear drops the current index along with the selection; clearSelection would leave the
    // current row in place.
    list->selectionModel()->clear();
    return LIST_ERR;
  }
  if (!Model()->IsValid(nSelect)) return LIST_ERR;
  list->setCurrentIndex(Model()->index(nSelect));
  return nSelect;
}

int CListBox::AddString(LPCTSTR lpszString) { return Model()->Add(ToQString(lpszString)); }

void CListBox::AddStrings(const std::vector<ListEntry>& entries) {
  AddStrings(ListEntries(entries));
}

void CListBox::AddStrings(const ListEntries& entries) { Model()->Fill(ToModelEntries(entries)); }

// A list box has no edit and no completer, so unlike a combo box it needs no steps around the
// change.
void CListBox::ResetContent() { Model()->Clear(); }

DWORD_PTR CListBox::GetItemData(int nIndex) const { return ItemData(Model(), nIndex); }
int CListBox::SetItemData(int nIndex, DWORD_PTR data) {
  return SetItemDataAt(Model(), nIndex, data);
}

void CListBox::GetText(int nIndex, CString& rString) const { rString = ItemText(Model(), nIndex); }

int CListBox::GetTextLen(int nIndex) const {
  return Model()->IsValid(nIndex) ? ItemText(Model(), nIndex).GetLength() : LIST_ERR;
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return Model()->Find(nStartAfter, ToQString(lpszString), false);
}

int CListBox::FindStringExact(int nStartAfter, LPCTSTR lpszString) const {
  return Model()->Find(nStartAfter, ToQString(lpszString), true);
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  int nIndex = FindString(nStartAfter, lpszString);
  if (nIndex != LIST_ERR) SetCurSel(nIndex);
  return nIndex;
}
