// NULL through the form: an emptied control on a nullable field writes NULL and shows
// empty again; a NULL record shows empty edits, lists and combos without a choice, a
// two-state box unchecked, a three-state box indeterminate and no radio button checked.
// And what lists and combos show for texts that match their entries in part or not at all.
#include <QTest>
#include <functional>

#include "platform/core/trace.h"
#include "tests/gui/dbview/sqlfixture.h"

namespace dbviewtest {
namespace {

using Nulls = SqliteForm;

TEST_F(Nulls, AnEmptiedControlOnANullableFieldStoresNullAndShowsEmpty) {
  struct Case {
    const char* field;
    size_t nColumn;
    const char* shownAfter;  // what the control shows of the NULL
    std::function<void(const FormApp&)> empty;
  };
  const Case cases[] = {
      {"Tracks", 1, "", [](const FormApp& f) { f.Type(kTracks, ""); }},
      {"Rating", 2, "", [](const FormApp& f) { f.Type(kRating, ""); }},
      {"Minutes", 4, "", [](const FormApp& f) { f.Type(kMinutes, ""); }},
      {"Label", 5, "", [](const FormApp& f) { f.Type(kLabel, ""); }},
      {"Signed", 10, "2", [](const FormApp& f) { f.ClickButton(kSigned); }},  // indeterminate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    LayTable(kDiscs);
    const std::vector<std::string> before = Table();
    OpenForm();
    c.empty(Form());
    Form().Trigger(ID_RECORD_NEXT);
    EXPECT_EQ(std::vector<std::string>{c.field}, Form().Set()->m_dirtyAtUpdate);
    std::vector<std::string> expected = before;
    expected[0] = WithColumn(before[0], c.nColumn, "~");
    EXPECT_EQ(expected, Table());
    Form().Trigger(ID_RECORD_PREV);
    EXPECT_EQ(WithColumn(before[0], c.nColumn, c.shownAfter), Form().Shown());
  }
}

TEST_F(Nulls, ANullRecordShowsEmptyControlsAndKeepsItsNulls) {
  LayTable(kDiscs);
  OpenForm();
  Form().Trigger(ID_RECORD_NEXT);  // a full record first: every control shows something
  Form().Trigger(ID_RECORD_NEXT);
  EXPECT_EQ("Open Fields|||0||||||0|2|-1", Form().Shown());
  // Loading wrote into the members, so that a save starts from what the form shows.
  const DiscSet* pSet = Form().Set();
  EXPECT_EQ(0, pSet->m_Sealed);
  EXPECT_EQ(2, pSet->m_Signed);
  EXPECT_EQ(-1, pSet->m_Format);
  EXPECT_EQ(-1, Form().Combo(kLabel)->currentIndex());
  EXPECT_EQ(-1, Form().Combo(kCountry)->currentIndex());

  // Leaving it untouched keeps every NULL but the two-state box's, which cannot show one.
  Form().Trigger(ID_RECORD_NEXT);
  EXPECT_EQ(std::vector<std::string>{"Sealed"}, Form().Set()->m_dirtyAtUpdate);
  EXPECT_EQ("Open Fields|~|~|0|~|~|~|~|~|0|~|~", Table()[2]);
}

// The warnings of the list and combo exchanges in the trace.
std::string NoMatchWarnings(const std::string& trace) {
  std::string found;
  for (const char* warning :
       {"Warning: no combobox item selected.\n", "Warning: no listbox item selected.\n"})
    for (size_t at = trace.find(warning); at != std::string::npos; at = trace.find(warning, at + 1))
      found += warning;
  return found;
}

TEST_F(Nulls, ListsAndCombosShowTheEntryTheirMatchFinds) {
  LayTable({kDiscs[0], "2, 'Partial', 1, 1, 1, 1, 'birch', 'Jap', 'Fo', 'b', 0, 0, 0",
            "3, 'Other Case', 1, 1, 1, 1, 'Rowan', 'japan', 'folk', 'a', 0, 0, 0"});
  const DWORD previousOptions = TraceOptions();
  SetTraceOptions(TRACE_OPT_DATABASE);
  CapturingTraceSink trace;
  OpenForm();
  struct Case {
    const char* shown;  // Label (prefix) | Country (exact) | Genre (exact) | Shelf (prefix)
    const char* warnings;
  };
  const Case cases[] = {
      {"Alder|France|Jazz|A1", ""},
      // No exact entry: the list and the combo keep the choice of the record before.
      {"Birch Records|France|Jazz|B1",
       "Warning: no combobox item selected.\nWarning: no listbox item selected.\n"},
      // Case does not matter; a text no entry begins with goes into the combo's edit part.
      {"Rowan|Japan|Folk|A1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(c.shown, Joined(Cells(Form().Shown()), 5, 4));
    EXPECT_EQ(c.warnings, NoMatchWarnings(trace.text));
    trace.text.clear();
    Form().Trigger(ID_RECORD_NEXT);
  }
  SetTraceOptions(previousOptions);
}

}  // namespace
}  // namespace dbviewtest
