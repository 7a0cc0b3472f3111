#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"

#include <QDate>
#include <QList>
#include <QString>

// Before the VAT report file is written: the lines the tax authority would reject, as VatLineCheck finds them
// (a VAT number whose check digit fails, a supplier without a VAT number, a line without its document or invoice
// number, an entry type that is not one of its side's), each with its date, name and amount. "עצור לתיקון"
// (IDCANCEL) writes nothing, so the user can fix them first; "המשך בכל זאת" (IDOK) writes the file as it is.
class CVatProblemsDlg : public CDialog {
public:
    struct Problem {
        QDate date;
        QString name;
        double amount = 0;
        QString what;
    };

    CVatProblemsDlg();

    QList<Problem> m_problems; // in

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CListCtrl m_list;
};
