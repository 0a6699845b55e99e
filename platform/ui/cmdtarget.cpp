/*
 * Routes commands, enabling requests and notifications to handlers by searching a target's chain
 * of command maps, and updates user-interface items by the same route. DoUpdate first sends an
 * enabling request through OnCmdMsg; if nothing settles the state, it can probe for a command
 * handler and enable the item by the answer.
 */
#include "platform/ui/cmdtarget.h"

#include "platform/ui/winapp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const CommandMap* CCmdTarget::GetCommandMap() const {
  // No entries and a null base: the search in OnCmdMsg ends here.
  static const CommandMap map = {nullptr, nullptr, 0};
  return &map;
}

namespace {

BOOL Matches(const CmdEntry& entry, UINT nID, int nCode) {
  if (entry.nID != nID) return FALSE;
  switch (entry.kind) {
    case CmdEntryKind::Command:
    case CmdEntryKind::CommandEx:
      return nCode == CMD_COMMAND;
    case CmdEntryKind::Enable:
      return nCode == CMD_ENABLE;
    case CmdEntryKind::Notify:
      return nCode == entry.nCode;
  }
  return FALSE;
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, CmdHandlerInfo* pHandlerInfo) {
  for (const CommandMap* map = GetCommandMap(); map != nullptr; map = map->pBaseMap) {
    for (size_t i = 0; i < map->nEntries; ++i) {
      const CmdEntry& entry = map->pEntries[i];
      if (!Matches(entry, nID, nCode)) continue;
      if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        return TRUE;
      }
      if (entry.kind == CmdEntryKind::Enable) {
        ASSERT(pCmdUI != nullptr);
        // Cleared before the call so that the handler can set it to TRUE. This target then returns
        // FALSE at once, without a look at the remaining entries or base maps.
        pCmdUI->m_bContinueRouting = FALSE;
        entry.pfn(this, nID, pCmdUI);
        return !pCmdUI->m_bContinueRouting;
      }
      // A command-ex handler that declines lets entries further down (and the
      // next target) have the command.
      if (entry.pfn(this, nID, pCmdUI)) return TRUE;
    }
  }
  return FALSE;
}

void CCmdTarget::BeginWaitCursor() { AppDoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AppDoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AppDoWaitCursor(0); }

CCmdUI::~CCmdUI() = default;

// DoUpdate relies on this flag, so an override must set it too, or the fallback may replace a
// handler's choice.
void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(LPCTSTR) {}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  ASSERT(pTarget != nullptr);
  m_bEnableChanged = FALSE;
  if (pTarget->OnCmdMsg(m_nID, CMD_ENABLE, this, nullptr)) return;
  if (bDisableIfNoHandler && !m_bEnableChanged) {
    // Passing info makes OnCmdMsg report a handler without running the command.
    CmdHandlerInfo info;
    Enable(pTarget->OnCmdMsg(m_nID, CMD_COMMAND, this, &info));
  }
}
