/*
 * Finds handlers in tables that the derived class fills once, on first use, and numbers the user
 * actions they run under. Dispatch holds an action scope around the handler; depth and number are
 * process-wide, so nested dispatches share one action.
 */
#include "platform/afx/CmdTarget.h"

void CCmdTarget::EnsureMessageMap()
{
    if (m_mapDeclared)
        return;
    // Set before the call, so that a nested call cannot fill the tables twice.
    m_mapDeclared = true;
    DeclareMessageMap();
}

namespace {
unsigned long g_userAction = 0;
int g_handlerDepth = 0; // handlers (and dialog initialisations) running since the user last acted
}

unsigned long AfxUserAction()
{
    return g_handlerDepth > 0 ? g_userAction : 0;
}

AfxUserActionScope::AfxUserActionScope()
{
    // Depth 0 to 1 takes a new number; a dispatch inside that handler goes from 1 to 2 and keeps
    // it.
    if (g_handlerDepth++ == 0)
        ++g_userAction;
}

AfxUserActionScope::~AfxUserActionScope()
{
    --g_handlerDepth;
}

AfxUserWait::AfxUserWait()
    : m_savedDepth(g_handlerDepth)
{
    g_handlerDepth = 0;
}

AfxUserWait::~AfxUserWait()
{
    g_handlerDepth = m_savedDepth;
}

bool CCmdTarget::Dispatch(const AfxNotify& notify)
{
    EnsureMessageMap();
    // Copy: a handler may run a nested dialog, and the table must not move under it.
    for (const Entry& entry : std::as_const(m_entries)) {
        // The first match wins, so a later entry for the same code and id is not reached.
        if (entry.code == notify.code && entry.id == notify.id) {
            const auto handler = entry.handler;
            const AfxUserActionScope action;
            handler(notify);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::UpdateCommand(CCmdUI& ui)
{
    EnsureMessageMap();
    for (const UpdateEntry& entry : std::as_const(m_updates)) {
        if (entry.id == ui.m_nID) {
            entry.handler(&ui);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::HasHandler(int code, int id) const
{
    for (const Entry& entry : m_entries)
        if (entry.code == code && entry.id == id)
            return true;
    return false;
}
