// The C library's number formats for the driver calls a thread makes: drivers
// format and parse numbers with it (psqlODBC sent a DECIMAL parameter typed
// "3.50" as "3,50" under a German locale, which the server refused with
// "invalid input syntax for type numeric", and read a DECIMAL as "3,50").
// Set for one thread while it lives in the guard, so the rest of the window
// thread keeps the user's locale; the locale object is made once.
#pragma once

#include <clocale>
#include <locale.h>

class ClassicNumbersOnThisThread {
 public:
  ClassicNumbersOnThisThread() {
    static const locale_t classic =
        ::newlocale(LC_NUMERIC_MASK, "C", ::duplocale(LC_GLOBAL_LOCALE));
    if (classic != static_cast<locale_t>(0)) m_previous = ::uselocale(classic);
  }
  ~ClassicNumbersOnThisThread() {
    if (m_previous != static_cast<locale_t>(0)) ::uselocale(m_previous);
  }
  ClassicNumbersOnThisThread(const ClassicNumbersOnThisThread&) = delete;
  ClassicNumbersOnThisThread& operator=(const ClassicNumbersOnThisThread&) = delete;

 private:
  locale_t m_previous = static_cast<locale_t>(0);
};
