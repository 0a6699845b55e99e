// The program's texts in the user's language. The English texts are the
// sources: each is marked where it is written, QT_TRANSLATE_NOOP("Quillon",
// "...") (lupdate reads the mark as written, so the context is spelled out),
// and translated where it is shown. German and French
// ship; a text a translation lacks stays English.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/core/cstring.h"

// Installs the translation for the user's languages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as Qt reads them), once for each application object;
// nothing for English.
void InstallTranslations();

// The text in the user's language (the English source when none).
QString Translated(const char* pszEnglish);
CString TranslatedText(const CString& strEnglish);
