// The import's words in the user's language. The import is free of Qt: its
// texts are marked as the program's others are (lupdate reads
// QT_TRANSLATE_NOOP("Quillon", ...) by name) and put through the translator
// the program gives it; without one they stay English.
#pragma once

#include <initializer_list>
#include <string>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

using ImportTranslator = std::string (*)(const char* pszEnglish);

// Set once at start, before any import runs; a folder's reading thread uses it too.
void SetImportTranslator(ImportTranslator translator);

// The text in the user's language with %1 to %9 replaced by the values given.
std::string ImportWords(const char* pszEnglish, std::initializer_list<std::string> values = {});
