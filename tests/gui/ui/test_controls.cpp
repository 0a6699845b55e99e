// The control wrappers on a form made from a template: the sorted combo box with item
// data (also filled in one step, 100,000 entries), list box, edit, buttons; and the
// form's layout in dialog units.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/collation.h"
#include "platform/ui/ui.h"
#include "tests/gui/ui/support.h"

namespace {

constexpr UINT kForm = 920;

enum : int {
  kSortedCombo = 3000,
  kPlainCombo = 3001,
  kSortedList = 3002,
  kEdit = 3003,
  kCheck = 3004,
  kThreeState = 3005,
  kRadio = 3006,
  kButton = 3007,
  kLabel = 3008,
  kNotTabbed = 3009,
};

void RegisterForm() {
  static bool done = false;
  if (done) return;
  done = true;
  AddDialogTemplate(
      kForm,
      DialogTemplate{
          0,
          0,
          401,
          193,
          "",
          "Sans Serif",
          8,
          {
              {CtlKind::Static, kLabel, "Album ID", 5, 60, 60, 8, CTL_RIGHT | CTL_GROUP},
              {CtlKind::Edit, kEdit, "", 70, 55, 139, 15,
               CTL_BORDER | CTL_TABSTOP | CTL_AUTOHSCROLL | CTL_READONLY},
              {CtlKind::Edit, kNotTabbed, "", 70, 75, 65, 15, CTL_BORDER},
              {CtlKind::ComboBox, kSortedCombo, "", 100, 25, 150, 65,
               CTL_DROPDOWN | CTL_SORT | CTL_VSCROLL | CTL_TABSTOP},
              {CtlKind::ComboBox, kPlainCombo, "", 260, 25, 100, 65, CTL_TABSTOP},
              {CtlKind::ListBox, kSortedList, "", 10, 100, 100, 60, CTL_SORT | CTL_TABSTOP},
              {CtlKind::CheckBox, kCheck, "Two", 120, 100, 50, 10, CTL_TABSTOP},
              {CtlKind::ThreeStateBox, kThreeState, "Three", 120, 112, 50, 10, CTL_TABSTOP},
              {CtlKind::RadioButton, kRadio, "Radio", 120, 124, 50, 10, CTL_GROUP | CTL_TABSTOP},
              {CtlKind::PushButton, kButton, "Push", 180, 100, 50, 14, CTL_TABSTOP},
          }});
}

std::vector<std::string> g_log;

class ControlsView : public CFormView {
  DECLARE_COMMAND_MAP()
 public:
  ControlsView() : CFormView(kForm) {}
  void OnComboChosen() { g_log.push_back("chosen " + std::to_string(m_combo.GetCurSel())); }
  void OnPushed() { g_log.push_back("pushed"); }

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kSortedCombo, m_combo);
    DDX_Control(pDX, kPlainCombo, m_plainCombo);
    DDX_Control(pDX, kSortedList, m_list);
    DDX_Control(pDX, kEdit, m_edit);
    DDX_Control(pDX, kCheck, m_check);
    DDX_Control(pDX, kThreeState, m_threeState);
    DDX_Control(pDX, kRadio, m_radio);
    DDX_Control(pDX, kButton, m_button);
    DDX_Control(pDX, kLabel, m_label);
  }

  CComboBox m_combo;
  CComboBox m_plainCombo;
  CListBox m_list;
  CEdit m_edit;
  CButton m_check;
  CButton m_threeState;
  CButton m_radio;
  CButton m_button;
  CStatic m_label;
};
IMPLEMENT_COMMAND_MAP(ControlsView, CFormView,
                      OnNotifyEntry<&ControlsView::OnComboChosen>(NOTIFY_COMBO_SELCONFIRMED,
                                                                  kSortedCombo),
                      OnNotifyEntry<&ControlsView::OnPushed>(NOTIFY_BUTTON_CLICKED, kButton))

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterForm();
    g_log.clear();
    ASSERT_TRUE(m_view.Create(nullptr, nullptr));
    uitest::ShowActive(m_view.GetSafeWidget());
    ASSERT_TRUE(m_view.UpdateData(FALSE));
  }

  std::vector<std::string> Texts(const CComboBox& combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i).GetString());
    return texts;
  }

  CWinApp m_app;
  ControlsView m_view;
};

TEST_F(Controls, ASortedComboInsertsAtTheTextsPlaceAndKeepsEachEntrysData) {
  struct Add {
    const char* text;
    int index;  // where it lands
  };
  const Add adds[] = {{"pear", 0}, {"Apple", 0}, {"banana", 1}, {"apple", 0}, {"", 0}, {"Pear", 5}};
  DWORD_PTR data = 100;
  for (const Add& a : adds) {
    int index = m_view.m_combo.AddString(a.text);
    EXPECT_EQ(a.index, index) << a.text;
    EXPECT_EQ(0, m_view.m_combo.SetItemData(index, data++));
  }
  // In the user's collation (the C locale's here: the language-neutral order) case
  // orders only names alike in every letter, the small letter first.
  EXPECT_EQ((std::vector<std::string>{"", "apple", "Apple", "banana", "pear", "Pear"}),
            Texts(m_view.m_combo));
  const DWORD_PTR expected[] = {104, 103, 101, 102, 100, 105};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], m_view.m_combo.GetItemData(i)) << i;
  EXPECT_EQ(static_cast<DWORD_PTR>(LIST_ERR), m_view.m_combo.GetItemData(6));
  EXPECT_EQ(LIST_ERR, m_view.m_combo.SetItemData(-1, 1));

  EXPECT_EQ(-1, m_view.m_combo.GetCurSel());
  EXPECT_EQ(3, m_view.m_combo.SetCurSel(3));
  EXPECT_EQ("banana", m_view.m_combo.GetWindowText());
  EXPECT_EQ(LIST_ERR, m_view.m_combo.SetCurSel(6));
  EXPECT_EQ(3, m_view.m_combo.GetCurSel());
  EXPECT_EQ(6, m_view.m_combo.GetLBTextLen(3));
  EXPECT_EQ(LIST_ERR, m_view.m_combo.GetLBTextLen(9));

  m_view.m_combo.ResetContent();
  EXPECT_EQ(0, m_view.m_combo.GetCount());
  EXPECT_EQ(-1, m_view.m_combo.GetCurSel());
  EXPECT_EQ("", m_view.m_combo.GetWindowText());
}

TEST_F(Controls, FindingAndSelectingByText) {
  for (const char* text : {"Apple", "apple pie", "Banana", "cherry"})
    m_view.m_combo.AddString(text);
  struct Case {
    const char* how;
    int nStartAfter;
    const char* text;
    int found;
  };
  const Case cases[] = {
      {"prefix", -1, "APP", 0},
      {"prefix after the first", 0, "app", 1},
      {"prefix wraps round", 1, "app", 0},
      {"prefix, none", -1, "date", LIST_ERR},
      {"empty prefix", -1, "", 0},
      {"exact", -1, "APPLE", 0},
      {"exact skips longer", 0, "apple", 0},
      {"exact, none", -1, "app", LIST_ERR},
      {"exact, start out of range", 7, "cherry", 3},
  };
  for (const Case& c : cases) {
    bool exact = std::string(c.how).rfind("exact", 0) == 0;
    int found = exact ? m_view.m_combo.FindStringExact(c.nStartAfter, c.text)
                      : m_view.m_combo.FindString(c.nStartAfter, c.text);
    EXPECT_EQ(c.found, found) << c.how;
  }
  EXPECT_EQ(2, m_view.m_combo.SelectString(-1, "b"));
  EXPECT_EQ(2, m_view.m_combo.GetCurSel());
  EXPECT_EQ(LIST_ERR, m_view.m_combo.SelectString(-1, "x"));
  EXPECT_EQ(2, m_view.m_combo.GetCurSel());  // unchanged
}

TEST_F(Controls, AOneStepFillEndsAsEntryByEntryWould) {
  const std::vector<ListEntry> first = {{"b", 1}, {"A", 2}, {"a", 3}, {"c", 4}};
  const std::vector<ListEntry> second = {{"B", 5}, {"a", 6}, {"", 7}};
  for (const auto* batch : {&first, &second}) {
    m_view.m_combo.AddStrings(*batch);
    for (const ListEntry& e : *batch) {
      int index = m_view.m_list.AddString(e.text);
      m_view.m_list.SetItemData(index, e.data);
    }
  }
  ASSERT_EQ(7, m_view.m_combo.GetCount());
  ASSERT_EQ(7, m_view.m_list.GetCount());
  for (int i = 0; i < 7; ++i) {
    CString listText;
    m_view.m_list.GetText(i, listText);
    EXPECT_EQ(listText, m_view.m_combo.GetLBText(i)) << i;
    EXPECT_EQ(m_view.m_list.GetItemData(i), m_view.m_combo.GetItemData(i)) << i;
  }
  EXPECT_EQ((std::vector<std::string>{"", "a", "a", "A", "b", "B", "c"}), Texts(m_view.m_combo));
}

// A refill (emptied and filled in one step again, as the artist list is) takes
// the collation keys its names had; a name changed under the same data, one
// gone, one new and one whose data moved to another name end where a first
// fill puts them.
TEST_F(Controls, ARefillOrdersChangedNamesAsAFirstFillDoes) {
  const char* const kFirst[] = {"Émile", "Åsa", "Zoë", "Ödön", "Ana", "Ìda", "Olle", "Éva"};
  std::vector<ListEntry> before;
  for (int i = 0; i < 120; ++i)
    before.push_back({CString(kFirst[i % 8]) + " " + CString(std::to_string(i * 37 % 120).c_str()),
                      static_cast<DWORD_PTR>(i + 1)});
  std::vector<ListEntry> after = before;
  after[4].text = "Zygmunt Émile";            // renamed: the key is the new name's
  after.erase(after.begin() + 9);             // gone
  after.push_back({"Aaron Ödön", 500});       // new
  std::swap(after[20].text, after[30].text);  // two names traded their ids
  m_view.m_combo.AddStrings(before);
  m_view.m_combo.ResetContent();
  m_view.m_combo.AddStrings(after);
  const std::vector<std::string> refilled = Texts(m_view.m_combo);
  std::vector<std::string> expected;
  for (const ListEntry& e : after) expected.push_back(e.text.GetString());
  std::stable_sort(
      expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return Collation::User().Compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
      });
  EXPECT_EQ(expected, refilled);
  EXPECT_EQ("Aaron Ödön", refilled.front());
  EXPECT_EQ("Zygmunt Émile", refilled.back());
}

// The one-step fill sorts by a folded form made once per entry; the entry at a
// time compares two texts without case: names in many scripts, with letters
// whose cases differ in length or lie outside the first plane, end alike. So do
// equal names (in the order they came), names that share their first letters,
// and names that come in order already.
TEST_F(Controls, AOneStepFillOfNamesInManyScriptsEndsAsEntryByEntryWould) {
  const std::vector<const char*> manyScripts = {
      "Émile", "emile",       "Zoë",    "zoe",   "Ärzte", "arzte", "Straße", "STRASSE", "Ωmega",
      "ωmega", "ǅemal",       "ǆemal",  "Ⅻ",     "ⅻ",     "𐐀x",    "𐐨x",     "İz",      "iz",
      "ﬃ",     "FFI",         "Ⓐ",      "ⓐ",     "Anna",  "anna",  "ANNA",   "Ｚeta",   "😀 Smile",
      "Ⱥx",    "\u212Aelvin", "kelvin", "µ-Ziq", "ſam",   "Sam",   ""};
  // Every key shares the first bytes; some go on alike for longer than a word.
  const std::vector<const char*> sharedStart = {
      "The Beatles", "the beatles", "The Beatle",   "The Beatles Again", "The B",
      "The",         "THE BEATLES", "The Beatlesé", "The Beatles😀"};
  // Names in ASCII but a few: the few are compared with the others by their full keys.
  std::vector<std::string> mostlyAsciiTexts = {"Émile", "emile", "Zoë", "Zoe", "Ärzte"};
  for (int i = 0; i < 300; ++i)
    mostlyAsciiTexts.push_back(std::string(1, static_cast<char>('A' + i % 26)) +
                               (i % 3 ? "rzte " : "mile ") + std::to_string(i * 7 % 300));
  std::vector<const char*> pointers;
  for (const std::string& text : mostlyAsciiTexts) pointers.push_back(text.c_str());
  const std::vector<const char*> mostlyAscii = std::move(pointers);
  for (const auto* names : {&manyScripts, &sharedStart, &mostlyAscii}) {
    std::vector<ListEntry> entries;
    for (const char* name : *names) entries.push_back({name, entries.size()});
    m_view.m_list.ResetContent();
    for (const ListEntry& e : entries)
      m_view.m_list.SetItemData(m_view.m_list.AddString(e.text), e.data);
    std::vector<ListEntry> inOrder;
    for (int i = 0; i < m_view.m_list.GetCount(); ++i) {
      CString text;
      m_view.m_list.GetText(i, text);
      inOrder.push_back({text, m_view.m_list.GetItemData(i)});
    }
    for (const auto* batch : {&entries, &inOrder}) {
      m_view.m_combo.ResetContent();
      m_view.m_combo.AddStrings(*batch);
      ASSERT_EQ(m_view.m_combo.GetCount(), static_cast<int>(inOrder.size()));
      for (int i = 0; i < m_view.m_combo.GetCount(); ++i) {
        EXPECT_EQ(inOrder[i].text, m_view.m_combo.GetLBText(i)) << i;
        EXPECT_EQ(inOrder[i].data, m_view.m_combo.GetItemData(i)) << i;
      }
    }
  }
}

namespace {

// Types text into the widget as the keyboard would, one character a key.
void TypeText(QWidget* widget, const QString& text) {
  for (char32_t c : text.toUcs4())
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                        Qt::NoModifier);
}

}  // namespace

// Typing into the sorted combo completes the text with the first entry that begins
// with it, ignoring case, whatever the program selected or filled before; among
// the names are letters whose lower case is not their folded case.
TEST_F(Controls, TypingCompletesWithTheFirstEntryThatBeginsWithTheText) {
  const std::vector<ListEntry> names = {{"Zeki Müren", 1}, {"İbrahim Tatlıses", 2},
                                        {"ſam", 3},        {"Sal", 4},
                                        {"µ-Ziq", 5},      {"Ann", 6},
                                        {"anna", 7},       {"𐐀x", 8},
                                        {"Bob", 9}};
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"z", "zeki Müren"}, {"İb", "İbrahim Tatlıses"}, {"sa", "sal"}, {"ſa", "ſal"}, {"µ", "µ-Ziq"},
      {"ANN", "ANN"},      {"anna", "anna"},           {"𐐨", "𐐨x"},   {"x", "x"}};
  auto* combo = qobject_cast<QComboBox*>(m_view.m_combo.GetSafeWidget());
  QLineEdit* edit = combo->lineEdit();
  for (int fill = 0; fill < 2; ++fill) {  // the first fill, then a refill
    m_view.m_combo.ResetContent();
    m_view.m_combo.AddStrings(names);
    m_view.m_combo.SetCurSel(m_view.m_combo.FindItemData(1));
    EXPECT_EQ("Zeki Müren", m_view.m_combo.GetWindowText());
    for (const Case& c : cases) {
      edit->setFocus();
      edit->clear();
      TypeText(edit, QString::fromUtf8(c.typed));
      EXPECT_EQ(c.shown, edit->text().toStdString()) << c.typed << ", fill " << fill;
    }
    m_view.m_combo.SetCurSel(m_view.m_combo.FindItemData(9));
    EXPECT_EQ("Bob", m_view.m_combo.GetWindowText());
  }
}

TEST_F(Controls, AHundredThousandEntriesInOneStep) {
  constexpr int kCount = 100000;
  std::vector<ListEntry> entries;
  entries.reserve(kCount);
  unsigned seed = 12345;
  std::vector<std::string> texts;
  for (int i = 0; i < kCount; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string text = "Artist " + std::to_string(seed % 50000);  // with repeats
    texts.push_back(text);
    entries.push_back({text.c_str(), static_cast<DWORD_PTR>(i)});
  }
  m_view.m_combo.AddStrings(entries);
  ASSERT_EQ(kCount, m_view.m_combo.GetCount());
  std::vector<bool> seen(kCount, false);
  CString previous;
  for (int i = 0; i < kCount; ++i) {
    CString text = m_view.m_combo.GetLBText(i);
    DWORD_PTR data = m_view.m_combo.GetItemData(i);
    ASSERT_LT(data, static_cast<DWORD_PTR>(kCount));
    ASSERT_EQ(texts[data], text.GetString()) << i;  // each entry keeps its own data
    ASSERT_FALSE(seen[data]);
    seen[data] = true;
    if (i > 0) {
      ASSERT_LE(previous.CompareNoCase(text), 0) << i;
    }
    previous = text;
  }
  int last = m_view.m_combo.FindStringExact(-1, texts.back().c_str());
  ASSERT_NE(LIST_ERR, last);
  EXPECT_EQ(texts.back(), m_view.m_combo.GetLBText(last).GetString());
}

TEST_F(Controls, AnUnsortedComboKeepsTheOrderOfAdding) {
  for (const char* text : {"zebra", "ant", "moth"}) m_view.m_plainCombo.AddString(text);
  EXPECT_EQ((std::vector<std::string>{"zebra", "ant", "moth"}), Texts(m_view.m_plainCombo));
  EXPECT_EQ(1, m_view.m_plainCombo.SelectString(-1, "a"));
  EXPECT_EQ("ant", m_view.m_plainCombo.GetWindowText());
}

TEST_F(Controls, ChoosingAnEntryNotifiesTheViewButSelectingInCodeDoesNot) {
  for (const char* text : {"one", "three", "two"}) m_view.m_combo.AddString(text);
  m_view.m_combo.SetCurSel(0);
  EXPECT_TRUE(g_log.empty());
  auto* combo = qobject_cast<QComboBox*>(m_view.m_combo.GetSafeWidget());
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ((std::vector<std::string>{"chosen 1"}), g_log);
  QTest::mouseClick(m_view.GetDlgItemWidget(kButton), Qt::LeftButton);
  EXPECT_EQ((std::vector<std::string>{"chosen 1", "pushed"}), g_log);
}

TEST_F(Controls, ListBoxSelection) {
  for (const char* text : {"b", "a"}) m_view.m_list.AddString(text);
  EXPECT_EQ(LIST_ERR, m_view.m_list.GetCurSel());
  EXPECT_EQ(1, m_view.m_list.SelectString(-1, "B"));
  EXPECT_EQ(1, m_view.m_list.GetCurSel());
  EXPECT_EQ(1, m_view.m_list.GetTextLen(1));
  EXPECT_EQ(LIST_ERR, m_view.m_list.SetCurSel(-1));
  EXPECT_EQ(LIST_ERR, m_view.m_list.GetCurSel());
  m_view.m_list.ResetContent();
  EXPECT_EQ(0, m_view.m_list.GetCount());
}

TEST_F(Controls, EditSelectionLimitReadOnlyAndModified) {
  CEdit& edit = m_view.m_edit;
  auto* line = qobject_cast<QLineEdit*>(edit.GetSafeWidget());
  EXPECT_TRUE(edit.IsReadOnly());  // from the template
  QTest::keyClicks(line, "ignored");
  EXPECT_EQ("", edit.GetWindowText());
  edit.SetReadOnly(FALSE);
  QTest::keyClicks(line, "typed");
  EXPECT_TRUE(edit.GetModify());
  edit.SetWindowText("Hello world");
  EXPECT_FALSE(edit.GetModify());  // text set by the program

  struct Sel {
    int nStart, nEnd;
    int gotStart, gotEnd;
    const char* selected;
  };
  const Sel sels[] = {
      {0, -1, 0, 11, "Hello world"}, {6, 11, 6, 11, "world"}, {2, 2, 2, 2, ""}, {-1, 0, 2, 2, ""}};
  for (const Sel& s : sels) {
    edit.SetSel(s.nStart, s.nEnd);
    int nStart = -9, nEnd = -9;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(s.gotStart, nStart) << s.nStart << "," << s.nEnd;
    EXPECT_EQ(s.gotEnd, nEnd) << s.nStart << "," << s.nEnd;
    EXPECT_EQ(s.selected, line->selectedText().toStdString());
  }
  edit.SetSel(6, 11);
  edit.ReplaceSel("there");
  EXPECT_EQ("Hello there", edit.GetWindowText());

  edit.LimitText(3);
  EXPECT_EQ(3, edit.GetLimitText());
  edit.SetWindowText("");
  QTest::keyClicks(line, "abcdef");
  EXPECT_EQ("abc", edit.GetWindowText());
  edit.SetReadOnly(TRUE);
  EXPECT_TRUE(edit.IsReadOnly());
}

TEST_F(Controls, ButtonsReportTheirStyleAndCheckState) {
  struct Case {
    CButton* button;
    UINT style;
    std::vector<int> checks;  // each set and read back
  };
  const Case cases[] = {
      {&m_view.m_check, BTN_AUTOCHECKBOX, {1, 0}},
      {&m_view.m_threeState, BTN_AUTO3STATE, {2, 1, 0, 2}},
      {&m_view.m_radio, BTN_AUTORADIOBUTTON, {1, 0}},
      {&m_view.m_button, BTN_PUSHBUTTON, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.style, c.button->GetButtonStyle());
    EXPECT_EQ(0, c.button->GetCheck());
    for (int check : c.checks) {
      c.button->SetCheck(check);
      EXPECT_EQ(check, c.button->GetCheck()) << c.style;
    }
  }
  // A three-state box clicked by the user goes round all three states.
  m_view.m_threeState.SetCheck(0);
  auto* box = qobject_cast<QCheckBox*>(m_view.m_threeState.GetSafeWidget());
  std::vector<int> states;
  for (int i = 0; i < 3; ++i) {
    box->click();
    states.push_back(m_view.m_threeState.GetCheck());
  }
  EXPECT_EQ((std::vector<int>{2, 1, 0}), states);
}

// An elided text keeps both ends and says the whole in its tool tip; it is cut
// again whenever the label's width changes, and a text that fits stays whole.
TEST_F(Controls, AnElidedTextIsCutInTheMiddleToTheLabelsWidth) {
  auto* label = qobject_cast<QLabel*>(m_view.m_label.GetSafeWidget());
  ASSERT_NE(nullptr, label);
  const QString whole =
      "Connected to: /home/someone/.local/share/quillon/collection.db using: SQLite";
  label->resize(label->fontMetrics().horizontalAdvance(whole) / 2, label->height());
  m_view.m_label.SetElidedText(whole.toUtf8().constData());
  const QString shown = label->text();
  const int cut = shown.indexOf(QChar(0x2026));
  ASSERT_GT(cut, 0) << shown.toStdString();
  EXPECT_TRUE(whole.startsWith(shown.left(cut)));
  EXPECT_TRUE(whole.endsWith(shown.mid(cut + 1)));
  EXPECT_LT(cut + 1, shown.size());
  EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
  EXPECT_EQ(whole, label->toolTip());
  EXPECT_EQ(whole.toStdString(), m_view.m_label.GetFullText().GetString());

  label->resize(label->fontMetrics().horizontalAdvance(whole) + 10, label->height());
  EXPECT_EQ(whole, label->text());
  label->resize(label->fontMetrics().horizontalAdvance(whole) / 3, label->height());
  EXPECT_NE(whole, label->text());
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
}

TEST_F(Controls, AControlFoundByIdComesInItsOwnClass) {
  struct Case {
    int nID;
    const CRuntimeClass* pClass;
  };
  const Case cases[] = {
      {kEdit, RUNTIME_CLASS(CEdit)},          {kSortedCombo, RUNTIME_CLASS(CComboBox)},
      {kSortedList, RUNTIME_CLASS(CListBox)}, {kCheck, RUNTIME_CLASS(CButton)},
      {kButton, RUNTIME_CLASS(CButton)},      {kLabel, RUNTIME_CLASS(CStatic)},
  };
  for (const Case& c : cases) {
    CWnd* pControl = m_view.GetDlgItem(c.nID);
    ASSERT_NE(nullptr, pControl) << c.nID;
    EXPECT_STREQ(c.pClass->m_lpszClassName, pControl->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(pControl, m_view.GetDlgItem(c.nID));  // kept, not made again
  }
  EXPECT_EQ(nullptr, m_view.GetDlgItem(4242));
  auto* pCombo = static_cast<CComboBox*>(m_view.GetDlgItem(kSortedCombo));
  pCombo->AddString("through the found wrapper");
  EXPECT_EQ(1, m_view.m_combo.GetCount());
}

TEST_F(Controls, TheFormIsLaidOutInDialogUnitsOfItsFont) {
  // DejaVu Sans at 8 points, offscreen: 7 by 13 pixels a base unit.
  const QSize base = DialogBaseUnits(QFont("Sans Serif", 8));
  ASSERT_EQ(QSize(7, 13), base);
  QWidget* page = m_view.GetFormPage();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(QSize(701, 313), page->size());                     // 401 by 193 units
  EXPECT_EQ(page->size(), m_view.GetSafeWidget()->sizeHint());  // a frame opens showing it all
  EXPECT_EQ(QRect(122, 89, 243, 24), m_view.GetDlgItemWidget(kEdit)->geometry());
  EXPECT_EQ(QRect(8, 97, 105, 13), m_view.GetDlgItemWidget(kLabel)->geometry());
  QWidget* combo = m_view.GetDlgItemWidget(kSortedCombo);
  EXPECT_EQ(QPoint(175, 40), combo->pos());
  EXPECT_EQ(262, combo->width());
  EXPECT_LT(combo->height(), 105);  // the closed box, not the dropped list
  EXPECT_EQ(Qt::AlignRight, qobject_cast<QLabel*>(m_view.GetDlgItemWidget(kLabel))->alignment() &
                                Qt::AlignHorizontal_Mask);

  // Tab order: the template's, over the controls that are tab stops.
  std::vector<int> order;
  QWidget* w = m_view.GetDlgItemWidget(kEdit);
  for (int i = 0; i < 8; ++i) {
    order.push_back(GetDlgCtrlID(w));
    do {
      w = w->nextInFocusChain();
    } while (!(w->focusPolicy() & Qt::TabFocus) || GetDlgCtrlID(w) == ID_NONE);
  }
  EXPECT_EQ((std::vector<int>{kEdit, kSortedCombo, kPlainCombo, kSortedList, kCheck, kThreeState,
                              kRadio, kButton}),
            order);
}

// Where the dark pixels of a row of the picture lie, from its left edge.
struct Ink {
  int nFirst = -1;
  int nLast = -1;
};
Ink InkIn(const QImage& picture, const QRect& area) {
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left() + 1; x < area.right(); ++x) {
      if (qGray(picture.pixel(x, y)) >= 100) continue;
      if (ink.nFirst < 0 || x < ink.nFirst) ink.nFirst = x;
      ink.nLast = std::max(ink.nLast, x);
    }
  ink.nFirst -= area.left();
  ink.nLast -= area.left();
  return ink;
}

// A text that begins at the area's far side (right to left) or its near side.
void ExpectLaidFrom(bool bRight, const Ink& ink, int nWidth, const std::string& what) {
  ASSERT_GE(ink.nFirst, 0) << what << ": nothing drawn";
  if (bRight) {
    EXPECT_GT(ink.nFirst, nWidth / 3) << what;
    EXPECT_GT(ink.nLast, nWidth - 24) << what;
  } else {
    EXPECT_LT(ink.nFirst, 24) << what;
  }
}

// Names in Arabic and Hebrew read in their own direction, whatever the
// program's: a field lays its text from the right and its arrow keys move as
// the text runs; the list and the combo box's drop-down lay each entry the
// same way (a Latin one from the left); a catalogue number or a year inside
// stays as typed.
TEST_F(Controls, RightToLeftNamesAreLaidFromTheRightInFieldsAndLists) {
  struct Case {
    const char* text;
    bool bRightToLeft;
  };
  const Case cases[] = {
      {"\xD7\x90\xD7\x9C\xD7\x91\xD7\x95\xD7\x9D NQ001 \xD7\xA9\xD7\xA0\xD7\x99", true},  // Hebrew
      {"\xD9\x81\xD9\x8A\xD8\xB1\xD9\x88\xD8\xB2 1975", true},                            // Arabic
      {"Nora Zweig \xD7\xA9\xD7\xA0\xD7\x99", false},  // Latin first, then Hebrew
      {"Nora Zweig", false},
  };
  auto* pEdit = qobject_cast<QLineEdit*>(m_view.m_edit.GetSafeWidget());
  ASSERT_NE(nullptr, pEdit);
  for (const Case& c : cases) {
    m_view.m_edit.SetWindowText(c.text);
    EXPECT_EQ(c.text, std::string(m_view.m_edit.GetWindowText().GetString()));
    const QRect inside = pEdit->rect().adjusted(4, 4, -4, -4);  // within the frame
    ExpectLaidFrom(c.bRightToLeft, InkIn(pEdit->grab().toImage(), inside), inside.width(),
                   std::string("field: ") + c.text);
    // From the text's end, the right arrow goes back into a right-to-left text.
    const int nEnd = static_cast<int>(pEdit->text().size());
    pEdit->setCursorPosition(nEnd);
    QTest::keyClick(pEdit, Qt::Key_Right);
    EXPECT_EQ(c.bRightToLeft ? nEnd - 1 : nEnd, pEdit->cursorPosition()) << c.text;
  }

  for (const Case& c : cases) {
    m_view.m_combo.AddString(c.text);
    m_view.m_list.AddString(c.text);
  }
  auto* pCombo = qobject_cast<QComboBox*>(m_view.m_combo.GetSafeWidget());
  ASSERT_NE(nullptr, pCombo);
  pCombo->showPopup();
  QApplication::processEvents();
  auto* pList = qobject_cast<QAbstractItemView*>(m_view.m_list.GetSafeWidget());
  ASSERT_NE(nullptr, pList);
  for (QAbstractItemView* pView : {pCombo->view(), pList}) {
    const QImage picture = pView->viewport()->grab().toImage();
    for (int i = 0; i < pView->model()->rowCount(); ++i) {
      const QModelIndex index = pView->model()->index(i, 0);
      const std::string text = index.data().toString().toStdString();
      bool bRightToLeft = false;
      for (const Case& c : cases)
        if (text == c.text) bRightToLeft = c.bRightToLeft;
      const QRect row = pView->visualRect(index);
      ExpectLaidFrom(bRightToLeft, InkIn(picture, row), row.width(),
                     (pView == pList ? "list: " : "drop-down: ") + text);
    }
  }
  pCombo->hidePopup();
}

}  // namespace
