#include "app/appres.h"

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

constexpr const char* kLegalNotice = "Copyright (C) 2026 the Quillon authors";

const StringResource kStrings[] = {
    {IDS_CANNOT_OPEN_DATABASE, "Cannot open database."},
    {IDR_MAINFRAME,
     "Orrin - Artists and Albums\n\nQuillet\n\n\nQuillon.Document\nQuillet Document"},
    {ID_FILE_CONNECT, "Connect to Data Source"},
    {ID_FILE_DISCONNECT, "Disconnect current connection"},
    {ID_RECORD_ADD, "Add a new Album record"},
    {ID_RECORD_DELETE, "Delete the album shown\nDelete Album"},
    {ID_INDICATOR_POSITION, "No albums"},
    {IDS_ALBUM_POSITION, "Album %1 of %2"},
    {IDS_ALBUM_POSITION_SO_FAR, "Album %1 of at least %2"},
    {IDS_ALBUM_POSITION_UNKNOWN, "Album number not known yet"},
    {IDS_NO_ALBUMS, "No albums"},
    {IDS_NEW_ALBUM, "New album"},
    {IDS_FIND_TITLE, "Find Albums"},
    {IDS_FIND_PROMPT, "Album &title contains:"},
    {IDS_FIND_COLUMNS, "Album Title\nArtist\nAlbum ID"},
    {IDS_FIND_NOTHING, "No album title contains \"%1\"."},
    {IDS_ALBUM_GONE, "Another user has deleted album %1 already."},
    {IDS_CONFIRM_DELETE, "Delete album %1, \"%2\"? It cannot be brought back."},
    {ID_RECORD_REVERT, "Put the stored values back into the form and stop adding\nRevert"},
    {IDS_APP_TITLE, "Brantor"},
    {IDS_IDLE_MESSAGE, "Ready"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, "Find the specified text\nFind"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_EDIT_UNDO_STORE, "Take back the last album change stored this session\nUndo Store"},
    {ID_EDIT_REDO_STORE, "Store again the album change last taken back\nRedo Store"},
    {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_RECORD_FIRST, "Move to first record\nFirst Record"},
    {ID_RECORD_LAST, "Move to final record\nLast Record"},
    {ID_RECORD_NEXT, "Move to next record\nNext Record"},
    {ID_RECORD_PREV, "Move to previous record\nPrevious Record"},
    {IDS_SCSIZE, "Change the window size"},
    {IDS_SCMOVE, "Change the window position"},
    {IDS_SCMINIMIZE, "Reduce the window to an icon"},
    {IDS_SCMAXIMIZE, "Enlarge the window to full size"},
    {IDS_SCNEXTWINDOW, "Switch to the next document window"},
    {IDS_SCPREVWINDOW, "Switch to the previous document window"},
    {IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
    {IDS_SCRESTORE, "Restore the window to normal size"},
    {IDS_SCTASKLIST, "Activate Task List"},
};

MenuDef MainMenu() {
  return {
      {"&File",
       {{"Connect", ID_FILE_CONNECT},
        {"Disconnect", ID_FILE_DISCONNECT},
        {"", 0},
        {"E&xit\tCtrl+Q", ID_APP_EXIT}}},
      {"&Edit",
       {{"&Undo\tCtrl+Z", ID_EDIT_UNDO},
        {"Undo &Store", ID_EDIT_UNDO_STORE},
        {"Redo St&ore", ID_EDIT_REDO_STORE},
        {"", 0},
        {"Cu&t\tCtrl+X", ID_EDIT_CUT},
        {"&Copy\tCtrl+C", ID_EDIT_COPY},
        {"&Paste\tCtrl+V", ID_EDIT_PASTE},
        {"", 0},
        {"&Find...\tCtrl+F", ID_EDIT_FIND}}},
      {"&Record",
       {{"&Add", ID_RECORD_ADD},
        {"&Delete Album...", ID_RECORD_DELETE},
        {"&Revert\tEsc", ID_RECORD_REVERT},
        {"", 0},
        {"&First Record\tCtrl+Shift+PgUp", ID_RECORD_FIRST},
        {"&Previous Record\tCtrl+PgUp", ID_RECORD_PREV},
        {"&Next Record\tCtrl+PgDown", ID_RECORD_NEXT},
        {"&Last Record\tCtrl+Shift+PgDown", ID_RECORD_LAST}}},
      {"&View", {{"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}}},
      {"&Help", {{"&About Quillon...", ID_APP_ABOUT}}},
  };
}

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
      {"Ctrl+Q", ID_APP_EXIT},
      {"Esc", ID_RECORD_REVERT},
  };
}

DialogTemplate AboutBox() {
  DialogTemplate about{34, 22, 217, 55, "About Quillon", "Sans Serif", 8, {}};
  about.controls = {
      {CtlKind::Icon, ID_NONE, "", 11, 17, 20, 20, 0, IDR_MAINFRAME},
      {CtlKind::Static, ID_NONE, "Quillon Version 1.0", 40, 10, 119, 8, CTL_GROUP},
      // As wide as the box allows under the button: the notice is one line.
      {CtlKind::Static, ID_NONE, kLegalNotice, 40, 25, 170, 8, CTL_GROUP},
      {CtlKind::DefPushButton, ID_OK, "OK", 176, 6, 32, 14, CTL_GROUP | CTL_TABSTOP},
  };
  return about;
}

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
  static const bool registered = [] {
    AddStringResources(kStrings, std::size(kStrings));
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

const char* VersionString(const char* name) {
  for (const VersionBlock::Entry& entry : kVersion.strings)
    if (entry.name != nullptr && std::strcmp(entry.name, name) == 0) return entry.value;
  return "";
}
