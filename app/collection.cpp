#include "app/collection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "platform/core/diag.h"
#include "platform/ui/collections.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"

namespace {

void RunScript(CDatabase& database, const char* pszScript) {
  for (const CString& strStatement : SplitSqlScript(pszScript))
    database.ExecuteDirect(strStatement);
}

// In one transaction where the driver has them: the file is synced once, not per row.
void FillCollection(const CString& strConnect, BOOL bWithSample) {
  CDatabase database;
  if (!database.Open(nullptr, FALSE, FALSE, "ODBC;" + strConnect, FALSE))
    throw std::runtime_error("the collection driver did not connect");
  const BOOL bTransaction = database.AllowsTransactions() && database.BeginTransaction();
  RunScript(database, kSchemaSql);
  RunScript(database, kCoversSql);
  if (bWithSample) {
    RunScript(database, kSampleSql);
    RunScript(database, kSampleCoversSql);
  }
  if (bTransaction) database.CommitTransaction();
  database.Close();
}

// The handle of one question to the data source, freed however the check ends.
class CatalogStatement {
 public:
  explicit CatalogStatement(HDBC hdbc) {
    if (!SQL_SUCCEEDED(::SQLAllocStmt(hdbc, &m_hstmt))) m_hstmt = SQL_NULL_HSTMT;
  }
  ~CatalogStatement() {
    if (m_hstmt != SQL_NULL_HSTMT) ::SQLFreeStmt(m_hstmt, SQL_DROP);
  }
  CatalogStatement(const CatalogStatement&) = delete;
  CatalogStatement& operator=(const CatalogStatement&) = delete;
  HSTMT Handle() const { return m_hstmt; }

 private:
  HSTMT m_hstmt = SQL_NULL_HSTMT;
};

// Whether a query of the table runs: it waits as every slow call does, and a
// wait stopped by the user or the time limit raises its error; any other failure
// means no such table.
BOOL QueriesTable(CDatabase& database, const char* pszTable) {
  try {
    database.ExecuteDirect(CString("SELECT 1 FROM ") + pszTable + " WHERE 1 = 0");
  } catch (CDBException* e) {
    if (e->m_nCode == DBERR_CANCELLED || e->m_nCode == DBERR_TIMEOUT) throw;
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// A driver that cannot answer the catalog question has, for this check, no such table.
// SQLite3's SQLTables answers no table at all while another program holds the
// file's exclusive lock (SQL_SUCCESS, no row): a table not listed is queried.
BOOL HasTable(CDatabase& database, const char* pszTable) {
  CatalogStatement statement(database.m_hdbc);
  if (statement.Handle() == SQL_NULL_HSTMT) return FALSE;
  auto* name = reinterpret_cast<SQLCHAR*>(const_cast<char*>(pszTable));
  RETCODE nRetCode =
      ::SQLTables(statement.Handle(), nullptr, 0, nullptr, 0, name, SQL_NTS, nullptr, 0);
  if (!database.CheckReturn(nRetCode)) return FALSE;
  nRetCode = ::SQLFetch(statement.Handle());
  if (nRetCode != SQL_NO_DATA_FOUND) return database.CheckReturn(nRetCode);
  return QueriesTable(database, pszTable);
}

BOOL IsCollectionFile(CDatabase& database) {
  return database.m_profile.SqlDialect() == CConnectionProfile::dialectSqlite;
}

// Opened for writing as the driver opens it, so that the answer is the one the
// driver would get (the process's own rights, whoever it runs as); and its
// folder must take a new file, the journal the driver writes beside it at every
// change (a folder that takes none refused the first store). A name that is no
// file here (an in-memory database) takes writes.
BOOL FileTakesWrites(const CString& strPath) {
  QFile file(ToQString(strPath));
  if (!file.exists()) return TRUE;
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return FALSE;
  // A file made there and removed at once, as the driver makes its journal:
  // QFileInfo and access() read the permission bits, which say yes to root.
  const QString folder = QFileInfo(file).absolutePath();
  QTemporaryFile journal(folder + QStringLiteral("/.quillon-probe-XXXXXX"));
  return journal.open();
}

BOOL LoginMayUpdateAlbums(CDatabase& database) {
  try {
    database.ExecuteDirect("UPDATE Album SET AlbumID = AlbumID WHERE 1 = 0");
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    return e->m_nCode != DBERR_READ_ONLY;
  }
  return TRUE;
}

// A trigger's body holds statements of its own, each with its ';': the
// trigger ends at the ';' after its END.
BOOL InsideTriggerBody(CString strStatement) {
  strStatement.TrimLeft();
  strStatement.TrimRight();
  strStatement.MakeUpper();
  if (strStatement.Find("CREATE TRIGGER") != 0) return FALSE;
  const int nLength = strStatement.GetLength();
  return nLength < 3 || strStatement.Mid(nLength - 3) != "END" ||
         (nLength > 3 && (std::isalnum(static_cast<unsigned char>(strStatement[nLength - 4])) ||
                          strStatement[nLength - 4] == '_'));
}

}  // namespace

std::vector<CString> SplitSqlScript(const CString& strScript) {
  std::vector<CString> statements;
  CString strStatement;
  const int n = strScript.GetLength();
  BOOL bQuoted = FALSE;
  for (int i = 0; i < n; ++i) {
    const char ch = strScript[i];
    if (!bQuoted && ch == '-' && i + 1 < n && strScript[i + 1] == '-') {
      while (i < n && strScript[i] != '\n') ++i;
      strStatement += '\n';
      continue;
    }
    if (ch == '\'') bQuoted = !bQuoted;  // a doubled quote closes and opens again
    if (ch == ';' && !bQuoted && !InsideTriggerBody(strStatement)) {
      strStatement.TrimLeft();
      strStatement.TrimRight();
      if (!strStatement.IsEmpty()) statements.push_back(strStatement);
      strStatement.Empty();
      continue;
    }
    strStatement += ch;
  }
  strStatement.TrimLeft();
  strStatement.TrimRight();
  if (!strStatement.IsEmpty()) statements.push_back(strStatement);
  return statements;
}

BOOL CreateCollectionFile(const CString& strPath, BOOL bWithSample, CString& strError) {
  const QFileInfo target(ToQString(strPath));
  if (target.exists()) {
    strError = strPath + " already exists. A new collection needs a file name of its own.";
    return FALSE;
  }
  QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.quillon-new-XXXXXX.db"));
  CString strConnect;
  if (!partial.open() || !MakeCollectionFileConnect(FromQString(partial.fileName()), strConnect)) {
    strError = "Quillon cannot make a file in " + FromQString(target.absolutePath()) + ".";
    return FALSE;
  }
  partial.close();  // an empty file is an empty SQLite database
  try {
    FillCollection(strConnect, bWithSample);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    strError = "Quillon could not make the collection " + strPath + ":\n" + e->m_strMessage;
    return FALSE;
  } catch (const std::exception& e) {
    strError = "Quillon could not make the collection " + strPath + ": " + e.what() + ".";
    return FALSE;
  }
  // A rename never replaces a file that appeared meanwhile.
  if (!QFile::rename(partial.fileName(), target.absoluteFilePath())) {
    strError = "Quillon could not move the new collection to " + strPath + ".";
    return FALSE;
  }
  partial.setAutoRemove(false);
  return TRUE;
}

CString DriverInfoText(HDBC hdbc, UWORD fInfoType) {
  ASSERT(!CDatabase::IsWaitingForDataSource());
  std::vector<char> buffer(256);
  for (;;) {
    SWORD cbValue = 0;
    RETCODE nRetCode =
        ::SQLGetInfo(hdbc, fInfoType, buffer.data(), static_cast<SWORD>(buffer.size()), &cbValue);
    if (!SQL_SUCCEEDED(nRetCode)) return CString();
    const bool bFits = cbValue >= 0 && static_cast<size_t>(cbValue) < buffer.size();
    if (bFits || buffer.size() >= 0x7FFF) {
      buffer.back() = '\0';
      return CString(buffer.data());
    }
    buffer.resize(std::min<size_t>(static_cast<size_t>(cbValue) + 1, 0x7FFF));
  }
}

BOOL HoldsCollectionTables(CDatabase& database) {
  return HasTable(database, "Artist") && HasTable(database, "Album");
}

CString ReadOnlyNote(CDatabase& database) {
  return TranslatedText(
      IsCollectionFile(database)
          ? QT_TRANSLATE_NOOP("Quillon",
                              "Read-only: Quillon may read this collection file but not change it")
          : QT_TRANSLATE_NOOP("Quillon",
                              "Read-only: this login may read the collection but not change it"));
}

CString WhyAlbumsReadOnly(CDatabase& database) {
  BOOL bMayWrite = database.m_bUpdatable;
  if (bMayWrite && IsCollectionFile(database))
    bMayWrite = FileTakesWrites(DriverInfoText(database.m_hdbc, SQL_DATABASE_NAME));
  else if (bMayWrite)
    bMayWrite = LoginMayUpdateAlbums(database);
  return bMayWrite ? CString() : ReadOnlyNote(database);
}

const char* CoverTableSql(CConnectionProfile::Dialect nDialect) {
  switch (nDialect) {
    case CConnectionProfile::dialectSqlite:
      return kCoversSql;
    case CConnectionProfile::dialectPostgresql:
      return kCoversPostgresqlSql;
    case CConnectionProfile::dialectMariaDb:
      return kCoversMariadbSql;
    default:
      return nullptr;
  }
}

BOOL AddCoverTable(CDatabase& database, CString& strError) {
  const char* pszScript = CoverTableSql(database.m_profile.SqlDialect());
  if (pszScript == nullptr) {
    strError = "Quillon knows no cover table for this kind of data source. A table AlbumCover "
               "made as in data/covers.sql, with the data source's own long binary type, will "
               "do.";
    return FALSE;
  }
  // Whole or not at all, where the data source's definitions take part in transactions.
  const BOOL bTransaction = database.AllowsTransactions() && database.BeginTransaction();
  try {
    RunScript(database, pszScript);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    if (bTransaction) database.RollbackTransaction();
    strError = "Quillon could not add the cover table:\n" + e->m_strMessage;
    return FALSE;
  }
  if (bTransaction) database.CommitTransaction();
  return TRUE;
}
