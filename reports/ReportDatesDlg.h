#pragma once

#include "reports/ReportFilterDlg.h"

// A plain two-date dialog whose caption the caller sets.
class CReportDatesDlg : public CReportFilterDlg {
public:
    CReportDatesDlg();

    QString m_strTitle;

protected:
    bool OnInitDialog() override;
};
