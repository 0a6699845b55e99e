// The C library's number formats for the calls a thread makes: drivers
// format and parse numbers with it (psqlODBC sent a DECIMAL parameter typed
// "3.50" as "3,50" under a German locale, which the server refused with
// "invalid input syntax for type numeric"). Set for one thread only, so the
// window thread keeps the user's locale.
#pragma once

#include <locale.h>

#include <clocale>

class ClassicNumbersOnThisThread {
 public:
  ClassicNumbersOnThisThread()
      : m_locale(::newlocale(LC_NUMERIC_MASK, "C", ::duplocale(LC_GLOBAL_LOCALE))) {
    if (m_locale != static_cast<locale_t>(0)) m_previous = ::uselocale(m_locale);
  }
  ~ClassicNumbersOnThisThread() {
    if (m_locale == static_cast<locale_t>(0)) return;
    ::uselocale(m_previous);
    ::freelocale(m_locale);
  }
  ClassicNumbersOnThisThread(const ClassicNumbersOnThisThread&) = delete;
  ClassicNumbersOnThisThread& operator=(const ClassicNumbersOnThisThread&) = delete;

 private:
  locale_t m_locale;
  locale_t m_previous = LC_GLOBAL_LOCALE;
};
