/*
 * Holds the option word of an edit's input rules and has the owner edit filter again when it
 * changes.
 */
#include "common/EditBehavior.h"

#include "common/FilterEdit.h"

CEditBehavior::CEditBehavior(CFilterEdit* edit)
    : m_edit(edit)
{
}

bool CEditBehavior::OnKeyDown(QKeyEvent*)
{
    return false;
}

bool CEditBehavior::ModifyFlags(quint32 add, quint32 remove)
{
    // A bit in both add and remove ends up set.
    const quint32 flags = add | (m_flags & ~remove);
    if (flags == m_flags)
        return false;
    m_flags = flags;
    Refilter();
    return true;
}

void CEditBehavior::Refilter()
{
    if (m_edit)
        m_edit->Refilter();
}
