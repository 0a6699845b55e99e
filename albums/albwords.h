// Words the album form's messages about stored values are made of.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/textdirection.h"
#include "platform/ui/translate.h"

// A value as a message quotes it, "(empty)" for none; isolated, so that a name
// in Arabic or Hebrew keeps its own direction and never reorders the sentence
// around it.
inline CString QuotedValue(const CString& strValue) {
  return strValue.IsEmpty() ? TranslatedText(QT_TRANSLATE_NOOP("Quillon", "(empty)"))
                            : "\"" + Isolated(strValue) + "\"";
}

// "Label Company", "Label Company and Album Notes", "A, B and C".
inline CString JoinedLabels(const std::vector<CString>& labels) {
  CString strText;
  for (size_t i = 0; i < labels.size(); ++i) {
    if (i > 0)
      strText += i + 1 == labels.size() ? TranslatedText(QT_TRANSLATE_NOOP("Quillon", " and "))
                                        : CString(", ");
    strText += labels[i];
  }
  return strText;
}
