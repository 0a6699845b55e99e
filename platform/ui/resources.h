// The program's window resources as small C++ descriptions, registered by number:
// dialog templates (in dialog units), menus, accelerator tables, bitmaps and icons.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class QIcon;
class QImage;

enum class CtlKind {
  Static,
  Icon,  // shows icon resource nResource
  Edit,
  ComboBox,
  ListBox,
  PushButton,
  DefPushButton,
  CheckBox,
  ThreeStateBox,  // a check box with the indeterminate state
  RadioButton,    // checks itself and unchecks the others of its group
  GroupBox,
};

// Style flags of a template control.
constexpr DWORD CTL_GROUP = 0x0001;  // begins a group (radio buttons end at the next one)
constexpr DWORD CTL_TABSTOP = 0x0002;
constexpr DWORD CTL_READONLY = 0x0004;  // edit
constexpr DWORD CTL_RIGHT = 0x0008;     // static text aligned right
constexpr DWORD CTL_CENTER = 0x0010;    // static text centred
constexpr DWORD CTL_SORT = 0x0020;      // combo and list boxes keep their entries in text order
constexpr DWORD CTL_DROPDOWN = 0x0040;  // combo box with an edit part; without: a drop-down list
constexpr DWORD CTL_VSCROLL = 0x0080;
constexpr DWORD CTL_BORDER = 0x0100;
constexpr DWORD CTL_AUTOHSCROLL = 0x0200;
constexpr DWORD CTL_DISABLED = 0x0400;
// On a form wider than its template: the control widens by the extra width, or
// moves right by it (a control right of a widening one, and its label).
constexpr DWORD CTL_STRETCH = 0x0800;
constexpr DWORD CTL_FOLLOW = 0x1000;

// One control, in tab order. A combo box's cy includes its dropped-down list.
struct DialogControl {
  CtlKind kind;
  int nID;  // ID_NONE for none
  const char* text;
  int x, y, cx, cy;  // dialog units
  DWORD style = 0;
  UINT nResource = 0;  // the icon of an Icon control
};

struct DialogTemplate {
  int x, y, cx, cy;  // dialog units; a form uses only the size
  const char* caption = "";
  const char* faceName = "Sans Serif";
  int pointSize = 8;
  std::vector<DialogControl> controls;
};

// Registering a number (or name) twice is a programming error.
void AddDialogTemplate(UINT nID, DialogTemplate tmpl);
void AddDialogTemplate(LPCTSTR lpszName, DialogTemplate tmpl);
const DialogTemplate* FindDialogTemplate(UINT nID);  // nullptr when absent
const DialogTemplate* FindDialogTemplate(LPCTSTR lpszName);

// The template's font, its base units (x: average character width, y: height) and the
// conversion: pixels = x * base.x / 4 and y * base.y / 8.
QFont DialogFont(const DialogTemplate& tmpl);
QSize DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const QRect& units, const QSize& base);

// A menu bar: popups of items; an item without text is a separator. "\t" and what
// follows in an item's text is left to the accelerators, which show themselves.
struct MenuItemDef {
  const char* text;
  UINT nID;
};
struct MenuPopupDef {
  const char* title;
  std::vector<MenuItemDef> items;
};
using MenuDef = std::vector<MenuPopupDef>;
// Keys as QKeySequence reads them: "Ctrl+Z", "Alt+Backspace", "Shift+Ins", "F6".
struct AcceleratorDef {
  const char* keys;
  UINT nID;
};
using AcceleratorTableDef = std::vector<AcceleratorDef>;

void AddMenuResource(UINT nID, MenuDef menu);
const MenuDef* FindMenuResource(UINT nID);
void AddAcceleratorResource(UINT nID, AcceleratorTableDef table);
const AcceleratorTableDef* FindAcceleratorResource(UINT nID);
// Images in XPM form (the array stays the caller's; it is read when first loaded),
// each with the same picture drawn at twice the size for screens that scale by 2.
void AddBitmapResource(UINT nID, const char* const* xpm, const char* const* xpm2x = nullptr);
// pImage2x, when given, receives the larger picture, or a null image when there is none.
BOOL LoadBitmapResource(UINT nID, QImage& image, QImage* pImage2x = nullptr);
void AddIconResource(UINT nID, const char* const* xpm, const char* const* xpm2x = nullptr);
BOOL LoadIconResource(UINT nID, QIcon& icon);
