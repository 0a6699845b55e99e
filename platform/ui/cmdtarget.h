// Command targets: objects with a command map (command id -> handler, and
// command-enabling entries), and CCmdUI, the object an enabling handler sets.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/ui/uitypes.h"

class CCmdTarget;
class CCmdUI;

// Set by a probe: OnCmdMsg then only says whether a handler exists.
struct CmdHandlerInfo {
  CCmdTarget* pTarget = nullptr;
};

enum class CmdEntryKind {
  Command,    // void (T::*)(): handled once called
  CommandEx,  // BOOL (T::*)(UINT nID): FALSE passes the command on
  Enable,     // void (T::*)(CCmdUI*)
  Notify,     // void (T::*)(): a control's notification with its code
};

struct CmdEntry {
  UINT nID;
  CmdEntryKind kind;
  int nCode;  // the notification code for Notify entries
  BOOL (*pfn)(CCmdTarget* pTarget, UINT nID, CCmdUI* pCmdUI);
};

struct CommandMap {
  const CommandMap* pBaseMap;
  const CmdEntry* pEntries;
  size_t nEntries;
};

namespace cmdmap_detail {
template <class M>
struct ClassOf;
template <class T, class R, class... A>
struct ClassOf<R (T::*)(A...)> {
  using type = T;
};
template <auto Pmf>
using ClassOfT = typename ClassOf<decltype(Pmf)>::type;
}  // namespace cmdmap_detail

// Entries of a command map, for IMPLEMENT_COMMAND_MAP.
template <auto Pmf>
CmdEntry OnCommandEntry(UINT nID) {
  using T = cmdmap_detail::ClassOfT<Pmf>;
  static_assert(std::is_same_v<decltype(Pmf), void (T::*)()>, "handler: void f()");
  return {nID, CmdEntryKind::Command, CMD_COMMAND, [](CCmdTarget* p, UINT, CCmdUI*) -> BOOL {
            (static_cast<T*>(p)->*Pmf)();
            return TRUE;
          }};
}

template <auto Pmf>
CmdEntry OnCommandExEntry(UINT nID) {
  using T = cmdmap_detail::ClassOfT<Pmf>;
  static_assert(std::is_same_v<decltype(Pmf), BOOL (T::*)(UINT)>, "handler: BOOL f(UINT)");
  return {nID, CmdEntryKind::CommandEx, CMD_COMMAND,
          [](CCmdTarget* p, UINT id, CCmdUI*) { return (static_cast<T*>(p)->*Pmf)(id); }};
}

template <auto Pmf>
CmdEntry OnEnableEntry(UINT nID) {
  using T = cmdmap_detail::ClassOfT<Pmf>;
  static_assert(std::is_same_v<decltype(Pmf), void (T::*)(CCmdUI*)>, "handler: void f(CCmdUI*)");
  return {nID, CmdEntryKind::Enable, CMD_ENABLE, [](CCmdTarget* p, UINT, CCmdUI* pCmdUI) -> BOOL {
            (static_cast<T*>(p)->*Pmf)(pCmdUI);
            return TRUE;
          }};
}

template <auto Pmf>
CmdEntry OnNotifyEntry(int nCode, UINT nID) {
  using T = cmdmap_detail::ClassOfT<Pmf>;
  static_assert(std::is_same_v<decltype(Pmf), void (T::*)()>, "handler: void f()");
  return {nID, CmdEntryKind::Notify, nCode, [](CCmdTarget* p, UINT, CCmdUI*) -> BOOL {
            (static_cast<T*>(p)->*Pmf)();
            return TRUE;
          }};
}

// In the class body; leaves it in public access. The map is searched most derived class
// first, then its bases' maps.
#define DECLARE_COMMAND_MAP()                       \
 protected:                                         \
  const CommandMap* GetCommandMap() const override; \
                                                    \
 public:

// In one source file: IMPLEMENT_COMMAND_MAP(CMyView, CFormView,
//     OnCommandEntry<&CMyView::OnAdd>(32773), OnEnableEntry<&CMyView::EnableAdd>(32773))
#define IMPLEMENT_COMMAND_MAP(cls, base, ...)                                           \
  const CommandMap* cls::GetCommandMap() const {                                        \
    static const CmdEntry entries[] = {__VA_ARGS__};                                    \
    static const CommandMap map = {base::GetCommandMap(), entries, std::size(entries)}; \
    return &map;                                                                        \
  }

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Offers a command (CMD_COMMAND), an enabling request (CMD_ENABLE, with pCmdUI) or a
  // control notification (its code) to this target's map; targets that route further
  // override it. With pHandlerInfo it only looks whether a command handler exists.
  // TRUE = handled (or found).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo);

  // The application's wait cursor, counted.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  virtual const CommandMap* GetCommandMap() const;  // the base has no entries
};

// The state of one command's user-interface items: a menu item and a toolbar button
// share one, as do a status-bar pane's text and its enabling.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI();
  CCmdUI(const CCmdUI&) = delete;
  CCmdUI& operator=(const CCmdUI&) = delete;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 off, 1 on, 2 indeterminate
  virtual void SetText(LPCTSTR lpszText);

  // Routes the enabling request through pTarget. When no enabling handler answered and
  // bDisableIfNoHandler, the item is enabled exactly when some target has a handler.
  void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  UINT m_nID = 0;
  BOOL m_bEnableChanged = FALSE;    // Enable was called during this update
  BOOL m_bContinueRouting = FALSE;  // an enabling handler passes the request on
};
