// The test form on the scriptable stand-in: the Disc columns as a driver describes
// them, some of them unable to hold NULL, and rows the test gives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/fakeodbc/fakeodbc.h"
#include "tests/gui/dbview/form.h"

namespace dbviewtest {

// Title, Plays, Signed and Format cannot hold NULL.
inline std::vector<fakeodbc::Column> DiscColumns() {
  return {{"DiscID", SQL_INTEGER, 10, 0, SQL_NO_NULLS},
          {"Title", SQL_VARCHAR, 12, 0, SQL_NO_NULLS},
          {"Tracks", SQL_SMALLINT, 5},
          {"Rating", SQL_TINYINT, 3},
          {"Plays", SQL_INTEGER, 10, 0, SQL_NO_NULLS},
          {"Minutes", SQL_INTEGER, 10},
          {"Label", SQL_VARCHAR, 20},
          {"Country", SQL_VARCHAR, 20},
          {"Genre", SQL_VARCHAR, 20},
          {"Shelf", SQL_VARCHAR, 4},
          {"Sealed", SQL_SMALLINT, 5},
          {"Signed", SQL_SMALLINT, 5, 0, SQL_NO_NULLS},
          {"Format", SQL_SMALLINT, 5, 0, SQL_NO_NULLS}};
}

// Rows in the column order above (ratings below 128: the engine reads a BYTE as a
// signed tiny integer, which a strict driver refuses above 127); the third holds NULL where the
// driver lets it (and in Format, where it says it would not).
inline std::vector<std::vector<fakeodbc::Value>> DiscRows() {
  using V = fakeodbc::Value;
  const V null = std::nullopt;
  return {
      {"1", "Quiet Harbor", "12", "100", "10", "46", "Alder", "France", "Jazz", "A1", "1", "0",
       "0"},
      {"2", "Night Train", "9", "90", "3", "42", "Birch Records", "Japan", "Blues", "A2", "0", "1",
       "1"},
      {"3", "Open Fields", null, null, "0", null, null, null, null, null, null, "0", null},
  };
}

class FakeForm : public ::testing::Test {
 protected:
  FakeForm() { fakeodbc::Reset(); }

  // Opens the form on a fresh driver, closing any form opened before; script says what
  // else the driver answers.
  void OpenForm(const std::function<void()>& script = nullptr) {
    m_pForm.reset();  // one application at a time, its handles freed before the driver goes
    fakeodbc::Reset();
    fakeodbc::QueueResult(DiscColumns(), DiscRows());
    if (script) script();
    FormSetup& setup = NextForm();
    setup = FormSetup();
    setup.connect = "ODBC;DSN=Fake;";
    m_pForm = std::make_unique<FormApp>();
    ASSERT_TRUE(m_pForm->Open());
  }
  const FormApp& Form() const { return *m_pForm; }

  // Answers every message box (OK) and keeps what it said; none is expected unless a
  // test says so.
  BoxCatcher m_boxes;
  std::unique_ptr<FormApp> m_pForm;
};

}  // namespace dbviewtest
