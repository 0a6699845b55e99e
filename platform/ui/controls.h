// Wrappers of the template controls: static text, edit, button, combo box, list box.
// Each refers to the widget the form made (DDX_Control or SubclassDlgItem attaches it).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/wnd.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListView;
class ListModel;

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic();

  // One line, cut in the middle with an ellipsis when wider than the control (again
  // whenever it is resized); the whole text is the tool tip.
  void SetElidedText(LPCTSTR lpszText);
  CString GetFullText() const;  // what SetElidedText was given
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit();

  void LimitText(int nMaxChars = 0);  // 0: no limit of its own
  int GetLimitText() const;
  // Characters nStart up to nEnd; (0, -1) selects everything, nStart -1 nothing.
  void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
  void GetSel(int& nStart, int& nEnd) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL IsReadOnly() const;
  BOOL GetModify() const;  // changed by the user since the last SetModify(FALSE)
  void SetModify(BOOL bModified = TRUE);

 private:
  QLineEdit* Edit() const;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton();

  int GetCheck() const;  // 0 unchecked, 1 checked, 2 indeterminate
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;  // BTN_ values

 private:
  QAbstractButton* Button() const;
};

// One entry for a one-step fill.
struct ListEntry {
  CString text;
  DWORD_PTR data = 0;
};

// A piece of an entry's text, read where it lies.
struct ListText {
  ListText(const CString& s) : pch(s.GetString()), nLength(s.GetLength()) {}
  ListText(LPCTSTR psz);
  const char* pch;
  int nLength;
};

// The entries of a one-step fill, gathered as they are read: their texts side by
// side in one buffer, so that 100,000 names take a few allocations, not 100,000.
class ListEntries {
 public:
  ListEntries() = default;
  explicit ListEntries(const std::vector<ListEntry>& entries);
  // One entry whose text is the pieces one after another.
  void Add(std::initializer_list<ListText> pieces, DWORD_PTR data);

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const char* GetText(int nIndex) const { return m_texts.data() + m_entries[nIndex].offset; }
  int GetLength(int nIndex) const { return m_entries[nIndex].nLength; }
  DWORD_PTR GetData(int nIndex) const { return m_entries[nIndex].data; }
  size_t GetTextBytes() const { return m_texts.size(); }

 private:
  struct Entry {
    size_t offset;
    int nLength;
    DWORD_PTR data;
  };
  std::string m_texts;  // UTF-8
  std::vector<Entry> m_entries;
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox();

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);  // -1 clears; LIST_ERR when out of range
  // The entry's index: its sorted place when the combo sorts, otherwise the end.
  int AddString(LPCTSTR lpszString);
  void AddStrings(const std::vector<ListEntry>& entries);  // a large fill in one step
  void AddStrings(const ListEntries& entries);
  void ResetContent();
  DWORD_PTR GetItemData(int nIndex) const;  // LIST_ERR cast when out of range
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  int FindItemData(DWORD_PTR dwItemData) const;  // the first entry holding it, or LIST_ERR
  void GetLBText(int nIndex, CString& rString) const;
  CString GetLBText(int nIndex) const;
  int GetLBTextLen(int nIndex) const;
  // Prefix (FindString) or whole-text (FindStringExact) search ignoring case, after
  // nStartAfter (-1: from the top) and round again.
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nStartAfter, LPCTSTR lpszString) const;
  // Selects what FindString finds; the selection stays when nothing matches.
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  // What stands in an editable combo's edit, to be put back after its entries
  // change: the text, where its selection is anchored and where the cursor
  // stands (equal: nothing selected), and the part the completer completes.
  struct EditState {
    CString strText;
    int nAnchor = 0;
    int nCursor = 0;
    CString strCompleted;
  };
  EditState GetEditState() const;
  void SetEditState(const EditState& state);

 private:
  QComboBox* Combo() const;
  ListModel* Model() const;
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  CListBox();

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);  // -1 clears
  int AddString(LPCTSTR lpszString);
  void AddStrings(const std::vector<ListEntry>& entries);
  void AddStrings(const ListEntries& entries);
  void ResetContent();
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nStartAfter, LPCTSTR lpszString) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);

 private:
  QListView* List() const;
  ListModel* Model() const;
};

// Checks or unchecks a button; a radio button also when it is the checked one of its group.
void SetButtonChecked(QAbstractButton* button, bool bChecked);

// A new wrapper of the class that fits the control, referring to it.
std::unique_ptr<CWnd> NewControlWrapper(QWidget* pControl);

// The model a combo or list box made from a template works on.
ListModel* ListModelOf(QWidget* pControl);
