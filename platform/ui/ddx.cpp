// The platform's exchanges between controls and plain members.
#include <QRadioButton>
#include <vector>

#include "platform/core/diag.h"
#include "platform/ui/controls.h"
#include "platform/ui/numtext.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

namespace {

// Shows the kind's prompt and ends the exchange on the control prepared last.
[[noreturn]] void FailParse(CDataExchange* pDX, UINT nIDPrompt) {
  // The prompt is shown before Fail, which does not come back, as the noreturn above promises;
  // code after a FailParse call runs only on parsed input.
  AppMessageBox(nIDPrompt, MSG_ICONEXCLAMATION, nIDPrompt);
  pDX->Fail();
}

// Saves through parse or shows through format, on an edit control.
template <class T, class Parse, class Format>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt, Parse parse,
                    Format format) {
  CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The text is parsed into a local first, so the member keeps its old value when the text is
    // refused.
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
      [](const CString& text, T& out) { return numtext::ParseInteger(text, out); },
      [](T v) { return numtext::FormatInteger(v); });
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.GetSafeWidget() != nullptr) return;  // attached by an earlier exchange
  CWnd* pControl = pDX->PrepareCtrl(nIDC);
  // The member takes the widget that PrepareCtrl found for nIDC. The direction is not looked at:
  // the first exchange attaches it, whether that one saves or shows.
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
      [](const CString& text, float& out) { return numtext::ParseReal(text, out); },
      [](float v) { return numtext::FormatReal(v); });
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  ExchangeNumber(
      pDX, nIDC, value, IDP_PARSE_REAL,
      [](const CString& text, double& out) { return numtext::ParseReal(text, out); },
      [](double v) { return numtext::FormatReal(v); });
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax) {
  // Both ends are allowed: with 1 and 10, 10 passes and 11 brings the prompt. No control ID comes
  // in, so the failure falls on the control prepared last; call this right after the DDX_Text of
  // the same value. That DDX_Text has stored the number by then, so a refused one stays in the
  // member.
  if (!pDX->m_bSaveAndValidate || (value >= nMin && value <= nMax)) return;
  const CString strPrompt = FormatUiString(
      IDP_PARSE_INT_RANGE, {numtext::FormatInteger(nMin), numtext::FormatInteger(nMax)});
  AppMessageBox(strPrompt, MSG_OK | MSG_ICONEXCLAMATION, IDP_PARSE_INT_RANGE);
  pDX->Fail();
}

namespace {

BOOL IsRadio(QWidget* w) { return qobject_cast<QRadioButton*>(w) != nullptr; }
// BuildDialogControls sets this property from CTL_GROUP; a widget without it reads as false.
BOOL StartsGroup(QWidget* w) { return w->property("quillonGroupStart").toBool(); }

// The radio buttons of the group that begins at pFirst, in template order.
std::vector<QRadioButton*> RadioGroup(QWidget* pFirst) {
  std::vector<QRadioButton*> group;
  QWidget* parent = pFirst->parentWidget();
  const auto siblings = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  bool inGroup = false;
  for (QWidget* w : siblings) {
    // pFirst is matched before the tests below, since it may carry the group mark itself and would
    // end the walk at once. With the children label, A (marked), B, C (marked), starting at A
    // gives A and B.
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
    // The value is a place within the group, counted from 0, not a control ID; -1 stays when no
    // button is checked.
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->isChecked()) value = static_cast<int>(i);
    return;
  }
  // A value that matches no place, such as -1, passes false for every button.
  for (size_t i = 0; i < group.size(); ++i)
    SetButtonChecked(group[i], static_cast<int>(i) == value);
}
