#include "vatexport/VatProblemsDlg.h"

#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "resources/vatexport/resource.h"

#include <QTreeView>

namespace {
enum Column { ColWhat, ColAmount, ColName, ColDate };
}

CVatProblemsDlg::CVatProblemsDlg()
    : CDialog(IDD_VAT_PROBLEMS)
{
}

void CVatProblemsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VAT_PROBLEMS_LIST, m_list);
}

bool CVatProblemsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_VAT_PROBLEMS_TEXT,
        QStringLiteral("נמצאו %1 שורות שרשות המסים תדחה. אפשר לעצור, לתקן אותן ולבצע שוב, או להמשיך ולכתוב את "
                       "הקובץ כפי שהוא.")
            .arg(m_problems.size()));
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int width = m_list.GetClientRect().width() - 20;
    // The reason takes what the date, the sum and the name leave: it is the longest text of a row.
    const int narrow = int(width * 0.13);
    const int name = int(width * 0.27);
    m_list.InsertColumn(ColWhat, QStringLiteral("בעיה"), LVCFMT_RIGHT, width - 2 * narrow - name);
    m_list.InsertColumn(ColAmount, QStringLiteral("סכום"), LVCFMT_RIGHT, narrow);
    m_list.InsertColumn(ColName, QStringLiteral("שם"), LVCFMT_RIGHT, name);
    m_list.InsertColumn(ColDate, QStringLiteral("תאריך"), LVCFMT_RIGHT, narrow);
    for (const Problem& problem : m_problems) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), problem.what);
        m_list.SetItemText(row, ColAmount, FloatToText(problem.amount, 2));
        m_list.SetItemText(row, ColName, problem.name);
        m_list.SetItemText(row, ColDate, problem.date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return true;
}
