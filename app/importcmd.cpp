// File, Import CSV..., Import Music Folder... and Export CSV...: the document's
// commands that bring artists and albums into the collection and take them out.
#include "app/importcmd.h"

#include <QFileInfo>
#include <string>

#include "albums/csvcollection.h"
#include "albums/folderscan.h"
#include "albums/importwrite.h"
#include "app/brantordoc.h"
#include "app/resource.h"
#include "dbview/dbmessages.h"
#include "platform/ui/coverframe.h"
#include "platform/ui/importdlg.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

// The macro only marks the text for translation; TranslatedText looks it up at each use, because a
// constant is fixed before the user's language is known.
constexpr const char* kCsvFilter = QT_TRANSLATE_NOOP("Quillon", "CSV files (*.csv);;All files (*)");
// How often the progress of a folder being read is shown.
constexpr int kProgressMilliseconds = 50;

// pszOne and pszMany say "%1 ..." of one and of more (or none).
CString Count(int n, const char* pszOne, const char* pszMany) {
  // One is the only number that takes pszOne, so 1 gives "1 album", while 0 and 5 give "0 albums"
  // and "5 albums".
  CString strNumber;
  strNumber.Format("%d", n);
  return FormatPlaceholders(TranslatedText(n == 1 ? pszOne : pszMany), {strNumber.GetString()});
}

CString Artists(int n) {
  return Count(n, QT_TRANSLATE_NOOP("Quillon", "%1 artist"),
               QT_TRANSLATE_NOOP("Quillon", "%1 artists"));
}
CString Albums(int n) {
  return Count(n, QT_TRANSLATE_NOOP("Quillon", "%1 album"),
               QT_TRANSLATE_NOOP("Quillon", "%1 albums"));
}

std::string Utf8(const CString& strText) { return strText.GetString(); }

// What is there already, album by album, then the plan's own notes.
std::vector<std::string> PreviewDetails(const ImportPlan& plan, const ImportPreview& preview) {
  // albumThere is read with the index of plan.albums, so the preview must come from this very
  // plan, with its albums in unchanged order.
  std::vector<std::string> details;
  for (size_t n = 0; n < plan.albums.size(); ++n) {
    if (!preview.albumThere[n]) continue;
    const ImportAlbum& album = plan.albums[n];
    // The plan may hold an album without an ID, which is then named by the bare word. With ID 12
    // and a title the line reads: In the collection already: album 12 "Title".
    const CString strAlbum =
        album.albumID.empty()
            ? TranslatedText(QT_TRANSLATE_NOOP("Quillon", "album"))
            : FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "album %1")),
                                 {album.albumID.c_str()});
    std::string line = Utf8(FormatPlaceholders(
        TranslatedText(QT_TRANSLATE_NOOP("Quillon", "In the collection already: %1")),
        {strAlbum.GetString()}));
    // The title is optional and is added after the placeholders are filled in, so its own
    // characters never pass through FormatPlaceholders.
    if (album.title) line += " \"" + *album.title + "\"";
    details.push_back(line);
  }
  details.insert(details.end(), plan.notes.begin(), plan.notes.end());
  return details;
}

// A cover from a music file's tags, checked as any picture for a cover is.
bool ReadCover(const ImportAlbum& album, CCoverPicture& picture, std::string& why) {
  // Write gets this function through SetCoverReader. The plan carries only the cover's source, so
  // the bytes are read here. On failure only why is set, and picture stays as it was.
  std::string bytes;
  if (!ReadFrontCover(album.coverSource, bytes)) {
    why = Utf8(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "its picture could not be read again")));
    return false;
  }
  CoverImageInfo info;
  CString strError;
  if (!CheckCoverImage(bytes, info, strError)) {
    why = strError.GetString();
    return false;
  }
  // The bytes are moved only after the check, which needs them; the media type, size and hash are
  // those the check found for these same bytes.
  picture.bytes = std::move(bytes);
  picture.strMediaType = info.strMediaType;
  picture.nWidth = info.nWidth;
  picture.nHeight = info.nHeight;
  picture.strHash = info.strHash;
  return true;
}

// Albums already in the collection are left alone, so their covers do not count. With five albums,
// two of them there and two of the other three naming a cover source, the result is 2.
int AlbumsWithCovers(const ImportPlan& plan, const ImportPreview& preview) {
  int n = 0;
  for (size_t k = 0; k < plan.albums.size(); ++k)
    if (!preview.albumThere[k] && !plan.albums[k].coverSource.empty()) ++n;
  return n;
}

// A failure is tested before a stop, so it wins when both are set. All three endings name what was
// stored, since albums written before a failure or a stop stay in the collection.
CString ResultText(const ImportResult& result) {
  const CString strAlbums = Albums(result.nAlbumsStored),
                strArtists = Artists(result.nArtistsStored);
  // Three albums, two covers and one artist give "3 albums (2 of them with their covers) and 1
  // artist". The temporary strings behind the GetString pointers live until this whole statement
  // ends, so they outlast the calls that read them.
  const CString strStored =
      result.nCoversStored > 0
          ? FormatPlaceholders(
                TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1 (%2) and %3")),
                {strAlbums.GetString(),
                 Count(result.nCoversStored, QT_TRANSLATE_NOOP("Quillon", "%1 with its cover"),
                       QT_TRANSLATE_NOOP("Quillon", "%1 of them with their covers"))
                     .GetString(),
                 strArtists.GetString()})
          : FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1 and %2")),
                               {strAlbums.GetString(), strArtists.GetString()});
  if (!result.failure.empty())
    return FormatPlaceholders(
        TranslatedText(QT_TRANSLATE_NOOP(
            "Quillon",
            "The data source refused a write:\n%1\n%2 were stored before it; the albums of the "
            "step it met were not, and every album is either whole in the collection or not "
            "there at all.")),
        {result.failure.c_str(), strStored.GetString()});
  if (result.bStopped)
    return FormatPlaceholders(
        TranslatedText(QT_TRANSLATE_NOOP(
            "Quillon", "Stopped: %1 were stored; nothing after them was written.")),
        {strStored.GetString()});
  return FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "%1 were stored.")),
                            {strStored.GetString()});
}

// The form shows the collection as it is now: the artist list read again and
// the album set with the albums added.
void ShowCollectionAgain(CBrantorDoc& doc) {
  CTaviAlbView* pView = doc.GetAlbumView();
  if (pView == nullptr) return;
  try {
    // The set is queried again before UpdateData(FALSE) copies its fields to the controls; the
    // other way round the form would show the old record.
    if (doc.m_albumSet.IsOpen()) doc.m_albumSet.Requery();
    pView->FillArtistList();
    if (doc.m_albumSet.IsOpen()) pView->UpdateData(FALSE);
  } catch (CDBException* e) {
    // The import is already written at this point, so an error in reading it back is only
    // reported, and RunImport still goes on to its summary.
    DBExceptionOwner owner(e);
    AppMessageBox(UserMessageOf(*e), MSG_OK);
  }
}

}  // namespace

// Works in the order preview, confirm, write, refresh, summary. Nothing is written before the user
// confirms. FALSE covers a failed preview, a cancelled dialog, a refused write and a stopped one,
// and each of these but the cancel is told to the user here.
BOOL RunImport(CBrantorDoc& doc, const ImportPlan& plan, const CString& strSource,
               const CString& strRead) {
  CDatabase& database = doc.m_database;
  CCollectionImport import(database);
  ImportPreview preview;
  ImportReport report;
  report.strTitle = FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Import %1")),
                                       {strSource.GetString()});
  report.strDetailsHeading =
      TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Left alone or left out:"));
  try {
    // The same preview later goes to Write along with the plan, so what was shown and what is
    // written rest on one comparison.
    preview = import.Preview(plan);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(UserMessageOf(*e), MSG_OK);
    return FALSE;
  }
  report.details = PreviewDetails(plan, preview);
  const CString strThere = FormatPlaceholders(
      TranslatedText(
          QT_TRANSLATE_NOOP("Quillon", "In the collection already, and left alone: %1, %2.")),
      {Artists(preview.nArtistsThere).GetString(), Albums(preview.nAlbumsThere).GetString()});
  // A CSV import gives no strRead and so gets no introduction; a folder import puts its count of
  // files on a line of its own.
  const CString strIntro = strRead.IsEmpty() ? CString() : strRead + "\n";
  // Both counts must be zero: a plan that brings one new artist and no new album still has
  // something to add and goes on to the confirmation.
  if (preview.nAlbumsNew == 0 && preview.nArtistsNew == 0) {
    report.strText =
        strIntro +
        FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                               "Quillon", "%1 brings nothing the collection does not hold.")),
                           {strSource.GetString()}) +
        "\n" + strThere;
    ShowImportSummary(report);
    return TRUE;
  }
  report.strText =
      strIntro +
      FormatPlaceholders(
          TranslatedText(QT_TRANSLATE_NOOP("Quillon", "To add: %1, %2.")),
          {Artists(preview.nArtistsNew).GetString(), Albums(preview.nAlbumsNew).GetString()}) +
      "\n" + strThere;
  // The collection is asked for its cover table only when a new album brings a cover. A missing
  // table does not prevent the import; the user learns before confirming that the covers are left
  // out.
  const int nCovers = AlbumsWithCovers(plan, preview);
  if (nCovers > 0 && !HasCoverTable(database))
    report.strText +=
        "\n" + Count(nCovers,
                     QT_TRANSLATE_NOOP("Quillon",
                                       "%1 album brings its cover, which this collection has no "
                                       "table for: they are left out (File, Add Cover Table adds "
                                       "it)."),
                     QT_TRANSLATE_NOOP("Quillon",
                                       "%1 albums bring their covers, which this collection has no "
                                       "table for: they are left out (File, Add Cover Table adds "
                                       "it)."));
  if (!ConfirmImport(report,
                     TranslatedText(QT_TRANSLATE_NOOP("Quillon", "&Add to the Collection"))))
    return FALSE;

  import.SetCoverReader(ReadCover);
  ImportProgress progress(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Adding to the collection")));
  // The answer of the progress window is handed back to Write as a bool, false when the user wants
  // to stop; result.bStopped then tells that the import ended early.
  const ImportResult result = import.Write(plan, preview, [&](int nDone, int nTotal) {
    CString strDone, strTotal;
    strDone.Format("%d", nDone);
    strTotal.Format("%d", nTotal);
    const CString text =
        FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Stored %1 of %2")),
                           {strDone.GetString(), strTotal.GetString()});
    return progress.Step(nDone, nTotal, text) != FALSE;
  });
  // Done whatever the outcome, because a failed or stopped import may have stored albums too, and
  // before the summary, so that the form behind it is up to date.
  ShowCollectionAgain(doc);
  ImportReport summary;
  summary.strTitle = report.strTitle;
  summary.strText = ResultText(result);
  // Starts from the plan's notes and not from report.details: the albums already there were listed
  // in the preview and are not repeated. The notes made while writing follow.
  summary.details = plan.notes;
  summary.details.insert(summary.details.end(), result.notes.begin(), result.notes.end());
  summary.strDetailsHeading =
      TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Left out or changed on the way in:"));
  ShowImportSummary(summary);
  // Notes alone do not make this FALSE: an import that ran to its end counts as whole even if it
  // left something out and said so.
  return result.failure.empty() && !result.bStopped;
}

void CBrantorDoc::OnImportCsv() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView != nullptr && !pView->StorePending()) return;  // what is typed is stored first
  const CString strPath = AskFileToOpen(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Import CSV")),
                                        TranslatedText(kCsvFilter));
  // An empty path means no file was chosen, which ends the command without a message.
  if (strPath.IsEmpty()) return;
  std::string text;
  CString strError;
  if (!ReadWholeFile(strPath, text, strError)) {
    AppMessageBox(strError, MSG_OK);
    return;
  }
  std::string strReason;
  // A problem in the text comes back in strReason, and the plan is used only when that is empty.
  const ImportPlan plan = PlanFromCsv(text, strReason);
  if (!strReason.empty()) {
    AppMessageBox(strPath + ":\n" + CString(strReason.c_str()) + "\n" +
                      TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Nothing was imported.")),
                  MSG_OK);
    return;
  }
  // The result is not needed here, as RunImport shows its own dialogs.
  RunImport(*this, plan, strPath);
}

void CBrantorDoc::OnImportFolder() {
  const CString strFolder =
      AskFolder(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Import Music Folder")));
  if (!strFolder.IsEmpty()) ImportFolder(strFolder);
}

BOOL CBrantorDoc::ImportFolder(const CString& strFolder) {
  CTaviAlbView* pView = GetAlbumView();
  if (pView != nullptr && !pView->StorePending()) return FALSE;  // what is typed is stored first
  // The conditions EnableImport sets for the menu are tested here again, since this method takes
  // its folder from any caller and does not depend on the command being enabled.
  if (!m_database.IsOpen() || !m_database.m_bUpdatable) {
    AppMessageBox(TranslatedText(QT_TRANSLATE_NOOP(
                      "Quillon",
                      "Nothing can be imported: there is no collection open that this login may "
                      "change.")),
                  MSG_OK);
    return FALSE;
  }
  // isDir is false for a path that does not exist and also for one that names a file.
  if (!QFileInfo(ToQString(strFolder)).isDir()) {
    AppMessageBox(
        FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                               "Quillon", "There is no folder %1. Nothing was imported.")),
                           {strFolder.GetString()}),
        MSG_OK);
    return FALSE;
  }
  CFolderScan scan;
  // The scan gets an absolute path, so "music" given in /srv becomes /srv/music; the dialogs keep
  // the folder as it was given.
  scan.Start(FromQString(QFileInfo(ToQString(strFolder)).absoluteFilePath()).GetString());
  {
    // The inner block ends the life of the progress window before a message or the preview is
    // shown.
    ImportProgress progress(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Reading Music Files")));
    // Asking the scan to stop does not leave the loop: it runs until the scan reports itself done,
    // and only then is the result taken.
    while (!scan.IsDone()) {
      CString strRead, strFound;
      strRead.Format("%d", scan.FilesRead());
      strFound.Format("%d", scan.FilesFound());
      CString text = FormatPlaceholders(
                         TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Read %1 of %2 files found")),
                         {strRead.GetString(), strFound.GetString()}) +
                     "\n";
      text += CString(scan.CurrentFolder().c_str());
      if (!progress.Wait(kProgressMilliseconds, scan.FilesRead(), scan.FilesFound(), text))
        scan.Stop();
    }
  }
  FolderScanResult result = scan.TakeResult();
  // A stopped scan has seen only part of the folder, so its plan is dropped whole and never
  // offered for import.
  if (result.bStopped) {
    AppMessageBox(TranslatedText(QT_TRANSLATE_NOOP(
                      "Quillon", "Reading the folder was stopped. Nothing was imported.")),
                  MSG_OK);
    return FALSE;
  }
  // As notes of the plan, the skipped files show up both in the preview's details and in the final
  // summary.
  for (const std::string& line : result.SkippedLines()) result.plan.notes.push_back(line);
  CString strTracks, strFiles;
  strTracks.Format("%d", result.nTracksRead);
  strFiles.Format("%d", result.nFilesFound);
  // With 118 tracks and 140 files this reads "Read the tags of 118 music files of 140 files
  // found." and becomes the first line of the preview.
  const CString strRead =
      FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                             "Quillon", "Read the tags of %1 music files of %2 files found.")),
                         {strTracks.GetString(), strFiles.GetString()});
  return RunImport(*this, result.plan, strFolder, strRead);
}

void CBrantorDoc::OnExportCsv() {
  CTaviAlbView* pView = GetAlbumView();
  if (pView != nullptr && !pView->StorePending()) return;  // the file holds what is typed
  const CString strPath = AskFileToSave(TranslatedText(QT_TRANSLATE_NOOP("Quillon", "Export CSV")),
                                        TranslatedText(kCsvFilter), "collection.csv");
  if (strPath.IsEmpty()) return;
  std::string text;
  try {
    // The whole text is built in memory before the file is touched, so an error of the data source
    // leaves a file already at that path as it was.
    text = CollectionAsCsv(m_database);
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    AppMessageBox(UserMessageOf(*e) + "\n" +
                      FormatPlaceholders(TranslatedText(QT_TRANSLATE_NOOP(
                                             "Quillon", "Nothing was written to %1.")),
                                         {strPath.GetString()}),
                  MSG_OK);
    return;
  }
  CString strError;
  // Only a failure is reported; a successful export ends without a message.
  if (!SaveWholeFile(strPath, text, strError)) AppMessageBox(strError, MSG_OK);
}

// An import writes: not with a login that may only read, nor while a call waits.
void CBrantorDoc::EnableImport(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!CDatabase::IsWaitingForDataSource() && m_database.IsOpen() &&
                 m_database.m_bUpdatable);
}

void CBrantorDoc::EnableExport(CCmdUI* pCmdUI) {
  // Export only reads, so unlike import it stays enabled for a login that may not change the
  // collection.
  pCmdUI->Enable(!CDatabase::IsWaitingForDataSource() && m_database.IsOpen());
}
