// File, Import CSV..., Import Music Folder... and Export CSV...: the document's
// commands that bring artists and albums into the collection and take them out.
#include <QFileInfo>
#include <string>

#include "albums/csvcollection.h"
#include "albums/folderscan.h"
#include "albums/importwrite.h"
#include "app/brantordoc.h"
#include "app/importcmd.h"
#include "app/resource.h"
#include "platform/ui/coverframe.h"
#include "platform/ui/importdlg.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/winapp.h"

namespace {

constexpr const char* kCsvFilter = "CSV files (*.csv);;All files (*)";
// How often the progress of a folder being read is shown.
constexpr int kProgressMilliseconds = 50;

CString Count(int n, const char* pszOne, const char* pszMany) {
  CString text;
  text.Format("%d %s", n, n == 1 ? pszOne : pszMany);
  return text;
}

CString Artists(int n) { return Count(n, "artist", "artists"); }
CString Albums(int n) { return Count(n, "album", "albums"); }

// What is there already, album by album, then the plan's own notes.
std::vector<std::string> PreviewDetails(const ImportPlan& plan, const ImportPreview& preview) {
  std::vector<std::string> details;
  for (size_t n = 0; n < plan.albums.size(); ++n) {
    if (!preview.albumThere[n]) continue;
    const ImportAlbum& album = plan.albums[n];
    std::string line = "In the collection already: ";
    line += album.albumID.empty() ? "album" : "album " + album.albumID;
    if (album.title) line += " \"" + *album.title + "\"";
    details.push_back(line);
  }
  details.insert(details.end(), plan.notes.begin(), plan.notes.end());
  return details;
}

// A cover from a music file's tags, checked as any picture for a cover is.
bool ReadCover(const ImportAlbum& album, CCoverPicture& picture, std::string& why) {
  std::string bytes;
  if (!ReadFrontCover(album.coverSource, bytes)) {
    why = "its picture could not be read again";
    return false;
  }
  CoverImageInfo info;
  CString strError;
  if (!CheckCoverImage(bytes, info, strError)) {
    why = strError.GetString();
    return false;
  }
  picture.bytes = std::move(bytes);
  picture.strMediaType = info.strMediaType;
  picture.nWidth = info.nWidth;
  picture.nHeight = info.nHeight;
  picture.strHash = info.strHash;
  return true;
}

int AlbumsWithCovers(const ImportPlan& plan, const ImportPreview& preview) {
  int n = 0;
  for (size_t k = 0; k < plan.albums.size(); ++k)
    if (!preview.albumThere[k] && !plan.albums[k].coverSource.empty()) ++n;
  return n;
}

CString ResultText(const ImportResult& result) {
  CString strStored = Albums(result.nAlbumsStored) + " and " + Artists(result.nArtistsStored);
  if (result.nCoversStored > 0)
    strStored = Albums(result.nAlbumsStored) + " (" + Count(result.nCoversStored, "with its cover", "of them with their covers") + ") and " + Artists(result.nArtistsStored);
  if (!result.failure.empty())
    return "The data source refused a write:\n" + CString(result.failure.c_str()) + "\n" +
           strStored + " were stored before it; the albums of the step it met were not, and "
           "every album is either whole in the collection or not there at all.";
  if (result.bStopped)
    return "Stopped: " + strStored + " were stored; nothing after them was written.";
  return strStored + " were stored.";
}

// The form shows the collection as it is now: the artist list read again and
// the album set with the albums added.
void ShowCollectionAgain(CBrantorDoc& doc) {
  CTaviAlbView* pView = doc.GetAlbumView();
  if (pView == nullptr) return;
  try {
    if (doc.m_albumSet.IsOpen()) doc.m_albumSet.Requery();
    pView->FillArtistList();
    if (doc.m_albumSet.IsOpen()) pView->UpdateData(FALSE);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(e->m_strMessage, MSG_OK);
  }
}

}  // namespace

BOOL RunImport(CBrantorDoc& doc, const ImportPlan& plan, const CString& strSource,
               const CString& strRead) {
  CDatabase& database = doc.m_database;
  CCollectionImport import(database);
  ImportPreview preview;
  ImportReport report;
  report.strTitle = "Import " + strSource;
  report.strDetailsHeading = "Left alone or left out:";
  try {
    preview = import.Preview(plan);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(e->m_strMessage, MSG_OK);
    return FALSE;
  }
  report.details = PreviewDetails(plan, preview);
  const CString strThere = "In the collection already, and left alone: " +
                           Artists(preview.nArtistsThere) + ", " + Albums(preview.nAlbumsThere) +
                           ".";
  const CString strIntro = strRead.IsEmpty() ? CString() : strRead + "\n";
  if (preview.nAlbumsNew == 0 && preview.nArtistsNew == 0) {
    report.strText = strIntro + strSource + " brings nothing the collection does not hold.\n" + strThere;
    ShowImportSummary(report);
    return TRUE;
  }
  report.strText = strIntro + "To add: " + Artists(preview.nArtistsNew) + ", " + Albums(preview.nAlbumsNew) +
                   ".\n" + strThere;
  const int nCovers = AlbumsWithCovers(plan, preview);
  if (nCovers > 0 && !HasCoverTable(database))
    report.strText += "\n" + Count(nCovers, "album brings its cover", "albums bring their covers") +
                      ", which this collection has no table for: they are left out (File, Add "
                      "Cover Table adds it).";
  if (!ConfirmImport(report, "&Add to the Collection")) return FALSE;

  import.SetCoverReader(ReadCover);
  ImportProgress progress("Adding to the collection");
  const ImportResult result = import.Write(plan, preview, [&](int nDone, int nTotal) {
    CString text;
    text.Format("Stored %d of %d", nDone, nTotal);
    return progress.Step(nDone, nTotal, text) != FALSE;
  });
  ShowCollectionAgain(doc);
  ImportReport summary;
  summary.strTitle = report.strTitle;
  summary.strText = ResultText(result);
  summary.details = plan.notes;
  summary.details.insert(summary.details.end(), result.notes.begin(), result.notes.end());
  summary.strDetailsHeading = "Left out or changed on the way in:";
  ShowImportSummary(summary);
  return result.failure.empty() && !result.bStopped;
}

void CBrantorDoc::OnImportCsv() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView != nullptr && !pView->StorePending()) return;  // what is typed is stored first
  const CString strPath = AskFileToOpen("Import CSV", kCsvFilter);
  if (strPath.IsEmpty()) return;
  std::string text;
  CString strError;
  if (!ReadWholeFile(strPath, text, strError)) {
    AppMessageBox(strError, MSG_OK);
    return;
  }
  std::string strReason;
  const ImportPlan plan = PlanFromCsv(text, strReason);
  if (!strReason.empty()) {
    AppMessageBox(strPath + ":\n" + CString(strReason.c_str()) + "\nNothing was imported.", MSG_OK);
    return;
  }
  RunImport(*this, plan, strPath);
}

void CBrantorDoc::OnImportFolder() {
  const CString strFolder = AskFolder("Import Music Folder");
  if (!strFolder.IsEmpty()) ImportFolder(strFolder);
}

BOOL CBrantorDoc::ImportFolder(const CString& strFolder) {
  CTaviAlbView* pView = GetAlbumView();
  if (pView != nullptr && !pView->StorePending()) return FALSE;  // what is typed is stored first
  if (!m_database.IsOpen() || !m_database.m_bUpdatable) {
    AppMessageBox("Nothing can be imported: there is no collection open that this login may "
                  "change.",
                  MSG_OK);
    return FALSE;
  }
  if (!QFileInfo(ToQString(strFolder)).isDir()) {
    AppMessageBox("There is no folder " + strFolder + ". Nothing was imported.", MSG_OK);
    return FALSE;
  }
  CFolderScan scan;
  scan.Start(FromQString(QFileInfo(ToQString(strFolder)).absoluteFilePath()).GetString());
  {
    ImportProgress progress("Reading Music Files");
    while (!scan.IsDone()) {
      CString text;
      text.Format("Read %d of %d files found\n", scan.FilesRead(), scan.FilesFound());
      text += CString(scan.CurrentFolder().c_str());
      if (!progress.Wait(kProgressMilliseconds, scan.FilesRead(), scan.FilesFound(), text))
        scan.Stop();
    }
  }
  FolderScanResult result = scan.TakeResult();
  if (result.bStopped) {
    AppMessageBox("Reading the folder was stopped. Nothing was imported.", MSG_OK);
    return FALSE;
  }
  for (const std::string& line : result.SkippedLines()) result.plan.notes.push_back(line);
  CString strRead;
  strRead.Format("Read the tags of %d music files of %d files found.", result.nTracksRead,
                 result.nFilesFound);
  return RunImport(*this, result.plan, strFolder, strRead);
}

void CBrantorDoc::OnExportCsv() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView != nullptr && !pView->StorePending()) return;  // the file holds what is typed
  const CString strPath = AskFileToSave("Export CSV", kCsvFilter, "collection.csv");
  if (strPath.IsEmpty()) return;
  std::string text;
  try {
    text = CollectionAsCsv(m_database);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(e->m_strMessage + "\nNothing was written to " + strPath + ".", MSG_OK);
    return;
  }
  CString strError;
  if (!SaveWholeFile(strPath, text, strError)) AppMessageBox(strError, MSG_OK);
}

// An import writes: not with a login that may only read, nor while a call waits.
void CBrantorDoc::EnableImport(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!CDatabase::IsWaitingForDataSource() && m_database.IsOpen() &&
                 m_database.m_bUpdatable);
}

void CBrantorDoc::EnableExport(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!CDatabase::IsWaitingForDataSource() && m_database.IsOpen());
}
