// quillon_connect [data source]: connects to a data source ("Book CDs" unless
// named) and prints which database and which database product it reaches.
#include <cstdio>

#include "db/database.h"

namespace {

// The driver's answer to a text question, empty when it gives none.
CString InfoText(CDatabase& db, UWORD fInfoType) {
  char szValue[256] = {};
  RETCODE nRetCode = ::SQLGetInfo(db.m_hdbc, fInfoType, szValue, sizeof szValue, nullptr);
  return db.CheckReturn(nRetCode) ? CString(szValue) : CString();
}

}  // namespace

int main(int argc, char** argv) {
  const char* pszSource = argc > 1 ? argv[1] : "Book CDs";
  CDatabase db;
  try {
    if (!db.Open(pszSource, FALSE, FALSE, "ODBC;", TRUE)) {
      std::fprintf(stderr, "Not connected to \"%s\".\n", pszSource);
      return 1;
    }
    std::printf("Connected to: %s using: %s\n", db.QueryDatabaseName().GetString(),
                InfoText(db, SQL_DBMS_NAME).GetString());
  } catch (CException* e) {
    ExceptionOwner owner(e);
    auto* pDbError = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "Cannot connect to \"%s\": %s\n", pszSource,
                 pDbError ? pDbError->m_strMessage.GetString() : "out of memory");
    return 1;
  }
  return 0;
}
