/*
 * Configures the general vendor list for subcontractors and opens their details dialog, handing it
 * the two settings from which it derives prices.
 */
#include "vendors/SubcontractorListDlg.h"

#include "resources/main/resource.h"
#include "vendors/SubcontractorDlg.h"
#include "works/WorkStore.h"

CSubcontractorListDlg::CSubcontractorListDlg()
    : CVendorListDlg({ CVendorStore::Subcontractor, IDD_SUBCONTRACTOR_LIST,
        {
            { QStringLiteral("סטטוס"), 0.15, SortKind::Text },
            { QStringLiteral("טלפון נייד"), 0.22, SortKind::Text },
            { QStringLiteral("טלפון"), 0.22, SortKind::Text },
            { QStringLiteral("שם קבלן משנה"), -1, SortKind::Text },
        },
        4, QStringLiteral("האם למחוק את קבלן המשנה?") })
{
}

CSubcontractorListDlg::~CSubcontractorListDlg() = default;

QStringList CSubcontractorListDlg::RowTexts(const VendorRecord& r) const
{
    // The order must match the columns given to the constructor: status, mobile, phone, name.
    return { CVendorStore::StatusText(r.status), r.mobile, r.phone, r.name };
}

bool CSubcontractorListDlg::RunDetails(VendorRecord& record, bool& deleteAsked)
{
    // Zero stands for "not read yet". Once a setting is non-zero, later openings reuse it; a
    // setting that is itself 0 is asked for again each time.
    if (m_nWordsPerPage == 0)
        m_nWordsPerPage = CWorkStore::GetWordsPerPage();
    if (m_nCharsPerSheet == 0)
        m_nCharsPerSheet = CWorkStore::GetCharsPerSheet();
    CSubcontractorDlg dlg;
    dlg.m_nWordsPerPage = m_nWordsPerPage;
    dlg.m_nCharsPerSheet = int(m_nCharsPerSheet);
    return RunDialog(dlg, record, deleteAsked);
}
