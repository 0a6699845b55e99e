/*
 * Holds the program's texts, menu, shortcut keys, About box and version data as tables in code,
 * and hands all but the version data to the platform's resources under their IDs.
 * RegisterAppResources is the way in: it builds the menu, keys and dialog and adds them with the
 * strings and pictures, once however often it is called. The CAlbumApp constructor calls it, so
 * the resources are there before InitInstance makes the document template. AppVersionBlock and
 * VersionString read the version data directly. Texts marked with QT_TRANSLATE_NOOP stay English
 * here.
 */
#include "app/appres.h"

#include <QtGlobal>
#include <cstring>
#include <iterator>

#include "app/resource.h"
#include "platform/core/stringtable.h"
#include "platform/ui/resources.h"

// The pictures, drawn by app/art/draw.py, each also at twice the size.
#include "app/art/document-2x.xpm"
#include "app/art/document.xpm"
#include "app/art/quillon-2x.xpm"
#include "app/art/quillon.xpm"
#include "app/art/toolbar-2x.xpm"
#include "app/art/toolbar.xpm"

namespace {

// One constant for the About box and the version block, so the two cannot differ. It is not marked
// for translation, and a longer notice has to fit the About box's single line, 170 units wide.
constexpr const char* kLegalNotice = "Copyright (C) 2026 the Quillon authors";

// In a command's text the part before \n is the status bar's prompt and the part after it the tool
// tip: "Add an artist to the collection\nNew Artist". Other entries have an order of their own:
// IDR_MAINFRAME holds the seven parts of a document template, whose empty ones must keep their
// place, and IDS_FIND_COLUMNS holds four headings. A translation must keep each \n, %1 and %2. The
// four ID_FILE_MRU_FILE1 entries match the 4 that InitInstance passes to LoadStdProfileSettings.
const StringResource kStrings[] = {
    {IDS_CANNOT_OPEN_DATABASE, QT_TRANSLATE_NOOP("Quillon", "Cannot open database.")},
    {IDR_MAINFRAME,
     QT_TRANSLATE_NOOP(
         "Quillon",
         "Orrin - Artists and Albums\n\nQuillet\n\n\nQuillon.Document\nQuillet Document")},
    {ID_FILE_CONNECT, QT_TRANSLATE_NOOP("Quillon", "Connect to Data Source")},
    {ID_FILE_DISCONNECT, QT_TRANSLATE_NOOP("Quillon", "Disconnect current connection")},
    {ID_FILE_IMPORT_FOLDER,
     QT_TRANSLATE_NOOP("Quillon", "Add the albums of a folder of music files, read from their tags")},
    {ID_FILE_IMPORT_CSV, QT_TRANSLATE_NOOP("Quillon", "Add the artists and albums of a CSV file")},
    {ID_FILE_EXPORT_CSV,
     QT_TRANSLATE_NOOP("Quillon", "Write the whole collection to a CSV file, one row per album")},
    {ID_RECORD_ADD, QT_TRANSLATE_NOOP("Quillon", "Add a new Album record")},
    {ID_RECORD_DELETE, QT_TRANSLATE_NOOP("Quillon", "Delete the album shown\nDelete Album")},
    {ID_INDICATOR_POSITION, QT_TRANSLATE_NOOP("Quillon", "No albums")},
    {IDS_ALBUM_POSITION, QT_TRANSLATE_NOOP("Quillon", "Album %1 of %2")},
    {IDS_ALBUM_POSITION_SO_FAR, QT_TRANSLATE_NOOP("Quillon", "Album %1 of at least %2")},
    {IDS_ALBUM_POSITION_UNKNOWN, QT_TRANSLATE_NOOP("Quillon", "Album number not known yet")},
    {IDS_NO_ALBUMS, QT_TRANSLATE_NOOP("Quillon", "No albums")},
    {IDS_NEW_ALBUM, QT_TRANSLATE_NOOP("Quillon", "New album")},
    {IDS_FIND_TITLE, QT_TRANSLATE_NOOP("Quillon", "Find Albums and Artists")},
    {IDS_FIND_PROMPT, QT_TRANSLATE_NOOP("Quillon", "Album &title or artist's name contains:")},
    {IDS_FIND_COLUMNS, QT_TRANSLATE_NOOP("Quillon", "Album Title\nArtist\nAlbum ID\nFound in")},
    {IDS_FIND_NOTHING,
     QT_TRANSLATE_NOOP("Quillon", "No album title or artist's name contains \"%1\".")},
    {IDS_FOUND_IN_NAME, QT_TRANSLATE_NOOP("Quillon", "artist's name")},
    {IDS_FOUND_IN_TITLE, QT_TRANSLATE_NOOP("Quillon", "album title")},
    {IDS_ALBUM_GONE, QT_TRANSLATE_NOOP("Quillon", "Another user has deleted album %1 already.")},
    {IDS_CONFIRM_DELETE,
     QT_TRANSLATE_NOOP("Quillon", "Delete album %1, \"%2\"? It cannot be brought back.")},
    {ID_RECORD_REVERT,
     QT_TRANSLATE_NOOP("Quillon",
                       "Put the stored values back into the form and stop adding\nRevert")},
    {ID_RECORD_SET_COVER,
     QT_TRANSLATE_NOOP("Quillon",
                       "Choose a picture file for the album's cover; stored with the album\nSet Cover")},
    {ID_RECORD_REMOVE_COVER,
     QT_TRANSLATE_NOOP("Quillon", "Remove the album's cover; stored with the album\nRemove Cover")},
    {ID_FILE_ADD_COVER_TABLE,
     QT_TRANSLATE_NOOP("Quillon",
                       "Add the table that holds album covers to this collection\nAdd Cover Table")},
    {ID_RECORD_STORE,
     QT_TRANSLATE_NOOP("Quillon", "Store the changes or the new album and stay on it\nStore")},
    {ID_RECORD_GOTO,
     QT_TRANSLATE_NOOP("Quillon", "Show an album of the artist by its number\nGo To Album")},
    {ID_ARTIST_NEW, QT_TRANSLATE_NOOP("Quillon", "Add an artist to the collection\nNew Artist")},
    {ID_ARTIST_RENAME,
     QT_TRANSLATE_NOOP("Quillon", "Change the names of the artist shown\nRename Artist")},
    {ID_ARTIST_DELETE,
     QT_TRANSLATE_NOOP("Quillon", "Delete the artist shown, with its albums\nDelete Artist")},
    {IDS_NO_ARTISTS,
     QT_TRANSLATE_NOOP("Quillon", "No artists yet: Artist > New Artist... begins one")},
    {IDS_APP_TITLE, QT_TRANSLATE_NOOP("Quillon", "Brantor")},
    {IDS_IDLE_MESSAGE, QT_TRANSLATE_NOOP("Quillon", "Ready")},
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Quillon", "Open this document")},
    {ID_FILE_MRU_FILE1 + 1, QT_TRANSLATE_NOOP("Quillon", "Open this document")},
    {ID_FILE_MRU_FILE1 + 2, QT_TRANSLATE_NOOP("Quillon", "Open this document")},
    {ID_FILE_MRU_FILE1 + 3, QT_TRANSLATE_NOOP("Quillon", "Open this document")},
    {ID_EDIT_CLEAR, QT_TRANSLATE_NOOP("Quillon", "Erase the selection\nErase")},
    {ID_EDIT_CLEAR_ALL, QT_TRANSLATE_NOOP("Quillon", "Erase everything\nErase All")},
    {ID_EDIT_COPY,
     QT_TRANSLATE_NOOP("Quillon", "Copy the selection and put it on the Clipboard\nCopy")},
    {ID_EDIT_CUT,
     QT_TRANSLATE_NOOP("Quillon", "Cut the selection and put it on the Clipboard\nCut")},
    {ID_EDIT_FIND, QT_TRANSLATE_NOOP("Quillon", "Find the specified text\nFind")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Quillon", "Insert Clipboard contents\nPaste")},
    {ID_EDIT_REPEAT, QT_TRANSLATE_NOOP("Quillon", "Repeat the last action\nRepeat")},
    {ID_EDIT_REPLACE,
     QT_TRANSLATE_NOOP("Quillon", "Replace specific text with different text\nReplace")},
    {ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("Quillon", "Select the entire document\nSelect All")},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Quillon", "Undo the last action\nUndo")},
    {ID_EDIT_REDO, QT_TRANSLATE_NOOP("Quillon", "Redo the previously undone action\nRedo")},
    {ID_EDIT_UNDO_STORE,
     QT_TRANSLATE_NOOP("Quillon", "Take back the last album change stored this session\nUndo Store")},
    {ID_EDIT_REDO_STORE,
     QT_TRANSLATE_NOOP("Quillon", "Store again the album change last taken back\nRedo Store")},
    {ID_WINDOW_SPLIT, QT_TRANSLATE_NOOP("Quillon", "Split the active window into panes\nSplit")},
    {ID_APP_ABOUT,
     QT_TRANSLATE_NOOP("Quillon",
                       "Display program information, version number and copyright\nAbout")},
    {ID_APP_EXIT,
     QT_TRANSLATE_NOOP("Quillon", "Quit the application; prompts to save documents\nExit")},
    {ID_NEXT_PANE, QT_TRANSLATE_NOOP("Quillon", "Switch to the next window pane\nNext Pane")},
    {ID_PREV_PANE,
     QT_TRANSLATE_NOOP("Quillon", "Switch back to the previous window pane\nPrevious Pane")},
    {ID_INDICATOR_EXT, QT_TRANSLATE_NOOP("Quillon", "EXT")},
    {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("Quillon", "CAP")},
    {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("Quillon", "NUM")},
    {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("Quillon", "SCRL")},
    {ID_INDICATOR_OVR, QT_TRANSLATE_NOOP("Quillon", "OVR")},
    {ID_INDICATOR_REC, QT_TRANSLATE_NOOP("Quillon", "REC")},
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Quillon", "Show or hide the toolbar\nToggle ToolBar")},
    {ID_VIEW_STATUS_BAR,
     QT_TRANSLATE_NOOP("Quillon", "Show or hide the status bar\nToggle StatusBar")},
    {ID_RECORD_FIRST, QT_TRANSLATE_NOOP("Quillon", "Move to first record\nFirst Record")},
    {ID_RECORD_LAST, QT_TRANSLATE_NOOP("Quillon", "Move to final record\nLast Record")},
    {ID_RECORD_NEXT, QT_TRANSLATE_NOOP("Quillon", "Move to next record\nNext Record")},
    {ID_RECORD_PREV, QT_TRANSLATE_NOOP("Quillon", "Move to previous record\nPrevious Record")},
    {IDS_SCSIZE, QT_TRANSLATE_NOOP("Quillon", "Change the window size")},
    {IDS_SCMOVE, QT_TRANSLATE_NOOP("Quillon", "Change the window position")},
    {IDS_SCMINIMIZE, QT_TRANSLATE_NOOP("Quillon", "Reduce the window to an icon")},
    {IDS_SCMAXIMIZE, QT_TRANSLATE_NOOP("Quillon", "Enlarge the window to full size")},
    {IDS_SCNEXTWINDOW, QT_TRANSLATE_NOOP("Quillon", "Switch to the next document window")},
    {IDS_SCPREVWINDOW, QT_TRANSLATE_NOOP("Quillon", "Switch to the previous document window")},
    {IDS_SCCLOSE,
     QT_TRANSLATE_NOOP("Quillon", "Close the active window and prompts to save the documents")},
    {IDS_SCRESTORE, QT_TRANSLATE_NOOP("Quillon", "Restore the window to normal size")},
    {IDS_SCTASKLIST, QT_TRANSLATE_NOOP("Quillon", "Activate Task List")},
};

// The & marks the letter that picks an item, and no letter is marked twice within one menu: in
// Record, Store has the S, so Set Cover is marked at C and Remove Cover at m. An entry with an
// empty text and ID 0 is a separator. The part after \t only shows a key; the key itself needs its
// entry in MainAccelerators, and the two must agree.
MenuDef MainMenu() {
  return {
      {QT_TRANSLATE_NOOP("Quillon", "&File"),
       {{QT_TRANSLATE_NOOP("Quillon", "Connect"), ID_FILE_CONNECT},
        {QT_TRANSLATE_NOOP("Quillon", "Disconnect"), ID_FILE_DISCONNECT},
        {QT_TRANSLATE_NOOP("Quillon", "Add &Cover Table"), ID_FILE_ADD_COVER_TABLE},
        {"", 0},
        {QT_TRANSLATE_NOOP("Quillon", "Import &Music Folder..."), ID_FILE_IMPORT_FOLDER},
        {QT_TRANSLATE_NOOP("Quillon", "&Import CSV..."), ID_FILE_IMPORT_CSV},
        {QT_TRANSLATE_NOOP("Quillon", "&Export CSV..."), ID_FILE_EXPORT_CSV},
        {"", 0},
        {QT_TRANSLATE_NOOP("Quillon", "E&xit\tCtrl+Q"), ID_APP_EXIT}}},
      {QT_TRANSLATE_NOOP("Quillon", "&Edit"),
       {{QT_TRANSLATE_NOOP("Quillon", "&Undo\tCtrl+Z"), ID_EDIT_UNDO},
        {QT_TRANSLATE_NOOP("Quillon", "Undo &Store"), ID_EDIT_UNDO_STORE},
        {QT_TRANSLATE_NOOP("Quillon", "Redo St&ore"), ID_EDIT_REDO_STORE},
        {"", 0},
        {QT_TRANSLATE_NOOP("Quillon", "Cu&t\tCtrl+X"), ID_EDIT_CUT},
        {QT_TRANSLATE_NOOP("Quillon", "&Copy\tCtrl+C"), ID_EDIT_COPY},
        {QT_TRANSLATE_NOOP("Quillon", "&Paste\tCtrl+V"), ID_EDIT_PASTE},
        {"", 0},
        {QT_TRANSLATE_NOOP("Quillon", "&Find...\tCtrl+F"), ID_EDIT_FIND}}},
      {QT_TRANSLATE_NOOP("Quillon", "&Record"),
       {{QT_TRANSLATE_NOOP("Quillon", "&Add"), ID_RECORD_ADD},
        {QT_TRANSLATE_NOOP("Quillon", "&Delete Album..."), ID_RECORD_DELETE},
        {QT_TRANSLATE_NOOP("Quillon", "&Revert\tEsc"), ID_RECORD_REVERT},
        {QT_TRANSLATE_NOOP("Quillon", "&Store\tCtrl+S"), ID_RECORD_STORE},
        {QT_TRANSLATE_NOOP("Quillon", "&Go To Album...\tCtrl+G"), ID_RECORD_GOTO},
        {"", 0},
        {QT_TRANSLATE_NOOP("Quillon", "Set &Cover..."), ID_RECORD_SET_COVER},
        {QT_TRANSLATE_NOOP("Quillon", "Re&move Cover"), ID_RECORD_REMOVE_COVER},
        {"", 0},
        {QT_TRANSLATE_NOOP("Quillon", "&First Record\tCtrl+Shift+PgUp"), ID_RECORD_FIRST},
        {QT_TRANSLATE_NOOP("Quillon", "&Previous Record\tCtrl+PgUp"), ID_RECORD_PREV},
        {QT_TRANSLATE_NOOP("Quillon", "&Next Record\tCtrl+PgDown"), ID_RECORD_NEXT},
        {QT_TRANSLATE_NOOP("Quillon", "&Last Record\tCtrl+Shift+PgDown"), ID_RECORD_LAST}}},
      {QT_TRANSLATE_NOOP("Quillon", "&Artist"),
       {{QT_TRANSLATE_NOOP("Quillon", "&New Artist..."), ID_ARTIST_NEW},
        {QT_TRANSLATE_NOOP("Quillon", "&Rename Artist..."), ID_ARTIST_RENAME},
        {QT_TRANSLATE_NOOP("Quillon", "&Delete Artist..."), ID_ARTIST_DELETE}}},
      {QT_TRANSLATE_NOOP("Quillon", "&View"),
       {{QT_TRANSLATE_NOOP("Quillon", "&Toolbar"), ID_VIEW_TOOLBAR},
        {QT_TRANSLATE_NOOP("Quillon", "&Status Bar"), ID_VIEW_STATUS_BAR}}},
      {QT_TRANSLATE_NOOP("Quillon", "&Help"),
       {{QT_TRANSLATE_NOOP("Quillon", "&About Quillon..."), ID_APP_ABOUT}}},
  };
}

// Keys carry the same command IDs as the menu items, so both ways reach the same command. A
// command may have several keys: Undo has Ctrl+Z and Alt+Backspace. F6 and Shift+F6 stand for
// commands the menu does not list. Each key may stand here only once, or it would name two
// commands.
AcceleratorTableDef MainAccelerators() {
  return {
      {"Ctrl+Z", ID_EDIT_UNDO},
      {"Ctrl+X", ID_EDIT_CUT},
      {"Ctrl+C", ID_EDIT_COPY},
      {"Ctrl+V", ID_EDIT_PASTE},
      {"Alt+Backspace", ID_EDIT_UNDO},
      {"Shift+Del", ID_EDIT_CUT},
      {"Ctrl+Ins", ID_EDIT_COPY},
      {"Shift+Ins", ID_EDIT_PASTE},
      {"F6", ID_NEXT_PANE},
      {"Shift+F6", ID_PREV_PANE},
      // The record commands, on keys no text field takes for itself.
      {"Ctrl+Shift+PgUp", ID_RECORD_FIRST},
      {"Ctrl+PgUp", ID_RECORD_PREV},
      {"Ctrl+PgDown", ID_RECORD_NEXT},
      {"Ctrl+Shift+PgDown", ID_RECORD_LAST},
      {"Ctrl+F", ID_EDIT_FIND},
      {"Ctrl+S", ID_RECORD_STORE},
      {"Ctrl+G", ID_RECORD_GOTO},
      {"Ctrl+Q", ID_APP_EXIT},
      {"Esc", ID_RECORD_REVERT},
  };
}

// The box is 217 units wide and 55 high. The button covers 176 to 208 across and 6 to 20 down. The
// version text ends at 40 + 119 = 159, left of the button; the notice starts at 25, below it, and
// so may run to 40 + 170 = 210, seven units short of the edge. Moving one control means checking
// these sums again.
DialogTemplate AboutBox() {
  DialogTemplate about{34,           22, 217, 55, QT_TRANSLATE_NOOP("Quillon", "About Quillon"),
                       "Sans Serif", 8,  {}};
  // Only the OK button carries CTL_TABSTOP, so the icon and the two texts are no stops for the Tab
  // key.
  about.controls = {
      {CtlKind::Icon, ID_NONE, "", 11, 17, 20, 20, 0, IDR_MAINFRAME},
      {CtlKind::Static, ID_NONE, QT_TRANSLATE_NOOP("Quillon", "Quillon Version 1.0"), 40, 10, 119,
       8, CTL_GROUP},
      // As wide as the box allows under the button: the notice is one line.
      {CtlKind::Static, ID_NONE, kLegalNotice, 40, 25, 170, 8, CTL_GROUP},
      {CtlKind::DefPushButton, ID_OK, QT_TRANSLATE_NOOP("Quillon", "OK"), 176, 6, 32, 14,
       CTL_GROUP | CTL_TABSTOP},
  };
  return about;
}

// The version stands in several forms that have to change together: the two number groups, the
// FileVersion and ProductVersion texts, and the About box's "Quillon Version 1.0". The language
// stands twice as well: in "040904b0", 0409 is the language and 04b0 is hexadecimal for 1200 (4 *
// 256 + 176), the same pair as in the line after it. The entry of null pointers closes the list,
// so new strings go before it.
const VersionBlock kVersion = {
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    0x3F,
    0x1,  // a debug build
    0x4,  // 32-bit desktop
    0x1,  // an application
    0,
    "040904b0",  // U.S. English, Unicode
    {0x0409, 1200},
    {
        {"CompanyName", ""},
        {"FileDescription", "Quillon Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Quillon"},
        {"LegalCopyright", kLegalNotice},
        {"OriginalFilename", "Quillon.EXE"},
        {"ProductName", "Quillon Application"},
        {"ProductVersion", "1, 0, 0, 1"},
        {nullptr, nullptr},
    },
};

}  // namespace

void RegisterAppResources() {
  // A function's static is initialised by the first call only, even when threads call at once, so
  // nothing is registered twice. Should a registration throw, the static stays uninitialised and
  // the next call begins again from the top.
  static const bool registered = [] {
    // std::size counts the entries, so a new string needs no other change here.
    AddStringResources(kStrings, std::size(kStrings));
    // Menu, keys, toolbar picture and icon share IDR_MAINFRAME with the template text in kStrings.
    // It is the ID InitInstance gives the document template, so changing it for one of them would
    // part that one from the rest.
    AddMenuResource(IDR_MAINFRAME, MainMenu());
    AddAcceleratorResource(IDR_MAINFRAME, MainAccelerators());
    AddBitmapResource(IDR_MAINFRAME, toolbar_xpm, toolbar_2x_xpm);
    AddIconResource(IDR_MAINFRAME, quillon_xpm, quillon_2x_xpm);
    AddIconResource(IDI_DOCUMENT, document_xpm, document_2x_xpm);
    AddDialogTemplate(IDD_ABOUTBOX, AboutBox());
    RegisterAlbumForm();
    return true;
  }();
  (void)registered;
}

const VersionBlock& AppVersionBlock() { return kVersion; }

// Searches from the top for an exact match, case included: "FileVersion" gives "1, 0, 0, 1", while
// "fileversion" is not found. The result points into the constant block, so the caller must not
// free it. The name must not be null, since it goes to strcmp.
const char* VersionString(const char* name) {
  // The closing entry has a null name, which must not reach strcmp.
  for (const VersionBlock::Entry& entry : kVersion.strings)
    if (entry.name != nullptr && std::strcmp(entry.name, name) == 0) return entry.value;
  // An unknown name gives an empty text, not null, so a caller can use the result as a string
  // without a test.
  return "";
}
