/*
 * Shows the problems found in a run's lines before the file is written, split into two lists:
 * lines that would be rejected, and lines that pass but deserve a look. OnInitDialog counts both
 * groups, words the headings by count and calls Fill once per list. It reads m_problems only
 * there, so the problems must be in place before the dialog is initialised.
 */
#include "vatexport/VatProblemsDlg.h"

#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "resources/vatexport/resource.h"

#include <algorithm>

namespace {
// These values are both the insertion positions and the cell indexes in Fill, so their order is
// the column order.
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
    DDX_Control(pDX, IDC_VAT_NOTICES_LIST, m_notices);
}

bool CVatProblemsDlg::OnInitDialog()
{
    // The base call comes first: as in MFC, it runs the data exchange that attaches m_list and
    // m_notices, which Fill needs.
    CDialog::OnInitDialog();
    const auto rejected = std::count_if(
        m_problems.cbegin(), m_problems.cend(), [](const Problem& problem) { return problem.rejected; });
    // Each problem is in exactly one group, so the rest are notices, matching the filter in Fill.
    const auto notices = m_problems.size() - rejected;
    SetDlgItemText(IDC_VAT_PROBLEMS_TEXT,
        QStringLiteral("לפני כתיבת הקובץ: אפשר לעצור, לתקן את השורות ולבצע שוב, או להמשיך ולכתוב את הקובץ כפי "
                       "שהוא."));
    SetDlgItemText(IDC_VAT_PROBLEMS_TITLE,
        rejected == 0       ? QStringLiteral("אין שורות שרשות המסים תדחה.")
            : rejected == 1 ? QStringLiteral("שורה אחת שרשות המסים תדחה:")
                            : QStringLiteral("%1 שורות שרשות המסים תדחה:").arg(rejected));
    SetDlgItemText(IDC_VAT_NOTICES_TITLE,
        notices == 0 ? QStringLiteral("אין שורות נוספות לבדיקה.")
            : notices == 1 ? QStringLiteral("שורה אחת שרשות המסים תקבל, אך כדאי לבדוק אותה:")
                           : QStringLiteral("%1 שורות שרשות המסים תקבל, אך כדאי לבדוק אותן:").arg(notices));
    Fill(m_list, QStringLiteral("בעיה"), true);
    Fill(m_notices, QStringLiteral("לבדיקה"), false);
    return true;
}

void CVatProblemsDlg::Fill(CListCtrl& list, const QString& whatHeading, bool rejected)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int width = list.GetClientRect().width() - 20;
    // The reason takes what the date, the sum and the name leave: it is the longest text of a row.
    const int narrow = int(width * 0.13);
    // With a width of 1000, the date and the sum get 130 each, the name 270 and the reason the
    // remaining 470. Taking the reason as the remainder also absorbs what the int casts cut off,
    // so the columns add up to the width.
    const int name = int(width * 0.27);
    list.InsertColumn(ColWhat, whatHeading, LVCFMT_RIGHT, width - 2 * narrow - name);
    list.InsertColumn(ColAmount, QStringLiteral("סכום"), LVCFMT_RIGHT, narrow);
    list.InsertColumn(ColName, QStringLiteral("שם"), LVCFMT_RIGHT, name);
    list.InsertColumn(ColDate, QStringLiteral("תאריך"), LVCFMT_RIGHT, narrow);
    for (const Problem& problem : m_problems) {
        if (problem.rejected != rejected)
            continue;
        // Rows are appended in the order of m_problems. Skipped problems make the row differ from
        // the position in m_problems, so the cells use the returned index.
        const int row = list.InsertItem(list.GetItemCount(), problem.what);
        list.SetItemText(row, ColAmount, FloatToText(problem.amount, 2));
        list.SetItemText(row, ColName, problem.name);
        list.SetItemText(row, ColDate, problem.date.toString(QStringLiteral("dd/MM/yyyy")));
    }
}
