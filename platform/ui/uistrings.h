// The windowing layer's own strings (ids from 61440 on) and the application
// strings it reads but does not own.
#pragma once

#include <initializer_list>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Owned by the application; read by the platform.
constexpr UINT IDS_APP_TITLE = 57344;     // message-box caption
constexpr UINT IDS_IDLE_MESSAGE = 57345;  // the message pane's idle text

// The platform's own.
constexpr UINT IDS_UNTITLED = 61440;
constexpr UINT IDS_WAITING_FOR = 61450;  // the status line of a wait; %1 what it waits for
constexpr UINT IDS_CANCELLING = 61451;   // ... once Cancel was pressed
constexpr UINT IDS_CANCEL_WAIT = 61452;  // its button
constexpr UINT IDS_WAIT_KEYS = 61453;    // after the status line, never cut
constexpr UINT IDP_QUIT_WHILE_WAITING = 61720;
constexpr UINT IDP_QUIT_WITHOUT_WAITING = 61721;
constexpr UINT IDP_FAILED_TO_CREATE_DOC = 61700;
constexpr UINT IDP_INTERNAL_FAILURE = 61704;  // a failure in any other message
constexpr UINT IDP_COMMAND_FAILURE = 61705;   // a failure in a command
constexpr UINT IDP_PARSE_INT = 61712;
constexpr UINT IDP_PARSE_REAL = 61713;
constexpr UINT IDP_PARSE_INT_RANGE = 61714;
constexpr UINT IDP_PARSE_REAL_RANGE = 61715;
constexpr UINT IDP_PARSE_STRING_SIZE = 61716;
constexpr UINT IDP_PARSE_RADIO_BUTTON = 61717;
constexpr UINT IDP_PARSE_BYTE = 61718;
constexpr UINT IDP_PARSE_UINT = 61719;
constexpr UINT IDP_PARSE_STRING_NUL = 61730;

// Registers the platform's table once; every loader below calls it first.
void RegisterPlatformStrings();

// The text of a platform or application string; empty when absent.
CString LoadUiString(UINT nID);

// Replaces %1 to %9 in the string nID by the given texts; any other text is kept.
CString FormatUiString(UINT nID, std::initializer_list<LPCTSTR> args);
// The same on a text already loaded.
CString FormatPlaceholders(const CString& pattern, std::initializer_list<LPCTSTR> args);
