// Text between the engine's 8-bit CString (UTF-8) and Qt's QString.
#pragma once

#include <QString>

#include "platform/core/cstring.h"

inline QString ToQString(LPCTSTR psz) { return QString::fromUtf8(psz ? psz : ""); }
inline QString ToQString(const CString& s) {
  return QString::fromUtf8(s.GetString(), s.GetLength());
}
inline CString FromQString(const QString& s) {
  QByteArray bytes = s.toUtf8();
  return CString(bytes.constData(), static_cast<int>(bytes.size()));
}
