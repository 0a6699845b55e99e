// Translations compiled into the program (":/i18n/quillon_<language>.qm"), and
// Qt's own for its standard buttons where the system has them.
#include "platform/ui/translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/ui/qtconv.h"

void InstallTranslations() {
  // Once per application object: the translators go with the one they were given to.
  static QPointer<QCoreApplication> installedFor;
  QCoreApplication* pApp = QCoreApplication::instance();
  if (pApp == nullptr || installedFor == pApp) return;
  installedFor = pApp;
  const QLocale locale = QLocale::system();
  // Owned by the application from here: they translate until it ends.
  auto* own = new QTranslator(pApp);
  if (own->load(locale, QStringLiteral("quillon"), QStringLiteral("_"), QStringLiteral(":/i18n")))
    QCoreApplication::installTranslator(own);
  auto* qt = new QTranslator(pApp);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
}

QString Translated(const char* pszEnglish) {
  return QCoreApplication::translate("Quillon", pszEnglish);
}

CString TranslatedText(const CString& strEnglish) {
  if (strEnglish.IsEmpty()) return strEnglish;
  return FromQString(Translated(strEnglish.GetString()));
}
