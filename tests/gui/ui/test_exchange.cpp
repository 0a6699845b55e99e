// Dialog data exchange on a form made from a template: UpdateData both ways, the
// parse rules and prompts of the numeric DDX_Text kinds, focus and selection back on
// the failing control, DDX_Radio over two groups, DDX_Control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <cfloat>
#include <sstream>
#include <string>

#include "platform/core/trace.h"
#include "platform/ui/ui.h"
#include "tests/gui/ui/support.h"

namespace {

// One template id serves both views here: ExchangeView and FailingLoadView build their controls
// from the form that RegisterForm() stores under it.
constexpr UINT kForm = 910;

// DDX_Radio is given the first id of a group, kRadioA or kRadioX, and its member holds a
// zero-based index from there: 0 is kRadioA, 2 is kRadioC, and 1 in the second group is kRadioY.
enum : int {
  kText = 2000,
  kInt = 2001,
  kUint = 2002,
  kLong = 2003,
  kShort = 2004,
  kByte = 2005,
  kFloat = 2006,
  kDouble = 2007,
  kRadioA = 2010,
  kRadioB = 2011,
  kRadioC = 2012,
  kRadioX = 2020,
  kRadioY = 2021,
};

// The fixture's SetUp() and the FormView test both call this, in whatever order the tests run. The
// static flag lets the first call add the template and turns later ones into no-ops, so one
// process registers kForm once.
void RegisterForm() {
  static bool done = false;
  if (done) return;
  done = true;
  DialogTemplate form{0, 0, 300, 200, "", "Sans Serif", 8, {}};
  const int edits[] = {kText, kInt, kUint, kLong, kShort, kByte, kFloat, kDouble};
  int y = 5;
  for (int id : edits) {
    form.controls.push_back({CtlKind::Edit, id, "", 60, y, 100, 12, CTL_BORDER | CTL_TABSTOP});
    // Rows are 12 high and 14 apart, so the edits don't overlap and each can take focus and typed
    // keys by itself.
    y += 14;
  }
  // CTL_GROUP opens a radio group that runs until the next control carrying the flag. B and C come
  // without it and so belong to A; X carries it, which ends the first group and starts the second.
  form.controls.push_back(
      {CtlKind::RadioButton, kRadioA, "A", 180, 5, 40, 10, CTL_GROUP | CTL_TABSTOP});
  form.controls.push_back({CtlKind::RadioButton, kRadioB, "B", 180, 17, 40, 10});
  form.controls.push_back({CtlKind::RadioButton, kRadioC, "C", 180, 29, 40, 10});
  form.controls.push_back(
      {CtlKind::RadioButton, kRadioX, "X", 180, 45, 40, 10, CTL_GROUP | CTL_TABSTOP});
  form.controls.push_back({CtlKind::RadioButton, kRadioY, "Y", 180, 57, 40, 10});
  AddDialogTemplate(kForm, form);
}

class ExchangeView : public CFormView {
 public:
  ExchangeView() : CFormView(kForm) {}

  // The order of these calls is part of what the tests check. kText comes first, so its typed text
  // is already in m_text when a numeric field further down fails, while the failing member and the
  // later ones keep their values. Members() lists the values in this same order; a new field has
  // to go into both places and into the expected strings.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kText, m_edit);
    DDX_Text(pDX, kText, m_text);
    DDX_Text(pDX, kInt, m_int);
    DDX_Text(pDX, kUint, m_uint);
    DDX_Text(pDX, kLong, m_long);
    DDX_Text(pDX, kShort, m_short);
    DDX_Text(pDX, kByte, m_byte);
    DDX_Text(pDX, kFloat, m_float);
    DDX_Text(pDX, kDouble, m_double);
    DDX_Radio(pDX, kRadioA, m_radio);
    DDX_Radio(pDX, kRadioX, m_radio2);
  }

  // Every member as text, in exchange order: shows what a failed save left behind.
  std::string Members() const {
    std::ostringstream out;
    // m_byte goes through int because a byte type streams as a character: 255 would come out as
    // one unprintable char. Floating members use the stream's default six digits, so a typed 1e3
    // reads back as 1000.
    out << m_text.GetString() << '|' << m_int << '|' << m_uint << '|' << m_long << '|' << m_short
        << '|' << int(m_byte) << '|' << m_float << '|' << m_double << '|' << m_radio << '|'
        << m_radio2;
    return out.str();
  }

  // Attached to the kText control by DDX_Control, so the same control is reached as a CEdit here
  // and as a QLineEdit through Edit(kText).
  CEdit m_edit;
  // The prompt test cuts exactly these five characters off the front of Members(); another
  // starting text needs another length there.
  CString m_text = "Hello";
  int m_int = -42;
  // The integer members start at an end of their range (the largest UINT and BYTE, the smallest
  // 32-bit long and short), so the first load already shows the longest texts and signs.
  UINT m_uint = 4294967295u;
  long m_long = -2147483648L;
  short m_short = -32768;
  BYTE m_byte = 255;
  float m_float = 1.5f;
  double m_double = 0.1;
  int m_radio = 2;
  // -1 stands for a group with no button checked.
  int m_radio2 = -1;
};

class Exchange : public ::testing::Test {
 protected:
  // Each test starts from a created, active form whose controls already show the member defaults.
  // Activation matters because the prompt test looks at the application's focus widget, and the
  // load has to follow Create(), which makes the controls it fills.
  void SetUp() override {
    RegisterForm();
    ASSERT_TRUE(m_view.Create(nullptr, nullptr));
    uitest::ShowActive(m_view.GetSafeWidget());
    ASSERT_TRUE(m_view.UpdateData(FALSE));
  }

  QLineEdit* Edit(int nID) { return qobject_cast<QLineEdit*>(m_view.GetDlgItemWidget(nID)); }
  QRadioButton* Radio(int nID) { return qobject_cast<QRadioButton*>(m_view.GetDlgItemWidget(nID)); }
  // What a user does: clear the control and type.
  void Type(int nID, const char* text) {
    QLineEdit* edit = Edit(nID);
    // With an empty text keyClicks sends nothing, so Type(id, "") leaves the control cleared; the
    // prompt cases use that for missing numbers.
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  // Declared before the view, so the application object is built first and outlives the form.
  CWinApp m_app;
  ExchangeView m_view;
};

TEST_F(Exchange, LoadShowsEveryKindAndSaveTakesWhatWasTyped) {
  struct Shown {
    int nID;
    const char* text;
  };
  const Shown shown[] = {{kText, "Hello"},       {kInt, "-42"},      {kUint, "4294967295"},
                         {kLong, "-2147483648"}, {kShort, "-32768"}, {kByte, "255"},
                         {kFloat, "1.5"},        {kDouble, "0.1"}};
  for (const Shown& s : shown) EXPECT_EQ(s.text, Edit(s.nID)->text().toStdString()) << s.nID;
  // m_radio starts at 2, the third button of its group.
  EXPECT_TRUE(Radio(kRadioC)->isChecked());
  EXPECT_FALSE(Radio(kRadioA)->isChecked() || Radio(kRadioB)->isChecked());
  EXPECT_FALSE(Radio(kRadioX)->isChecked() || Radio(kRadioY)->isChecked());

  const Shown typed[] = {{kText, "World"},  {kInt, "7"},  {kUint, "0"},      {kLong, "12"},
                         {kShort, "32767"}, {kByte, "0"}, {kFloat, "-2.25"}, {kDouble, "1e3"}};
  for (const Shown& t : typed) Type(t.nID, t.text);
  for (int nID : {kRadioA, kRadioY})  // on the round mark
    QTest::mouseClick(Radio(nID), Qt::LeftButton, {}, QPoint(6, Radio(nID)->height() / 2));
  ASSERT_TRUE(m_view.UpdateData(TRUE));
  // The last two values are the clicked buttons' places: A is 0 in the first group, Y is 1 in the
  // second.
  EXPECT_EQ("World|7|0|12|32767|0|-2.25|1000|0|1", m_view.Members());
  // The radio groups end where the next group starts.
  EXPECT_FALSE(Radio(kRadioC)->isChecked());
  EXPECT_TRUE(Radio(kRadioA)->isChecked() && Radio(kRadioY)->isChecked());
}

// SetUp() has left C checked from m_radio = 2, so loading -1 has to uncheck a button and not
// merely leave an empty group alone.
TEST_F(Exchange, RadioGroupWithNothingCheckedLoadsAndSavesMinusOne) {
  m_view.m_radio = -1;
  m_view.m_radio2 = 0;
  ASSERT_TRUE(m_view.UpdateData(FALSE));
  EXPECT_FALSE(Radio(kRadioA)->isChecked() || Radio(kRadioB)->isChecked() ||
               Radio(kRadioC)->isChecked());
  EXPECT_TRUE(Radio(kRadioX)->isChecked());
  m_view.m_radio = 5;  // overwritten by the save
  ASSERT_TRUE(m_view.UpdateData(TRUE));
  EXPECT_EQ(-1, m_view.m_radio);
  EXPECT_EQ(0, m_view.m_radio2);
}

// Accepted forms are surrounding blanks and tabs, a leading plus, leading zeros read as decimal
// (007 is 7), a missing digit before or after the point, and an exponent. Each row spells out the
// whole member string, so a save that disturbs a neighbouring field fails too.
TEST_F(Exchange, NumbersInEveryAcceptedForm) {
  struct Case {
    int nID;
    const char* typed;
    const char* members;  // after the save
  };
  const Case cases[] = {
      {kInt, " \t42\t ", "Hello|42|4294967295|-2147483648|-32768|255|1.5|0.1|2|-1"},
      {kInt, "+7", "Hello|7|4294967295|-2147483648|-32768|255|1.5|0.1|2|-1"},
      {kInt, "-2147483648", "Hello|-2147483648|4294967295|-2147483648|-32768|255|1.5|0.1|2|-1"},
      {kUint, "+0", "Hello|-42|0|-2147483648|-32768|255|1.5|0.1|2|-1"},
      {kLong, "007", "Hello|-42|4294967295|7|-32768|255|1.5|0.1|2|-1"},
      {kByte, " 0", "Hello|-42|4294967295|-2147483648|-32768|0|1.5|0.1|2|-1"},
      {kFloat, "-.5", "Hello|-42|4294967295|-2147483648|-32768|255|-0.5|0.1|2|-1"},
      {kDouble, "2.5E-1 ", "Hello|-42|4294967295|-2147483648|-32768|255|1.5|0.25|2|-1"},
      {kDouble, "3.", "Hello|-42|4294967295|-2147483648|-32768|255|1.5|3|2|-1"},
  };
  // Never created as a window; it serves as a source of the default member values.
  const ExchangeView initial;
  for (const Case& c : cases) {
    // Puts back the members some case changes. Text, short and the radio indexes aren't touched by
    // a row, so they need no reset; a new kShort row would need one.
    m_view.m_int = initial.m_int;
    m_view.m_uint = initial.m_uint;
    m_view.m_long = initial.m_long;
    m_view.m_byte = initial.m_byte;
    m_view.m_float = initial.m_float;
    m_view.m_double = initial.m_double;
    ASSERT_TRUE(m_view.UpdateData(FALSE));
    Type(c.nID, c.typed);
    EXPECT_TRUE(m_view.UpdateData(TRUE)) << c.typed;
    EXPECT_EQ(c.members, m_view.Members()) << c.typed;
  }
}

// Fifteen digits would turn DBL_MAX into 1.79769313486232e+308, which lies above the largest
// double and could not be saved back. Seventeen digits give 1.7976931348623157e+308, which parses
// to the same value. FLT_MAX is safe at six digits, since 3.40282e+38 is rounded down.
TEST_F(Exchange, TheLargestNumbersShowAsTextsThatSaveBack) {
  // Rounded to the kind's usual digits, the largest doubles read as out of range.
  struct Case {
    float f;
    double d;
    const char* fShown;
    const char* dShown;
  };
  const Case cases[] = {
      {FLT_MAX, DBL_MAX, "3.40282e+38", "1.7976931348623157e+308"},
      {-FLT_MAX, -DBL_MAX, "-3.40282e+38", "-1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    m_view.m_float = c.f;
    m_view.m_double = c.d;
    ASSERT_TRUE(m_view.UpdateData(FALSE));
    EXPECT_EQ(c.fShown, Edit(kFloat)->text().toStdString());
    EXPECT_EQ(c.dShown, Edit(kDouble)->text().toStdString());
    uitest::MessageBoxCatcher boxes;
    EXPECT_TRUE(m_view.UpdateData(TRUE)) << c.dShown;
    EXPECT_TRUE(boxes.Seen().empty()) << c.dShown;
    EXPECT_EQ(c.d, m_view.m_double);
    // The float comes back as the shown text's value, slightly below FLT_MAX, so it is compared
    // with the parsed text and not with c.f.
    EXPECT_EQ(std::stof(c.fShown), m_view.m_float);
  }
}

TEST_F(Exchange, ANumberThatDoesNotParseShowsItsPromptAndKeepsTheFocusThere) {
  constexpr const char* kInteger = "Please enter an integer.";
  constexpr const char* kPositive = "Please enter a positive integer.";
  constexpr const char* kByteRange = "Please enter an integer between 0 and 255.";
  constexpr const char* kNumber = "Please enter a number.";
  struct Case {
    int nID;
    const char* typed;
    const char* prompt;
  };
  // Several rows sit one step outside a range: 2147483648 for int, 4294967296 for UINT, 32768 and
  // -32769 for short, 256 and -1 for BYTE. 1e39 is too large for a float though a double could
  // hold it. Words such as inf and nan, hex forms and a decimal comma are refused as well.
  const Case cases[] = {
      {kInt, "12a", kInteger},        {kInt, "", kInteger},
      {kInt, "2147483648", kInteger}, {kInt, "1 2", kInteger},
      {kInt, "0x10", kInteger},       {kInt, "+-1", kInteger},
      {kUint, "-1", kPositive},       {kUint, "4294967296", kPositive},
      {kUint, "one", kPositive},      {kLong, "1.5", kInteger},
      {kShort, "32768", kInteger},    {kShort, "-32769", kInteger},
      {kByte, "256", kByteRange},     {kByte, "-1", kByteRange},
      {kByte, "", kByteRange},        {kFloat, "1e", kNumber},
      {kFloat, "1e39", kNumber},      {kFloat, "inf", kNumber},
      {kDouble, "nan", kNumber},      {kDouble, "0x1p3", kNumber},
      {kDouble, ".", kNumber},        {kDouble, "1,5", kNumber},
  };
  for (const Case& c : cases) {
    // Reloading replaces the bad text left by the previous round; otherwise that control would
    // fail again in place of the one under test.
    ASSERT_TRUE(m_view.UpdateData(FALSE));
    Type(kText, "typed before");  // exchanged before the failing control
    Type(c.nID, c.typed);
    // Typing changes the controls, not the members, so this still begins with "Hello" and holds
    // the values a failed save must keep.
    const std::string before = m_view.Members();
    // A new catcher per round, so that Seen() counts the boxes of this save alone.
    uitest::MessageBoxCatcher boxes;
    EXPECT_FALSE(m_view.UpdateData(TRUE)) << c.typed;
    ASSERT_EQ(1u, boxes.Seen().size()) << c.typed;
    EXPECT_EQ(c.prompt, boxes.Seen()[0].text) << c.typed;
    EXPECT_EQ(uitest::kAppName, boxes.Seen()[0].caption);
    EXPECT_EQ(QMessageBox::Warning, boxes.Seen()[0].icon);
    // Offscreen, no window manager gives the form its activation back; once active
    // again, the control that failed has the focus.
    uitest::ShowActive(m_view.GetSafeWidget());
    QLineEdit* edit = Edit(c.nID);
    EXPECT_EQ(edit, QApplication::focusWidget()) << c.typed;
    // The whole bad text is selected, ready to be typed over; for an empty entry the selection is
    // empty too.
    EXPECT_EQ(c.typed, edit->selectedText().toStdString()) << c.typed;
    // The text went in; the failing member and those after it kept their values.
    std::string expected = before;
    // "Hello|-42|..." becomes "typed before|-42|...".
    expected.replace(0, 5, "typed before");
    EXPECT_EQ(expected, m_view.Members()) << c.typed;
    // The next round replaces the first five characters again, so the text must be "Hello" once
    // more. The numbers never changed and need no reset.
    m_view.m_text = "Hello";
  }
}

TEST_F(Exchange, ControlIsAttachedOnceAndAnUnchangedTextIsNotSetAgain) {
  EXPECT_EQ(m_view.GetDlgItemWidget(kText), m_view.m_edit.GetSafeWidget());
  Type(kText, "Typed");
  // A caret in the middle reveals a needless set: QLineEdit::setText would move it to the end,
  // position 5, and clear the modified flag.
  Edit(kText)->setCursorPosition(2);
  // The save brings m_text to "Typed", so the load that follows finds member and control equal.
  ASSERT_TRUE(m_view.UpdateData(TRUE));
  ASSERT_TRUE(m_view.UpdateData(FALSE));
  EXPECT_EQ(m_view.GetDlgItemWidget(kText), m_view.m_edit.GetSafeWidget());
  EXPECT_TRUE(m_view.m_edit.GetModify());  // not set again: the user's edit state stays
  EXPECT_EQ(2, Edit(kText)->cursorPosition());
  m_view.m_text = "Other";
  ASSERT_TRUE(m_view.UpdateData(FALSE));
  EXPECT_EQ("Other", Edit(kText)->text().toStdString());
  EXPECT_FALSE(m_view.m_edit.GetModify());
}

}  // namespace

namespace {

// An exchange that fails while loading.
class FailingLoadView : public CFormView {
 public:
  FailingLoadView() : CFormView(kForm) {}
  // Fails on loading and passes on saving, so one view can show both a failed first fill and a
  // working exchange after it.
  void DoDataExchange(CDataExchange* pDX) override {
    pDX->PrepareEditCtrl(kText);
    if (!pDX->m_bSaveAndValidate) pDX->Fail();
  }
};

TEST(FormView, AFirstFillThatFailsIsTracedAndTheViewGoesOn) {
  RegisterForm();
  FailingLoadView view;
  ASSERT_TRUE(view.Create(nullptr, nullptr));
  // Installed after Create(), so the captured text is what OnInitialUpdate() traces.
  CapturingTraceSink trace;
  view.OnInitialUpdate();
  EXPECT_EQ("UpdateData failed during formview initial update.\n", trace.text);
  EXPECT_TRUE(view.UpdateData(TRUE));
}

}  // namespace
