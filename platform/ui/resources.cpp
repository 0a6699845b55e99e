/*
 * Holds the program's dialog templates, menus, accelerators and pictures in tables, and converts
 * dialog units to pixels. The Add functions fill the tables and the Find functions return a
 * pointer into them, or null for an unknown key. Pictures are kept as XPM pointers, and each Load
 * call builds new Qt objects from them. For layout, DialogFont gives the font that DialogBaseUnits
 * measures, and DialogUnitsToPixels scales by that measure.
 */
#include "platform/ui/resources.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>
#include <string>
#include <utility>

#include "platform/core/diag.h"

namespace {

// Entries are never removed and a map does not move its nodes, so a pointer from Find stays good
// while more are added.
template <class Key, class T>
class ResourceTable {
 public:
  void Add(const Key& key, T value) {
    // Keys must be unique; emplace would keep the first value and not replace it.
    ASSERT(m_items.find(key) == m_items.end());
    m_items.emplace(key, std::move(value));
  }
  const T* Find(const Key& key) const {
    auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : &it->second;
  }

 private:
  std::map<Key, T> m_items;
};

// Function statics: resources may be registered from other static initialisers.
ResourceTable<UINT, DialogTemplate>& Dialogs() {
  static ResourceTable<UINT, DialogTemplate> table;
  return table;
}
ResourceTable<std::string, DialogTemplate>& NamedDialogs() {
  static ResourceTable<std::string, DialogTemplate> table;
  return table;
}
ResourceTable<UINT, MenuDef>& Menus() {
  static ResourceTable<UINT, MenuDef> table;
  return table;
}
ResourceTable<UINT, AcceleratorTableDef>& Accelerators() {
  static ResourceTable<UINT, AcceleratorTableDef> table;
  return table;
}
// A picture and, when there is one, the same picture drawn at twice its size.
struct Picture {
  // Only the pointers are stored, so the arrays must outlive the table.
  const char* const* xpm;
  const char* const* xpm2x;
};

ResourceTable<UINT, Picture>& Bitmaps() {
  static ResourceTable<UINT, Picture> table;
  return table;
}
ResourceTable<UINT, Picture>& Icons() {
  static ResourceTable<UINT, Picture> table;
  return table;
}

}  // namespace

void AddDialogTemplate(UINT nID, DialogTemplate tmpl) { Dialogs().Add(nID, std::move(tmpl)); }
void AddDialogTemplate(LPCTSTR lpszName, DialogTemplate tmpl) {
  // The name becomes a std::string key, compared by content and case; it must not be null.
  NamedDialogs().Add(lpszName, std::move(tmpl));
}
const DialogTemplate* FindDialogTemplate(UINT nID) { return Dialogs().Find(nID); }
const DialogTemplate* FindDialogTemplate(LPCTSTR lpszName) { return NamedDialogs().Find(lpszName); }

QFont DialogFont(const DialogTemplate& tmpl) { return QFont(tmpl.faceName, tmpl.pointSize); }

QSize DialogBaseUnits(const QFont& font) {
  QFontMetrics metrics(font);
  const int width =
      metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Average width of the 52 letters, rounded to the nearest pixel: 390 / 26 = 15, then (15 + 1) /
  // 2 = 8, for an average of 7.5.
  return QSize((width / 26 + 1) / 2, metrics.height());
}

QRect DialogUnitsToPixels(const QRect& units, const QSize& base) {
  // Multiplying before dividing keeps the precision: 50 units at a base width of 7 are 350 / 4 =
  // 87 pixels, where 7 / 4 first would give 50.
  return QRect(units.x() * base.width() / 4, units.y() * base.height() / 8,
               units.width() * base.width() / 4, units.height() * base.height() / 8);
}

void AddMenuResource(UINT nID, MenuDef menu) { Menus().Add(nID, std::move(menu)); }
const MenuDef* FindMenuResource(UINT nID) { return Menus().Find(nID); }
void AddAcceleratorResource(UINT nID, AcceleratorTableDef table) {
  Accelerators().Add(nID, std::move(table));
}
const AcceleratorTableDef* FindAcceleratorResource(UINT nID) { return Accelerators().Find(nID); }

void AddBitmapResource(UINT nID, const char* const* xpm, const char* const* xpm2x) {
  Bitmaps().Add(nID, {xpm, xpm2x});
}
BOOL LoadBitmapResource(UINT nID, QImage& image, QImage* pImage2x) {
  const Picture* picture = Bitmaps().Find(nID);
  if (picture == nullptr) return FALSE;
  image = QImage(picture->xpm);
  // Without a larger picture the caller's image is cleared, not left as it was; the result depends
  // on the first picture alone. An unknown ID touches neither.
  if (pImage2x != nullptr)
    *pImage2x = picture->xpm2x != nullptr ? QImage(picture->xpm2x) : QImage();
  return !image.isNull();
}

void AddIconResource(UINT nID, const char* const* xpm, const char* const* xpm2x) {
  Icons().Add(nID, {xpm, xpm2x});
}
BOOL LoadIconResource(UINT nID, QIcon& icon) {
  const Picture* picture = Icons().Find(nID);
  if (picture == nullptr) return FALSE;
  // A QPixmap needs the QGuiApplication, so icons can be registered before it exists but not
  // loaded. The icon is assigned only once the picture proves readable.
  QPixmap pixmap(picture->xpm);
  if (pixmap.isNull()) return FALSE;
  icon = QIcon(pixmap);
  // The icon picks the larger picture where the screen scales by 2.
  if (picture->xpm2x != nullptr) icon.addPixmap(QPixmap(picture->xpm2x));
  return TRUE;
}
