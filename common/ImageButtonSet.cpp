/*
 * Holds a dialog's picture buttons: Add records them, Bind attaches them to their controls, and
 * Setup then styles those attached, so the calls belong in that order.
 */
#include "common/ImageButtonSet.h"

#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"

void CImageButtonSet::Add(int controlId, int bitmapId, unsigned flags)
{
    m_entries.push_back({ controlId, bitmapId, flags, std::make_unique<CImageButton>() });
}

void CImageButtonSet::Bind(CDataExchange* pDX)
{
    for (const Entry& entry : m_entries)
        DDX_Control(pDX, entry.controlId, *entry.button);
}

void CImageButtonSet::Setup()
{
    for (const Entry& entry : m_entries) {
        if (!entry.button->IsAttached())
            continue;
        entry.button->SetTextColor(0);
        // Must precede SetBitmap, which lays the button out by these flags.
        entry.button->SetFlags(entry.flags);
        if (!entry.button->SetBitmap(entry.bitmapId, kMaskColor))
            AfxReportMissingResource(QStringLiteral("bitmap %1 of button %2").arg(entry.bitmapId).arg(entry.controlId));
    }
}
