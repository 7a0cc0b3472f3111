#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"

#include <QDate>
#include <QList>
#include <QString>

// Before the VAT report file is written, as VatLineCheck finds them: the lines the tax authority would reject
// (a VAT number whose check digit fails, a number missing where the line's entry type needs one, a line without
// its document or invoice number, an entry type that is not one of its side's), and apart from them the lines
// that pass but deserve a look (an input claimed as petty cash, without its supplier's number); each with its
// date, name and amount. "עצור לתיקון" (IDCANCEL) writes nothing, so the user can fix them first;
// "המשך בכל זאת" (IDOK) writes the file as it is.
class CVatProblemsDlg : public CDialog {
public:
    struct Problem {
        QDate date;
        QString name;
        double amount = 0;
        QString what;
        bool rejected = true; // else it passes and only deserves a look
    };

    CVatProblemsDlg();

    QList<Problem> m_problems; // in

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void Fill(CListCtrl& list, const QString& whatHeading, bool rejected);

    CListCtrl m_list;
    CListCtrl m_notices;
};
