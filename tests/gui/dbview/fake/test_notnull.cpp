// Fields whose column cannot hold NULL, on a driver that says so: an empty number and
// a radio group without a choice are refused; an emptied text leaves the field the empty
// text and an indeterminate check box stores 0, without a word to the user.
#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <functional>

#include "platform/core/trace.h"
#include "tests/gui/dbview/fake/fakeform.h"

namespace dbviewtest {
namespace {

using WithoutNull = FakeForm;

// The bound values of every SQLSetPos update so far ("<ignore>" for a column left alone).
std::vector<std::vector<fakeodbc::Value>> Updates() {
  std::vector<std::vector<fakeodbc::Value>> updates;
  for (const fakeodbc::Call& call : fakeodbc::CallsTo("SQLSetPos"))
    if (call.args.size() > 1 && call.args[1] == SQL_UPDATE) updates.push_back(call.values);
  return updates;
}

TEST_F(WithoutNull, AnEmptyNumberOrNoRadioButtonIsRefused) {
  struct Case {
    const char* what;
    int nNextsFirst;  // to the record the case starts on
    std::function<void(const FormApp&)> act;
    const char* prompt;
    int nFocus;
  };
  const Case cases[] = {
      {"empty number", 0, [](const FormApp& f) { f.Type(kPlays, ""); }, "Please enter an integer.",
       kPlays},
      {"no radio button", 2, [](const FormApp&) {}, "Please select a button.", kFormatCd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenForm();
    for (int i = 0; i < c.nNextsFirst; ++i) Form().Trigger(ID_RECORD_NEXT);
    const std::string title = Form().Edit(kTitle)->text().toStdString();
    c.act(Form());
    const size_t nSeen = m_boxes.Seen().size();
    const size_t nFetches = fakeodbc::CountCalls("SQLExtendedFetch");
    Form().Trigger(ID_RECORD_NEXT);
    ASSERT_EQ(nSeen + 1, m_boxes.Seen().size());
    EXPECT_EQ(c.prompt, m_boxes.Seen().back().text);
    uitest::ShowActive(Form().Frame()->GetMainWindow());
    EXPECT_EQ(Form().Control(c.nFocus), QApplication::focusWidget());
    EXPECT_TRUE(Updates().empty());
    EXPECT_EQ(nFetches, fakeodbc::CountCalls("SQLExtendedFetch"));
    EXPECT_EQ(title, Form().Edit(kTitle)->text().toStdString());
  }
}

TEST_F(WithoutNull, AnEmptiedTextAndAnIndeterminateBoxStoreNoNull) {
  OpenForm();
  const DWORD previousOptions = TraceOptions();
  SetTraceOptions(TRACE_OPT_DATABASE);
  CapturingTraceSink trace;
  Form().Type(kTitle, "");
  Form().ClickButton(kSigned);  // unchecked to indeterminate
  Form().Trigger(ID_RECORD_NEXT);
  SetTraceOptions(previousOptions);

  EXPECT_TRUE(m_boxes.Seen().empty());
  EXPECT_NE(std::string::npos, trace.text.find("Warning: dialog data checkbox value indeterminate "
                                               "and database field does not support NULL.\n"));
  // The form left the title the empty text, not NULL, and the box the 0 it held; only
  // the title is written, and as NULL: the engine takes an empty text for NULL.
  EXPECT_TRUE(Form().Set()->m_nullAtUpdate.empty());
  EXPECT_EQ(std::vector<std::string>{"Title"}, Form().Set()->m_dirtyAtUpdate);
  std::vector<fakeodbc::Value> written(DiscColumns().size(), std::string("<ignore>"));
  written[1] = std::nullopt;
  EXPECT_EQ(std::vector<std::vector<fakeodbc::Value>>{written}, Updates());
  EXPECT_EQ("Night Train", Form().Edit(kTitle)->text().toStdString());
  Form().Trigger(ID_RECORD_PREV);
  EXPECT_EQ("", Form().Edit(kTitle)->text().toStdString());
  EXPECT_EQ(Qt::Unchecked, qobject_cast<QCheckBox*>(Form().Button(kSigned))->checkState());
}

}  // namespace
}  // namespace dbviewtest
