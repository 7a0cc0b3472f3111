/*
 * Builds the filter dialogs shown for the reports and adds them to the shared resource table. Each
 * builder fills an item list through three helpers: period for the two dates, field for a labelled
 * control and buttons for the closing pair. The caller supplies every y except those of the dates,
 * so rows must be moved by hand when one is added or removed.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "resources/main/TemplateBuilder.h"

namespace {
using namespace TemplateBuilder;
// LBS_MULTIPLESEL lets the user mark several statuses, where the combo boxes allow one choice.
constexpr unsigned kStatusList = LBS_MULTIPLESEL | LBS_SORT | WS_VSCROLL | WS_BORDER | kTab;
// The field column runs from 10 to 126 and the label column from 130 to 190, which leaves 10 at
// the right of the dialogs, all 200 wide.
constexpr int kLabelX = 130, kLabelW = 60, kFieldX = 10, kFieldW = 116;

// A labelled field of a filter dialog: the label at the right, the field beside it.
void field(QList<DlgItemTemplate>& items, const QString& label, int id, CtlKind kind, int y, int height = 12,
    unsigned style = kTab)
{
    // Two units down centres a label 8 high on a field 12 high.
    items.append({ IDC_STATIC, K::Static, label, kLabelX, y + 2, kLabelW, 8, SS_RIGHT });
    items.append({ id, kind, QString(), kFieldX, y, kFieldW, height, style });
}

// The period pickers at the top of a filter dialog; either may be cleared to leave that end open.
void period(QList<DlgItemTemplate>& items, const QString& fromLabel)
{
    field(items, fromLabel, IDC_REPORT_FROM, K::DateTime, 7, 12, kTab | DTS_SHOWNONE);
    field(items, QStringLiteral("עד תאריך:"), IDC_REPORT_TO, K::DateTime, 23, 12, kTab | DTS_SHOWNONE);
}

// The dialogs are 21 higher than the y passed here: 14 for the buttons and 7 below them. With 201
// the invoice dialog is 222 high, so change both numbers together.
void buttons(QList<DlgItemTemplate>& items, int y)
{
    items.append({ IDOK, K::PushButton, QStringLiteral("המשך"), 110, y, 50, 14, kTab | BS_DEFPUSHBUTTON });
    items.append({ IDCANCEL, K::PushButton, QStringLiteral("בטל"), 50, y, 50, 14, kTab });
}

DlgTemplate invoiceReport()
{
    QList<DlgItemTemplate> items;
    period(items, QStringLiteral("מתאריך:"));
    field(items, QStringLiteral("סוג חשבוניות:"), IDC_REPORT_KIND, K::ComboBox, 39, 80, kDropList);
    field(items, QStringLiteral("לקוח:"), IDC_REPORT_CUSTOMER, K::ComboBox, 55, 120, kDropList);
    // Rows are 16 apart, but this list is 44 high and open all the time, so the next row comes 48
    // lower, at 119. A combo box height covers its dropped list and takes no extra room.
    field(items, QStringLiteral("סטטוס:"), IDC_REPORT_STATUSES, K::ListBox, 71, 44, kStatusList);
    field(items, QStringLiteral("מצב:"), IDC_REPORT_STATE, K::ComboBox, 119, 60, kDropList);
    field(items, QStringLiteral("פורמט:"), IDC_REPORT_FORMAT, K::ComboBox, 135, 60, kDropList);
    field(items, QStringLiteral("מיון:"), IDC_REPORT_SORT, K::ComboBox, 151, 60, kDropList);
    items.append(
        { IDC_REPORT_FOREIGN, K::CheckBox, QStringLiteral("הצג הכנסות במטבע זר בנפרד"), 10, 169, 180, 10, kTab });
    items.append({ IDC_REPORT_REMARKS, K::CheckBox, QStringLiteral("הצג הערות"), 10, 183, 180, 10, kTab });
    buttons(items, 201);
    return dialog(IDD_INVOICE_REPORT, QStringLiteral("דו\"ח חשבוניות"), 200, 222, items);
}

DlgTemplate expensesReport()
{
    QList<DlgItemTemplate> items;
    period(items, QStringLiteral("מתאריך:"));
    field(items, QStringLiteral("סוג הוצאה:"), IDC_REPORT_EXPENSE_TYPE, K::ComboBox, 39, 100, kDropList);
    field(items, QStringLiteral("ספק:"), IDC_REPORT_VENDOR, K::ComboBox, 55, 100, kDropList);
    field(items, QStringLiteral("פורמט:"), IDC_REPORT_FORMAT, K::ComboBox, 71, 60, kDropList);
    field(items, QStringLiteral("מיון:"), IDC_REPORT_SORT, K::ComboBox, 87, 60, kDropList);
    items.append({ IDC_REPORT_INCLUDE_UNPAID, K::CheckBox, QStringLiteral("כלול הוצאות שלא שולמו עדיין"), 10, 105, 180,
        10, kTab });
    buttons(items, 123);
    return dialog(IDD_EXPENSES_REPORT, QStringLiteral("דו\"ח הוצאות"), 200, 144, items);
}

// Like the invoice dialog but with no state filter and no foreign currency option, so the rows
// after the status list move up by 16.
DlgTemplate plannedIncomeReport()
{
    QList<DlgItemTemplate> items;
    period(items, QStringLiteral("מתאריך (לתשלום):"));
    field(items, QStringLiteral("סוג חשבוניות:"), IDC_REPORT_KIND, K::ComboBox, 39, 60, kDropList);
    field(items, QStringLiteral("לקוח:"), IDC_REPORT_CUSTOMER, K::ComboBox, 55, 120, kDropList);
    field(items, QStringLiteral("סטטוס:"), IDC_REPORT_STATUSES, K::ListBox, 71, 44, kStatusList);
    field(items, QStringLiteral("פורמט:"), IDC_REPORT_FORMAT, K::ComboBox, 119, 60, kDropList);
    field(items, QStringLiteral("מיון:"), IDC_REPORT_SORT, K::ComboBox, 135, 60, kDropList);
    items.append({ IDC_REPORT_REMARKS, K::CheckBox, QStringLiteral("הצג הערות"), 10, 153, 180, 10, kTab });
    buttons(items, 171);
    return dialog(IDD_PLANNED_INCOME_REPORT, QStringLiteral("דו\"ח הכנסות מתוכננות"), 200, 192, items);
}

DlgTemplate worksReport()
{
    QList<DlgItemTemplate> items;
    period(items, QStringLiteral("מתאריך:"));
    field(items, QStringLiteral("לקוח:"), IDC_REPORT_CUSTOMER, K::ComboBox, 39, 120, kDropList);
    // Starts disabled, as does the customer name check box below, so code has to enable them where
    // they apply.
    field(items, QStringLiteral("קבלן משנה:"), IDC_REPORT_SUBCONTRACTOR, K::ComboBox, 55, 120, kDropList | WS_DISABLED);
    field(items, QStringLiteral("סטטוס:"), IDC_REPORT_STATUSES, K::ListBox, 71, 44, kStatusList);
    field(items, QStringLiteral("מצב:"), IDC_REPORT_STATE, K::ComboBox, 119, 60, kDropList);
    field(items, QStringLiteral("פורמט:"), IDC_REPORT_FORMAT, K::ComboBox, 135, 60, kDropList);
    field(items, QStringLiteral("מיון:"), IDC_REPORT_SORT, K::ComboBox, 151, 60, kDropList);
    items.append({ IDC_REPORT_SHOW_CUSTOMER, K::CheckBox, QStringLiteral("הצג את שם הלקוח"), 10, 169, 180, 10,
        kTab | WS_DISABLED });
    buttons(items, 187);
    return dialog(IDD_WORKS_REPORT, QStringLiteral("דו\"ח עבודות"), 200, 208, items);
}

// Asks for the period alone, under a general caption, and so can serve reports that need no other
// filter.
DlgTemplate reportDates()
{
    QList<DlgItemTemplate> items;
    period(items, QStringLiteral("מתאריך:"));
    buttons(items, 43);
    return dialog(IDD_REPORT_DATES, QStringLiteral("דו\"ח"), 200, 64, items);
}
}

// The dialogs share their IDC_REPORT ids, so code can read a given filter the same way in each
// dialog that has it.
void RegisterReportResources()
{
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(invoiceReport());
    table.AddDialog(expensesReport());
    table.AddDialog(plannedIncomeReport());
    table.AddDialog(worksReport());
    table.AddDialog(reportDates());
}
