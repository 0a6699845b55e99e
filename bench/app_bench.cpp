// How long the program takes to come up, offscreen: from start (the
// application's InitInstance, with the data-source chooser answered at once)
// to the first album shown, on the sample collection and on ones with 100,000
// and 1,000,000 artists; the artist list's refill (FillArtistList) on those 100,000, and the
// list's own part of it (the names already read); and, beside it, the same list
// filled entry by entry for a quarter of them. Not a test: it prints figures and
// exits 0 unless something fails.
#include <stdlib.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "albums/albview.h"
#include "albums/artistset.h"
#include "app/albumapp.h"
#include "app/mainfrm.h"
#include "bench/scratch.h"
#include "db/database.h"
#include "platform/ui/qthost.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int kArtists = 100000;
const int kHugeArtists = 1000000;
const int kHugeRepeats = 3;
const int kOneByOne = kArtists / 4;
const int kRepeats = 5;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

using bench::ScratchFolder;
using bench::SqliteDriverPath;

// Two data sources of the bench's own; the user's files are never read.
void UsePrivateOdbcFiles(const fs::path& folder) {
  std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver = " << SqliteDriverPath() << "\n";
  std::ofstream(folder / "odbc.ini")
      << "[Bench Sample]\nDriver = SQLite3\nDatabase = " << (folder / "sample.db").string()
      << "\n\n[Bench Large]\nDriver = SQLite3\nDatabase = " << (folder / "large.db").string()
      << "\n\n[Bench Huge]\nDriver = SQLite3\nDatabase = " << (folder / "huge.db").string()
      << "\n";
  setenv("ODBCSYSINI", folder.c_str(), 1);
  setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

using bench::Statements;

// nArtists artists of the bench's own, or 0 for the sample's.
void MakeDatabase(const fs::path& file, int nArtists) {
  const bool bLarge = nArtists != 0;
  CDatabase db;
  std::string connect = "ODBC;DRIVER={SQLite3};Database=" + file.string();
  if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
    throw std::runtime_error("cannot open " + file.string());
  const fs::path data = fs::path(QUILLON_SOURCE_DIR) / "data";
  std::vector<std::string> statements = Statements(data / "schema.sql");
  for (const std::string& s : Statements(data / "sample.sql")) {
    // The large collection has artists of its own; it keeps the sample's albums.
    if (!bLarge || s.rfind("INSERT INTO Artist", 0) != 0) statements.push_back(s);
  }
  if (bLarge) {
    // Names in no particular order, so that the list's sort has work to do.
    statements.push_back(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(nArtists) +
        ") INSERT INTO Artist (ArtistID, FirstName, LastName, Note) "
        "SELECT i, 'First' || ((i * 7919) % 100003), 'Last' || ((i * 48271) % 99991), NULL "
        "FROM n");
  }
  for (const std::string& s : statements) db.ExecuteDirect(s.c_str());
}

// The artists of a database made above, as the list should show them all.
int ArtistCount(const fs::path& file) {
  CDatabase db;
  std::string connect = "ODBC;DRIVER={SQLite3};Database=" + file.string();
  if (!db.Open(nullptr, FALSE, FALSE, connect.c_str(), TRUE))
    throw std::runtime_error("cannot open " + file.string());
  CArtistSet artists(&db);
  if (!artists.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly))
    throw std::runtime_error("cannot read the artists of " + file.string());
  int nArtists = 0;
  for (; !artists.AtEOF(); artists.MoveToNext()) ++nArtists;
  return nArtists;
}

// Answers the data-source chooser as soon as it shows.
class ChooserAnswer {
 public:
  explicit ChooserAnswer(QString dsn) : m_dsn(std::move(dsn)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(0);
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* list = modal ? modal->findChild<QTreeWidget*>("dataSources") : nullptr;
    if (list == nullptr) return;
    m_timer.stop();
    const auto found = list->findItems(m_dsn, Qt::MatchExactly, 0);
    QDialogButtonBox* buttons = modal->findChild<QDialogButtonBox*>();
    if (found.isEmpty()) {
      buttons->button(QDialogButtonBox::Cancel)->click();  // and the run reports no albums
      return;
    }
    list->setCurrentItem(found.first());
    buttons->button(QDialogButtonBox::Ok)->click();
  }

  QString m_dsn;
  QTimer m_timer;
};

CTaviAlbView* AlbumView(CWinApp& app) {
  auto* pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  auto* pView = pFrame ? dynamic_cast<CTaviAlbView*>(pFrame->GetActiveView()) : nullptr;
  if (pView == nullptr || pView->m_pAlbumSet == nullptr || !pView->m_pAlbumSet->IsOpen())
    throw std::runtime_error("the program did not come up with its albums");
  return pView;
}

struct Figures {
  std::vector<double> samples;
  void Add(double ms) { samples.push_back(ms); }
  double Median() {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
  }
};

// Start to the first album shown: the window is up and painted with the form filled.
double TimeStart(CAlbumApp& app, const char* pszDsn, int nExpectedArtists) {
  ChooserAnswer answer(pszDsn);
  const Clock::time_point start = Clock::now();
  app.InitInstance();
  QApplication::processEvents();
  const double ms = Milliseconds(Clock::now() - start);
  CTaviAlbView* pView = AlbumView(app);
  if (pView->m_artistCombo.GetCount() != nExpectedArtists || pView->m_pAlbumSet->AtEOF())
    throw std::runtime_error("the form is not what the data source holds");
  return ms;
}

void EndRun(CAlbumApp& app) {
  app.OnAppExit();
  app.ExitInstance();
}

// The list's own part of a refill: emptied, filled with the names already read
// (in ArtistID order, as the start reads them) and the form's artist selected.
double TimeListAlone(CTaviAlbView* pView) {
  CArtistSet artists(pView->m_pAlbumSet->m_pDatabase);
  artists.m_strOrderBy = "ArtistID";
  if (!artists.Open(CRecordset::forwardOnly, nullptr, CRecordset::optReadOnly))
    throw std::runtime_error("cannot open the artists");
  ListEntries entries;
  for (; !artists.AtEOF(); artists.MoveToNext())
    entries.Add({artists.m_FirstName, " ", artists.m_LastName},
                static_cast<DWORD_PTR>(artists.m_ArtistID));
  CComboBox& combo = pView->m_artistCombo;
  const DWORD_PTR shown = static_cast<DWORD_PTR>(pView->m_pAlbumSet->m_ArtistIDParam);
  const Clock::time_point start = Clock::now();
  combo.ResetContent();
  combo.AddStrings(entries);
  combo.SetCurSel(combo.FindItemData(shown));
  const double ms = Milliseconds(Clock::now() - start);
  if (combo.GetCount() != kArtists || combo.GetCurSel() < 0)
    throw std::runtime_error("the list alone lost artists");
  return ms;
}

// The sorted list filled the way that does not scale: each entry at its place.
double TimeOneByOne(CTaviAlbView* pView) {
  CArtistSet artists(pView->m_pAlbumSet->m_pDatabase);
  if (!artists.Open(CRecordset::snapshot, nullptr, CRecordset::optNone))
    throw std::runtime_error("cannot open the artists");
  std::vector<std::pair<CString, LONG>> rows;
  for (; !artists.AtEOF() && static_cast<int>(rows.size()) < kOneByOne; artists.MoveToNext())
    rows.emplace_back(artists.m_FirstName + " " + artists.m_LastName, artists.m_ArtistID);
  CComboBox& combo = pView->m_artistCombo;
  const Clock::time_point start = Clock::now();
  combo.ResetContent();
  for (const auto& [text, id] : rows) combo.SetItemData(combo.AddString(text), id);
  return Milliseconds(Clock::now() - start);
}

void Run(CAlbumApp& app, int nSampleArtists) {
  Figures sample, large, refill, listAlone, oneByOne, huge;
  for (int i = 0; i < kRepeats; ++i) {
    sample.Add(TimeStart(app, "Bench Sample", nSampleArtists));
    EndRun(app);
  }
  for (int i = 0; i < kRepeats; ++i) {
    large.Add(TimeStart(app, "Bench Large", kArtists));
    CTaviAlbView* pView = AlbumView(app);
    const Clock::time_point start = Clock::now();
    pView->FillArtistList();
    refill.Add(Milliseconds(Clock::now() - start));
    if (pView->m_artistCombo.GetCount() != kArtists)
      throw std::runtime_error("refill lost artists");
    listAlone.Add(TimeListAlone(pView));
    if (i == 0) oneByOne.Add(TimeOneByOne(pView));
    EndRun(app);
  }
  for (int i = 0; i < kHugeRepeats; ++i) {
    huge.Add(TimeStart(app, "Bench Huge", kHugeArtists));
    EndRun(app);
  }
  std::printf("Quillon start-up, offscreen, SQLite (median of %d runs)\n", kRepeats);
  std::printf("  start to first album shown, sample collection (%d artists): %8.1f ms\n",
              nSampleArtists, sample.Median());
  std::printf("  start to first album shown, %d artists:                 %8.1f ms\n", kArtists,
              large.Median());
  std::printf("  FillArtistList, %d artists:                             %8.1f ms\n", kArtists,
              refill.Median());
  std::printf("  of which the list's own part (emptied, filled, selected):   %8.1f ms\n",
              listAlone.Median());
  std::printf("  for comparison, %d artists added one by one (sorted):     %8.1f ms\n", kOneByOne,
              oneByOne.Median());
  std::printf("  start to first album shown, %d artists (median of %d):  %8.1f ms\n",
              kHugeArtists, kHugeRepeats, huge.Median());
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  try {
    ScratchFolder folder("quillon-app-bench");
    UsePrivateOdbcFiles(folder.path());
    MakeDatabase(folder.path() / "sample.db", 0);
    MakeDatabase(folder.path() / "large.db", kArtists);
    MakeDatabase(folder.path() / "huge.db", kHugeArtists);
    CAlbumApp app;
    QApplication application(argc, argv);
    QtHostServices host;
    ScopedHost installed(host);
    Run(app, ArtistCount(folder.path() / "sample.db"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon_app_bench: %s\n", e.what());
    return 1;
  } catch (CException* e) {
    ExceptionOwner owner(e);
    auto* db = dynamic_cast<CDBException*>(e);
    std::fprintf(stderr, "quillon_app_bench: %s\n", db ? db->m_strMessage.GetString() : "failed");
    return 1;
  }
  return 0;
}
