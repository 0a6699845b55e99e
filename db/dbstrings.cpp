// The engine's own messages, one per DBERR_ code.
#include "db/dbinternal.h"
#include "platform/core/stringtable.h"

namespace {

// Holds the wording of the engine's own errors and looks it up by string id. An id is a DBERR_
// code plus DBERR_STRING_BASE, the sum NewDbError passes in, so a row's number must move together
// with its code. The ids run without a gap from 62081 to 62108. The table reaches the shared
// string resources only through LoadEngineString, which registers it before its first lookup.
const StringResource kEngineStrings[] = {
    {62081, "Attempt to connect to datasource failed"},
    {62082, "Recordset supports forward movement only."},
    {62083, "Attempt to open a table failed - there were no columns to retrieve were specified."},
    {62084, "Unexpected column data types were returned from query."},
    {62085, "Attempt to Update or Delete failed."},
    {62086, "Multiple rows were updated."},
    {62087, "Operation failed, no current record."},
    {62088, "No rows were affected by the update or delete operation."},
    {62089, "Recordset is read-only"},
    {62090, "ODBC driver doesn't support the LongBinary data model."},
    {62091, "Attempt to load required component ODBC32.DLL failed."},
    {62092, "ODBC driver does not support dynasets."},
    {62093, "ODBC static cursors required for snapshot support."},
    {62094,
     "ODBC driver incompatible with these database classes (API_CONFORMANCE >= SQL_OAC_LEVEL1 "
     "required)."},
    {62095,
     "ODBC driver incompatible with these database classes (SQL_CONFORMANCE >= SQL_OSC_MINIMUM "
     "required)."},
    {62096, "Attempt to scroll past end or before beginning of data."},
    {62097, "Dynasets not supported by ODBC driver."},
    {62098, "ODBC Level 2 compliant driver required."},
    {62099, "Positioned updates not supported by ODBC driver."},
    {62100, "Requested lock mode is not supported."},
    {62101, "Data truncated."},
    {62102, "Error retrieving record."},
    {62103, "A required ODBC entry point was not found.  Make sure ODBC is installed correctly."},
    {62104, "Update or Delete failed."},
    {62105,
     "Another user changed or deleted this album since it was read. Nothing was written: "
     "your changes are still in the form."},
    {62106, "The operation was cancelled before the data source finished it."},
    {62107, "The data source did not answer within the time limit; the operation was cancelled."},
    {62108,
     "Another operation on this data source has not finished yet. Try again when it has."},
};

}  // namespace

CString LoadEngineString(UINT nID) {
  // The static's initializer runs once, on the first call, even when several threads arrive
  // together; the comma operator drops the call's own result and yields true. The count comes from
  // the array's size, 28 rows here, so an added row is registered without further change.
  static const bool registered =
      (AddStringResources(kEngineStrings, sizeof kEngineStrings / sizeof kEngineStrings[0]), true);
  (void)registered;
  CString text;
  // VERIFY rather than ASSERT, because the lookup fills text and has to run in release builds too.
  VERIFY(LoadStringResource(nID, text));
  return text;
}
