// The engine's messages by code, marked for translation as the engine words them.
#include "dbview/dbmessages.h"

#include <QtGlobal>

#include "platform/ui/translate.h"

namespace {

// Pairs an engine code with the exact English text the engine raises under it. UserMessageOf needs
// both halves to match before it translates, so the code alone never selects an entry.
struct EngineMessage {
  // Compared with the exception's m_nCode. The search is linear, so entries need neither sorted
  // nor consecutive codes, and one code could have two entries with different wordings.
  RETCODE nCode;
  // Serves as both the comparison text and the key handed to TranslatedText. It points at a string
  // literal, which lives as long as the program, so nothing here owns or frees it.
  const char* pszEnglish;
};

// QT_TRANSLATE_NOOP only marks a literal for Qt's extraction tool and yields it unchanged, so the
// table stays English and the translation is looked up on each call. Each text must equal the
// engine's character for character, including the final full stop, which 1001 and 1009 lack, and
// the two spaces inside 1023. A mismatch raises no error: that message just stays in English.
// Literals split over several lines are joined by the compiler into one text before the
// comparison.
const EngineMessage kEngineMessages[] = {
    {1001, QT_TRANSLATE_NOOP("Quillon", "Attempt to connect to datasource failed")},
    {1002, QT_TRANSLATE_NOOP("Quillon", "Recordset supports forward movement only.")},
    {1003,
     QT_TRANSLATE_NOOP(
         "Quillon",
         "Attempt to open a table failed - there were no columns to retrieve were specified.")},
    {1004, QT_TRANSLATE_NOOP("Quillon", "Unexpected column data types were returned from query.")},
    {1005, QT_TRANSLATE_NOOP("Quillon", "Attempt to Update or Delete failed.")},
    {1006, QT_TRANSLATE_NOOP("Quillon", "Multiple rows were updated.")},
    {1007, QT_TRANSLATE_NOOP("Quillon", "Operation failed, no current record.")},
    {1008,
     QT_TRANSLATE_NOOP("Quillon", "No rows were affected by the update or delete operation.")},
    {1009, QT_TRANSLATE_NOOP("Quillon", "Recordset is read-only")},
    {1010, QT_TRANSLATE_NOOP("Quillon", "ODBC driver doesn't support the LongBinary data model.")},
    {1011, QT_TRANSLATE_NOOP("Quillon", "Attempt to load required component ODBC32.DLL failed.")},
    {1012, QT_TRANSLATE_NOOP("Quillon", "ODBC driver does not support dynasets.")},
    {1013, QT_TRANSLATE_NOOP("Quillon", "ODBC static cursors required for snapshot support.")},
    {1014,
     QT_TRANSLATE_NOOP(
         "Quillon",
         "ODBC driver incompatible with these database classes (API_CONFORMANCE >= SQL_OAC_LEVEL1 "
         "required).")},
    {1015,
     QT_TRANSLATE_NOOP(
         "Quillon",
         "ODBC driver incompatible with these database classes (SQL_CONFORMANCE >= SQL_OSC_MINIMUM "
         "required).")},
    {1016, QT_TRANSLATE_NOOP("Quillon", "Attempt to scroll past end or before beginning of data.")},
    {1017, QT_TRANSLATE_NOOP("Quillon", "Dynasets not supported by ODBC driver.")},
    {1018, QT_TRANSLATE_NOOP("Quillon", "ODBC Level 2 compliant driver required.")},
    {1019, QT_TRANSLATE_NOOP("Quillon", "Positioned updates not supported by ODBC driver.")},
    {1020, QT_TRANSLATE_NOOP("Quillon", "Requested lock mode is not supported.")},
    {1021, QT_TRANSLATE_NOOP("Quillon", "Data truncated.")},
    {1022, QT_TRANSLATE_NOOP("Quillon", "Error retrieving record.")},
    {1023,
     QT_TRANSLATE_NOOP(
         "Quillon",
         "A required ODBC entry point was not found.  Make sure ODBC is installed correctly.")},
    {1024, QT_TRANSLATE_NOOP("Quillon", "Update or Delete failed.")},
    {1025, QT_TRANSLATE_NOOP(
               "Quillon",
               "Another user changed or deleted this album since it was read. Nothing was written: "
               "your changes are still in the form.")},
    {1026, QT_TRANSLATE_NOOP("Quillon",
                             "The operation was cancelled before the data source finished it.")},
    {1027,
     QT_TRANSLATE_NOOP(
         "Quillon",
         "The data source did not answer within the time limit; the operation was cancelled.")},
    {1028, QT_TRANSLATE_NOOP("Quillon",
                             "Another operation on this data source has not finished yet. Try "
                             "again when it has.")},
};

}  // namespace

// Only a message that is still the engine's own text is translated: anything a
// driver added, or a wording changed since, is shown as it stands.
CString UserMessageOf(const CDBException& e) {
  // With code 1021 and the text "Data truncated." the entry matches and its translation is
  // returned. With 1021 and a longer text the code matches but the comparison fails, so the loop
  // runs on to the end.
  for (const EngineMessage& message : kEngineMessages)
    if (message.nCode == e.m_nCode && e.m_strMessage == message.pszEnglish)
      return TranslatedText(message.pszEnglish);
  // Reached for a code outside the table as well as for a known code with other text. The message
  // is returned unchanged, even when it is empty.
  return e.m_strMessage;
}
