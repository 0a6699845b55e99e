// Reading every album with its artist for Find, in one waiting call.
#include "albums/albfindset.h"

#include <algorithm>
#include <memory>

#include "albums/albfold.h"

namespace {

const char kAllAlbums[] =
    "SELECT Album.AlbumID, Album.AlbumTitle, Album.ArtistID, Artist.FirstName, Artist.LastName "
    "FROM Album, Artist WHERE Album.ArtistID = Artist.ArtistID";

// A statement of its own, freed on every path.
class ScanStatement {
 public:
  explicit ScanStatement(CDatabase& db) {
    const RETCODE nRetCode = ::SQLAllocStmt(db.m_hdbc, &m_hstmt);
    if (!db.CheckReturn(nRetCode)) {
      m_hstmt = SQL_NULL_HSTMT;
      RaiseDbError(nRetCode, &db, SQL_NULL_HSTMT);
    }
  }
  ~ScanStatement() { ::SQLFreeStmt(m_hstmt, SQL_DROP); }
  ScanStatement(const ScanStatement&) = delete;
  ScanStatement& operator=(const ScanStatement&) = delete;
  HSTMT Handle() const { return m_hstmt; }

 private:
  HSTMT m_hstmt = SQL_NULL_HSTMT;
};

// Room for 255 characters of any script in UTF-8, as the engine binds them.
constexpr SQLLEN kTextRoom = 255 * 4 + 1;

struct TextBuffer {
  char ach[kTextRoom] = {};
  SQLLEN cb = 0;
  std::string_view View() const {
    if (cb == SQL_NULL_DATA || cb < 0) return {};
    return std::string_view(ach, static_cast<size_t>(std::min<SQLLEN>(cb, kTextRoom - 1)));
  }
};

CString Text(std::string_view text) { return CString(text.data(), static_cast<int>(text.size())); }

// The bound row and the walk through the result, resumed after each answer
// the window thread must judge (still executing, information, an error).
class AlbumScan {
 public:
  AlbumScan(HSTMT hstmt, const AlbumTest& keep) : m_hstmt(hstmt), m_keep(keep) {}

  RETCODE Bind(int nColumn, TextBuffer& buffer) {
    return ::SQLBindCol(m_hstmt, static_cast<UWORD>(nColumn), SQL_C_CHAR, buffer.ach, kTextRoom,
                        &buffer.cb);
  }
  RETCODE BindAll() {
    RETCODE nRetCode = Bind(1, m_id);
    if (SQL_SUCCEEDED(nRetCode)) nRetCode = Bind(2, m_title);
    if (SQL_SUCCEEDED(nRetCode))
      nRetCode = ::SQLBindCol(m_hstmt, 3, SQL_C_SLONG, &m_nArtistID, 0, &m_cbArtistID);
    if (SQL_SUCCEEDED(nRetCode)) nRetCode = Bind(4, m_first);
    if (SQL_SUCCEEDED(nRetCode)) nRetCode = Bind(5, m_last);
    return nRetCode;
  }

  // On the call thread.
  RETCODE operator()() {
    if (!m_bExecuted) {
      const RETCODE nRetCode = ::SQLExecDirect(
          m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kAllAlbums)), SQL_NTS);
      if (nRetCode != SQL_SUCCESS) {
        m_bExecuted = nRetCode == SQL_SUCCESS_WITH_INFO;
        return nRetCode;
      }
      m_bExecuted = true;
    }
    for (;;) {
      const RETCODE nRetCode = ::SQLFetch(m_hstmt);
      if (nRetCode == SQL_NO_DATA) {
        m_bDone = true;
        return SQL_SUCCESS;
      }
      if (SQL_SUCCEEDED(nRetCode)) Test();
      if (nRetCode != SQL_SUCCESS) return nRetCode;
    }
  }

  bool IsDone() const { return m_bDone; }
  std::vector<FoundAlbumRow>& Found() { return m_found; }

 private:
  void Test() {
    const ScannedAlbum album{m_id.View(), m_title.View(), m_first.View(), m_last.View(),
                             m_cbArtistID == SQL_NULL_DATA ? 0 : static_cast<int>(m_nArtistID)};
    if (!m_keep(album)) return;
    m_found.push_back({Text(album.albumID), Text(album.title), Text(album.firstName),
                       Text(album.lastName), album.nArtistID});
  }

  HSTMT m_hstmt;
  const AlbumTest& m_keep;
  TextBuffer m_id, m_title, m_first, m_last;
  SQLINTEGER m_nArtistID = 0;
  SQLLEN m_cbArtistID = 0;
  bool m_bExecuted = false;
  bool m_bDone = false;
  std::vector<FoundAlbumRow> m_found;
};

}  // namespace

std::vector<FoundAlbumRow> FindAlbumsWhere(CDatabase& db, const AlbumTest& keep) {
  ScanStatement statement(db);
  const HSTMT hstmt = statement.Handle();
  db.ApplyStatementOptions(hstmt);
  auto scan = std::make_unique<AlbumScan>(hstmt, keep);  // its buffers are large
  RETCODE nRetCode = scan->BindAll();
  if (!db.CheckReturn(nRetCode)) RaiseDbError(nRetCode, &db, hstmt);
  // Each answer with information is judged here (its messages read), then the walk goes on.
  do {
    nRetCode = db.CallWaiting(nullptr, hstmt, "finding the albums", *scan);
    if (!db.CheckReturn(nRetCode)) RaiseDbError(nRetCode, &db, hstmt);
  } while (!scan->IsDone());
  return std::move(scan->Found());
}

AlbumTest FindTextTest(std::string_view typedText) {
  auto part = std::make_shared<const FoldedPart>(typedText);
  return [part](const ScannedAlbum& album) { return part->IsIn(album.title); };
}
