// The platform's exchanges between controls and plain members.
#include <QRadioButton>
#include <cfloat>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/core/diag.h"
#include "platform/ui/controls.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

namespace {

std::string TrimBlanks(const CString& text) {
  std::string s(text.GetString(), text.GetLength());
  const char* blanks = " \t";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Base 10, an optional sign (none for unsigned kinds), blanks and tabs around, in range.
template <class T>
bool ParseInteger(const CString& text, T& out) {
  std::string s = TrimBlanks(text);
  size_t start = 0;
  if (!s.empty() && s[0] == '+') start = 1;
  if (std::is_unsigned_v<T> && !s.empty() && s[0] == '-') return false;
  if (start == s.size()) return false;
  // A sign is accepted once, in front of the digits.
  if (start == 1 && (s[1] == '+' || s[1] == '-')) return false;
  const char* first = s.data() + start;
  const char* last = s.data() + s.size();
  T value{};
  auto [end, ec] = std::from_chars(first, last, value, 10);
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

// Decimal digits with an optional point and exponent; no hexadecimal, infinity or NaN.
template <class T>
bool ParseReal(const CString& text, T& out) {
  std::string s = TrimBlanks(text);
  size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
  size_t lead = (start == 0 && !s.empty() && s[0] == '-') ? 1 : start;
  if (lead >= s.size()) return false;
  // The first character after the sign decides: "inf" and "nan" never get this far.
  if (!(s[lead] >= '0' && s[lead] <= '9') && s[lead] != '.') return false;
  const char* first = s.data() + start;
  const char* last = s.data() + s.size();
  T value{};
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

template <class T>
CString FormatReal(T value, int precision) {
  char buf[64];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  return ec == std::errc() ? CString(buf, static_cast<int>(end - buf)) : CString();
}

// Shows the kind's prompt and ends the exchange on the control prepared last.
[[noreturn]] void FailParse(CDataExchange* pDX, UINT nIDPrompt) {
  AppMessageBox(nIDPrompt, MSG_ICONEXCLAMATION, nIDPrompt);
  pDX->Fail();
}

// Saves through parse or shows through format, on an edit control.
template <class T, class Parse, class Format>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt, Parse parse,
                    Format format) {
  CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    T parsed{};
    if (!parse(pControl->GetWindowText(), parsed)) FailParse(pDX, nIDPrompt);
    value = parsed;
  } else {
    SetWindowTextIfChanged(pControl, format(value));
  }
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt) {
  ExchangeNumber(
      pDX, nIDC, value, nIDPrompt,
      [](const CString& text, T& out) { return ParseInteger(text, out); },
      [](T v) { return CString(std::to_string(v).c_str()); });
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.GetSafeWidget() != nullptr) return;  // attached by an earlier exchange
  CWnd* pControl = pDX->PrepareCtrl(nIDC);
  rControl.Attach(pControl->GetSafeWidget());
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = pControl->GetWindowText();
  else
    SetWindowTextIfChanged(pControl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, IDP_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  ExchangeInteger(pDX, nIDC, value, IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  ExchangeInteger(pDX, nIDC, value, IDP_PARSE_BYTE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  ExchangeNumber(
      pDX, nIDC, value, IDP_PARSE_REAL,
      [](const CString& text, float& out) { return ParseReal(text, out); },
      [](float v) { return FormatReal(v, FLT_DIG); });
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  ExchangeNumber(
      pDX, nIDC, value, IDP_PARSE_REAL,
      [](const CString& text, double& out) { return ParseReal(text, out); },
      [](double v) { return FormatReal(v, DBL_DIG); });
}

namespace {

BOOL IsRadio(QWidget* w) { return qobject_cast<QRadioButton*>(w) != nullptr; }
BOOL StartsGroup(QWidget* w) { return w->property("quillonGroupStart").toBool(); }

// The radio buttons of the group that begins at pFirst, in template order.
std::vector<QRadioButton*> RadioGroup(QWidget* pFirst) {
  std::vector<QRadioButton*> group;
  QWidget* parent = pFirst->parentWidget();
  const auto siblings = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  bool inGroup = false;
  for (QWidget* w : siblings) {
    if (w == pFirst) {
      inGroup = true;
    } else if (!inGroup) {
      continue;
    } else if (!IsRadio(w) || StartsGroup(w)) {
      break;
    }
    group.push_back(static_cast<QRadioButton*>(w));
  }
  return group;
}

}  // namespace

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  QWidget* pFirst = pDX->PrepareCtrl(nIDC)->GetSafeWidget();
  ASSERT(IsRadio(pFirst));
  const std::vector<QRadioButton*> group = RadioGroup(pFirst);
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->isChecked()) value = static_cast<int>(i);
    return;
  }
  for (size_t i = 0; i < group.size(); ++i)
    SetButtonChecked(group[i], static_cast<int>(i) == value);
}
