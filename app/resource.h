// Every resource, command and string id of the program. The form (130), its
// controls, the Add, Delete Album and Find commands, the position pane and the
// view's texts belong to the album view and come from its header.
#pragma once

#include "albums/albview.h"
#include "dbview/recordview.h"
#include "platform/core/types.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/uitypes.h"

// Resources: the main frame's menu, accelerators, toolbar strip, icon and title
// string share one id.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDI_DOCUMENT = 129;
constexpr UINT IDD_ABOUTBOX = 100;

// Strings of the shell. IDS_APP_TITLE (57344) and IDS_IDLE_MESSAGE (57345) are
// named by the windowing layer, which reads them.
constexpr UINT IDS_CANNOT_OPEN_DATABASE = 103;  // in the table; nothing loads it

// Commands of the menu, toolbar and accelerators.
constexpr UINT ID_FILE_CONNECT = 32771;
constexpr UINT ID_FILE_DISCONNECT = 32772;  // no handler: always disabled
// File, Import Music Folder..., Import CSV... and Export CSV....
constexpr UINT ID_FILE_IMPORT_FOLDER = 32880;
constexpr UINT ID_FILE_IMPORT_CSV = 32881;
constexpr UINT ID_FILE_EXPORT_CSV = 32882;
constexpr UINT ID_FILE_ADD_COVER_TABLE = 32892;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;   // the recent-file commands, 57616 to 57619
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_WINDOW_SPLIT = 57653;
constexpr UINT ID_APP_ABOUT = 57664;
// ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_APP_EXIT (57665), ID_NEXT_PANE
// (57680), ID_PREV_PANE (57681), ID_VIEW_TOOLBAR (59392) and ID_VIEW_STATUS_BAR (59393) are the
// windowing layer's; the record commands 59648 to 59651 the record view's.

// Status-bar indicators (the strings 59136 to 59141).
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

// Prompts of the window commands (strings 61184 to 61190, 61202 and 61203).
constexpr UINT IDS_SCSIZE = 61184;
constexpr UINT IDS_SCMOVE = 61185;
constexpr UINT IDS_SCMINIMIZE = 61186;
constexpr UINT IDS_SCMAXIMIZE = 61187;
constexpr UINT IDS_SCNEXTWINDOW = 61188;
constexpr UINT IDS_SCPREVWINDOW = 61189;
constexpr UINT IDS_SCCLOSE = 61190;
constexpr UINT IDS_SCRESTORE = 61202;
constexpr UINT IDS_SCTASKLIST = 61203;
