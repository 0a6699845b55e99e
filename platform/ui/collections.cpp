/*
 * Builds and reads the connect strings that open an SQLite file without a data source, and keeps a
 * short list of opened collections in the user's settings. The list is stored as strings tagged by
 * kind: RememberCollection writes them, newest first, and RememberedCollections turns them back
 * into names and paths. The maker callback is held here too, apart from the settings.
 */
#include "platform/ui/collections.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "platform/ui/qtconv.h"
#include "platform/ui/qthost.h"

namespace {

const QString kDataSourceTag = QStringLiteral("dsn:");
const QString kFileTag = QStringLiteral("file:");

// The user's settings of the program, in its XDG configuration folder.
QSettings UserSettings() { return QSettings(QStringLiteral("quillon"), QStringLiteral("quillon")); }

QString SettingsKey() { return QStringLiteral("Collections/remembered"); }

// A static inside the function is built at the first call, so a maker can be set whatever order
// the program's globals are built in.
CollectionMaker& Maker() {
  static CollectionMaker maker;
  return maker;
}

}  // namespace

BOOL MakeCollectionFileConnect(const CString& strPath, CString& strConnect) {
  if (strPath.IsEmpty() || strPath.Find(';') >= 0) return FALSE;
  const QString absolute = QFileInfo(ToQString(strPath)).absoluteFilePath();
  strConnect =
      CString("DRIVER={") + kCollectionFileDriver + "};NoCreat=1;Database=" + FromQString(absolute);
  return TRUE;
}

// DSN is tested as well as the driver, so a string that holds both counts as a data source, not as
// a file.
CString CollectionFileOf(const CString& strConnect) {
  CString strDriver = GetConnectValue(strConnect, "DRIVER");
  if (strDriver.CompareNoCase(kCollectionFileDriver) != 0) return CString();
  if (!GetConnectValue(strConnect, "DSN").IsEmpty()) return CString();
  return GetConnectValue(strConnect, "Database");
}

std::vector<RememberedCollection> RememberedCollections() {
  std::vector<RememberedCollection> remembered;
  const QStringList entries = UserSettings().value(SettingsKey()).toStringList();
  for (const QString& entry : entries) {
    // Tested before the entry is read: entries with neither tag are skipped and do not use up a
    // place.
    if (static_cast<int>(remembered.size()) == kRememberedCollectionsMax) break;
    if (entry.startsWith(kDataSourceTag))
      remembered.push_back({FALSE, FromQString(entry.mid(kDataSourceTag.size()))});
    else if (entry.startsWith(kFileTag))
      remembered.push_back({TRUE, FromQString(entry.mid(kFileTag.size()))});
  }
  return remembered;
}

void RememberCollection(const CString& strConnect) {
  const CString strDsn = GetConnectValue(strConnect, "DSN");
  const CString strFile = CollectionFileOf(strConnect);
  QString entry;
  if (!strDsn.IsEmpty())
    entry = kDataSourceTag + ToQString(strDsn);
  else if (!strFile.IsEmpty())
    entry = kFileTag + ToQString(strFile);
  else
    return;  // a connect string of the user's own names nothing to offer again
  QSettings settings = UserSettings();
  QStringList entries = settings.value(SettingsKey()).toStringList();
  // Removing before prepending moves a reopened collection to the front without a duplicate: with
  // six stored, it goes to five and back to six. A new one makes seven, and the last is dropped.
  entries.removeAll(entry);
  entries.prepend(entry);
  while (entries.size() > kRememberedCollectionsMax) entries.removeLast();
  settings.setValue(SettingsKey(), entries);
}

void SetCollectionMaker(CollectionMaker maker) { Maker() = std::move(maker); }

const CollectionMaker& GetCollectionMaker() { return Maker(); }
