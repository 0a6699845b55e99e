// The record commands on the SQLite form: their enabling wherever the set stands, the
// landings at both ends, and what a move writes of the record it leaves.
#include <QTest>
#include <functional>

#include "tests/gui/dbview/sqlfixture.h"

namespace dbviewtest {
namespace {

using Navigation = SqliteForm;

// Moves: F, P, N, L through the menu (nothing happens while one is disabled); p is the
// Previous handler reached directly, as a key pressed before the menu caught up would.
void RunMoves(const FormApp& form, const std::string& moves) {
  for (char move : moves) {
    switch (move) {
      case 'F':
        form.Trigger(ID_RECORD_FIRST);
        break;
      case 'P':
        form.Trigger(ID_RECORD_PREV);
        break;
      case 'N':
        form.Trigger(ID_RECORD_NEXT);
        break;
      case 'L':
        form.Trigger(ID_RECORD_LAST);
        break;
      case 'p':
        EXPECT_TRUE(form.View()->OnMoveCommand(ID_RECORD_PREV));
        break;
      default:
        FAIL() << "unknown move " << move;
    }
  }
}

TEST_F(Navigation, CommandsFollowWhereTheSetStands) {
  const std::vector<std::string> kOneDisc = {kDiscs[0]};
  const std::string kFirst = "Quiet Harbor|12|200|10|46|Alder|France|Jazz|A1|1|0|0";
  const std::string kSecond = "Night Train|9|180|3|42|Birch Records|Japan|Blues|A2|0|1|1";
  const std::string kThird = "Open Fields|||0||||||0|2|-1";
  const std::string kLast = "Last Light|7|5|1|38|Cedar|UK|Folk|B1|1|1|2";
  const std::string kEmpty = "|||||||||0|2|-1";  // no record: every field NULL
  struct Case {
    const char* what;
    const std::vector<std::string>* rows;
    bool bForwardOnly;
    const char* moves;
    const char* enabled;  // FPNL, '-' for disabled
    const std::string* shown;
  };
  const std::vector<std::string> kNone;
  const Case cases[] = {
      {"no rows", &kNone, false, "", "----", &kEmpty},
      {"first row", &kDiscs, false, "", "--NL", &kFirst},
      {"middle", &kDiscs, false, "N", "FPNL", &kSecond},
      {"last row, end not yet seen", &kDiscs, false, "NNN", "FPNL", &kLast},
      {"Next past the end lands on the last row", &kDiscs, false, "NNNN", "FP--", &kLast},
      {"Previous after landing there", &kDiscs, false, "NNNNP", "FPNL", &kThird},
      {"Last once the end is seen", &kDiscs, false, "NNNNFL", "FP--", &kLast},
      // Before the end was ever reached the last row has no number: Next stays on.
      {"Last before the end was seen", &kDiscs, false, "L", "FPNL", &kLast},
      {"Next at the end after such a Last", &kDiscs, false, "LN", "FPNL", &kLast},
      {"Previous from the last", &kDiscs, false, "LPP", "FPNL", &kSecond},
      {"First from the last", &kDiscs, false, "LF", "--NL", &kFirst},
      {"Previous past the beginning lands on the first row", &kDiscs, false, "NPp", "--NL",
       &kFirst},
      {"one row, its end seen", &kOneDisc, false, "N", "----", &kFirst},
      {"forward-only", &kDiscs, true, "N", "--N-", &kSecond},
      {"forward-only: First, Previous, Last do nothing", &kDiscs, true, "NFPL", "--N-", &kSecond},
      {"forward-only past the end shows empty fields", &kDiscs, true, "NNNN", "----", &kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayTable(*c.rows);
    OpenForm(c.bForwardOnly ? Opening::ForwardOnly : Opening::ByView);
    RunMoves(Form(), c.moves);
    EXPECT_EQ(c.enabled, Form().Enabled());
    EXPECT_EQ(*c.shown, Form().Shown());
    // A scrollable set with rows always ends a move on one.
    if (!c.bForwardOnly && !c.rows->empty()) {
      EXPECT_FALSE(Form().Set()->AtBOF());
      EXPECT_FALSE(Form().Set()->AtEOF());
    }
  }
}

TEST_F(Navigation, NextWritesOnlyTheFieldThatChanged) {
  struct Case {
    const char* field;  // as the set names it; nullptr: nothing changed
    size_t nColumn;     // in the table's read-back
    const char* stored;
    std::function<void(const FormApp&)> change;
  };
  const Case cases[] = {
      {nullptr, 0, "Quiet Harbor", [](const FormApp&) {}},
      {"Title", 0, "Calm Waters", [](const FormApp& t) { t.Type(kTitle, "Calm Waters"); }},
      {"Tracks", 1, "11", [](const FormApp& t) { t.Type(kTracks, "11"); }},
      {"Rating", 2, "255", [](const FormApp& t) { t.Type(kRating, "255"); }},
      {"Plays", 3, "-5", [](const FormApp& t) { t.Type(kPlays, " -5 "); }},
      {"Minutes", 4, "50", [](const FormApp& t) { t.Type(kMinutes, "50"); }},
      {"Label", 5, "Cedar", [](const FormApp& t) { t.Type(kLabel, "Cedar"); }},
      {"Country", 6, "Japan",
       [](const FormApp& t) { QTest::keyClick(t.Combo(kCountry), Qt::Key_Down); }},
      {"Genre", 7, "Folk", [](const FormApp& t) { t.ClickEntry(kGenre, "Folk"); }},
      {"Shelf", 8, "B2", [](const FormApp& t) { t.ClickEntry(kShelf, "B2"); }},
      {"Sealed", 9, "0", [](const FormApp& t) { t.ClickButton(kSealed); }},
      {"Signed", 10, "1",  // unchecked, indeterminate, checked
       [](const FormApp& t) {
         t.ClickButton(kSigned);
         t.ClickButton(kSigned);
       }},
      {"Format", 11, "2", [](const FormApp& t) { t.ClickButton(kFormatTape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field ? c.field : "nothing");
    LayTable(kDiscs);
    const std::vector<std::string> before = Table();
    OpenForm();
    c.change(Form());
    Form().Trigger(ID_RECORD_NEXT);
    DiscSet* pSet = Form().Set();
    EXPECT_EQ(1, pSet->m_nUpdates);
    EXPECT_EQ(c.field ? std::vector<std::string>{c.field} : std::vector<std::string>(),
              pSet->m_dirtyAtUpdate);
    std::vector<std::string> expected = before;
    expected[0] = WithColumn(before[0], c.nColumn, c.stored);
    EXPECT_EQ(expected, Table());
    EXPECT_EQ("Night Train", Edit(kTitle)->text().toStdString());
    // Back on it, the form shows what was written.
    Form().Trigger(ID_RECORD_PREV);
    EXPECT_EQ(expected[0], Form().Shown());
  }
}

TEST_F(Navigation, ASetThatCannotBeUpdatedDropsTheFormsChanges) {
  LayTable(kDiscs);
  const std::vector<std::string> before = Table();
  OpenForm(Opening::ReadOnly);
  Form().Type(kTracks, "not a number");  // never validated: nothing is saved
  Form().Type(kTitle, "Calm Waters");
  Form().Trigger(ID_RECORD_NEXT);
  EXPECT_TRUE(m_boxes.Seen().empty());
  EXPECT_EQ(0, Form().Set()->m_nUpdates);
  EXPECT_EQ(before, Table());
  Form().Trigger(ID_RECORD_PREV);
  EXPECT_EQ(before[0], Form().Shown());
}

}  // namespace
}  // namespace dbviewtest
