// Numbers shared by the windowing layer and the classes above it: command and
// notification codes, message-box types and answers, control and bar styles.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

typedef std::uintptr_t DWORD_PTR;  // item data of list and combo entries
typedef std::intptr_t LPARAM;      // a view-update hint

// Codes that travel with a command id through the routing.
constexpr int CMD_COMMAND = 0;  // run the handler (also a push button's click)
constexpr int CMD_ENABLE = -1;  // ask for the enabling state
// Notifications a control sends its parent window.
constexpr int NOTIFY_BUTTON_CLICKED = 0;      // a push button, by the user
constexpr int NOTIFY_COMBO_SELCONFIRMED = 9;  // an entry chosen by the user
constexpr int NOTIFY_COMBO_EDITDONE = 10;     // typing in a combo's edit ended: Enter, focus left
constexpr int NOTIFY_COMBO_DROPDOWN = 7;      // a combo's drop-down is about to show
// The user stopped typing in a combo's edit: a pause, or Enter before the
// combo chooses the entry the text names.
constexpr int NOTIFY_COMBO_TYPINGPAUSED = 11;
constexpr int NOTIFY_EDIT_CHANGE = 0x0300;    // an edit's text changed by the user

constexpr int LIST_ERR = -1;  // no such entry (list and combo boxes)

// Message-box types: one button set and one icon, or-ed.
constexpr UINT MSG_OK = 0x00;
constexpr UINT MSG_OKCANCEL = 0x01;
constexpr UINT MSG_YESNOCANCEL = 0x03;
constexpr UINT MSG_YESNO = 0x04;
constexpr UINT MSG_ICONSTOP = 0x10;
constexpr UINT MSG_ICONQUESTION = 0x20;
constexpr UINT MSG_ICONEXCLAMATION = 0x30;
constexpr UINT MSG_ICONINFORMATION = 0x40;
constexpr UINT MSG_TYPEMASK = 0x0F;
constexpr UINT MSG_ICONMASK = 0xF0;
// The second button (No, Cancel) is the default: Enter does not answer yes.
constexpr UINT MSG_DEFBUTTON2 = 0x100;
// What the user answered; also the ids of a dialog's OK and Cancel buttons.
constexpr int ID_OK = 1;
constexpr int ID_CANCEL = 2;
constexpr int ID_YES = 6;
constexpr int ID_NO = 7;

constexpr int ID_NONE = -1;       // a template control without an id
constexpr UINT ID_SEPARATOR = 0;  // in a toolbar's button list

// Button styles as the low four bits report them (CButton::GetButtonStyle).
constexpr UINT BTN_PUSHBUTTON = 0;
constexpr UINT BTN_DEFPUSHBUTTON = 1;
constexpr UINT BTN_AUTOCHECKBOX = 3;
constexpr UINT BTN_AUTO3STATE = 6;
constexpr UINT BTN_GROUPBOX = 7;
constexpr UINT BTN_AUTORADIOBUTTON = 9;

// Window styles that control bars look at.
constexpr DWORD WND_CHILD = 0x40000000;
constexpr DWORD WND_VISIBLE = 0x10000000;
// Control-bar styles: alignment (and docking sides), tool tips, status prompts.
constexpr DWORD BAR_BORDER_TOP = 0x0200;
constexpr DWORD BAR_BORDER_BOTTOM = 0x0800;
constexpr DWORD BAR_ALIGN_LEFT = 0x1000;
constexpr DWORD BAR_ALIGN_TOP = 0x2000;
constexpr DWORD BAR_ALIGN_RIGHT = 0x4000;
constexpr DWORD BAR_ALIGN_BOTTOM = 0x8000;
constexpr DWORD BAR_ALIGN_ANY = 0xF000;
constexpr DWORD BAR_TOOLTIPS = 0x0010;
constexpr DWORD BAR_FLYBY = 0x0020;

// Commands the platform classes handle themselves.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_APP_EXIT = 57665;
// The Edit commands act on the text field that has the focus.
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_VIEW_TOOLBAR = 59392;     // also the toolbar's id
constexpr UINT ID_VIEW_STATUS_BAR = 59393;  // also the status bar's id
// Status-bar panes: the message pane and the lock-key indicators.
constexpr UINT ID_PANE_MESSAGE = 0;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
