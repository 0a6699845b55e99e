/*
 * Turns a string number of the windowing layer or the application into the text the user sees. A
 * lookup first makes sure that this layer's table is registered, then fetches the English text by
 * number and translates it. Placeholders are filled last, on the translated pattern, so a
 * translation may put %1 and %2 in another order. The table keeps plain English because
 * translation happens at each load, with the English text as the key.
 */
#include "platform/ui/uistrings.h"

#include <QtGlobal>
#include <iterator>
#include <vector>

#include "platform/core/stringtable.h"
#include "platform/ui/translate.h"

namespace {

// 61713 to 61715 are this layer's own wording: the numeric exchanges that would
// show them are not used by the program.
const StringResource kPlatformStrings[] = {
    {IDS_UNTITLED, QT_TRANSLATE_NOOP("Quillon", "Untitled")},
    {IDS_WAITING_FOR, QT_TRANSLATE_NOOP("Quillon", "Waiting for the data source: %1")},
    {IDS_WAIT_KEYS, QT_TRANSLATE_NOOP("Quillon", "(Esc cancels)")},
    {IDS_CANCELLING,
     QT_TRANSLATE_NOOP("Quillon", "Cancelling: waiting for the data source to stop %1")},
    {IDS_CANCEL_WAIT, QT_TRANSLATE_NOOP("Quillon", "Cancel")},
    {IDP_QUIT_WHILE_WAITING,
     QT_TRANSLATE_NOOP("Quillon", "The data source has not finished %1 yet.\nStop it and quit?")},
    {IDP_QUIT_WITHOUT_WAITING, QT_TRANSLATE_NOOP("Quillon",
                                                 "The data source has still not stopped.\nQuit "
                                                 "without waiting for it? What is not stored yet "
                                                 "is lost.")},
    {IDP_FAILED_TO_CREATE_DOC, QT_TRANSLATE_NOOP("Quillon", "Failed to create empty document.")},
    {IDP_INTERNAL_FAILURE, QT_TRANSLATE_NOOP("Quillon", "Internal application error.")},
    {IDP_COMMAND_FAILURE, QT_TRANSLATE_NOOP("Quillon", "Command failed.")},
    {IDP_PARSE_INT, QT_TRANSLATE_NOOP("Quillon", "Please enter an integer.")},
    {IDP_PARSE_REAL, QT_TRANSLATE_NOOP("Quillon", "Please enter a number.")},
    {IDP_PARSE_INT_RANGE,
     QT_TRANSLATE_NOOP("Quillon", "Please enter an integer between %1 and %2.")},
    {IDP_PARSE_REAL_RANGE,
     QT_TRANSLATE_NOOP("Quillon", "Please enter a number between %1 and %2.")},
    {IDP_PARSE_STRING_SIZE,
     QT_TRANSLATE_NOOP("Quillon", "Please enter no more than %1 characters.")},
    {IDP_PARSE_RADIO_BUTTON, QT_TRANSLATE_NOOP("Quillon", "Please select a button.")},
    {IDP_PARSE_BYTE, QT_TRANSLATE_NOOP("Quillon", "Please enter an integer between 0 and 255.")},
    {IDP_PARSE_UINT, QT_TRANSLATE_NOOP("Quillon", "Please enter a positive integer.")},
    {IDP_PARSE_STRING_NUL, QT_TRANSLATE_NOOP("Quillon",
                                             "Please enter the text without the NUL character "
                                             "(code 0) it holds: a field cannot store it.")},
};

}  // namespace

void RegisterPlatformStrings() {
  // The initializer of a local static runs once, on the first call, so repeated calls do not add
  // the table again.
  static const bool registered = [] {
    AddStringResources(kPlatformStrings, std::size(kPlatformStrings));
    return true;
  }();
  (void)registered;
}

CString LoadUiString(UINT nID) {
  RegisterPlatformStrings();
  // An empty text passes through TranslatedText unchanged, without a translation lookup.
  return TranslatedText(LoadStringResource(nID));
}

// Walks the pattern once and builds a separate result, so a %1 inside an inserted value is not
// replaced in turn. The pattern "%2 of %1" with the values "9" and "3" gives "3 of 9".
CString FormatPlaceholders(const CString& pattern, std::initializer_list<LPCTSTR> args) {
  const std::vector<LPCTSTR> values(args);
  CString out;
  for (int i = 0; i < pattern.GetLength(); ++i) {
    char ch = pattern[i];
    // After the last character next is NUL, which fails the digit test, so a % at the end is
    // copied as it stands.
    char next = i + 1 < pattern.GetLength() ? pattern[i + 1] : '\0';
    // Only one digit is read, and it needs a matching value: with two values %3 stays in the text,
    // and %10 is %1 followed by a 0. Doubling does not escape: "%%1" gives a % and then the first
    // value.
    if (ch == '%' && next >= '1' && next <= '9' &&
        static_cast<size_t>(next - '1') < values.size()) {
      out += values[next - '1'];
      // Passes the digit; the loop's own step passes the %.
      ++i;
    } else {
      out += ch;
    }
  }
  return out;
}

CString FormatUiString(UINT nID, std::initializer_list<LPCTSTR> args) {
  return FormatPlaceholders(LoadUiString(nID), args);
}
