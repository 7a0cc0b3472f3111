/*
 * Builds the four dialog templates of the work screens (list, details, files, task management) as
 * plain data and puts them in the shared ResourceTable. Each builder returns a DlgTemplate whose
 * items give id, kind, text, x, y, width, height and an optional style. Nothing here fills a combo
 * box, reacts to a click or enables a control; a control that starts empty or disabled stays so
 * until other code changes it. Such code reaches controls by id, so an id and its kind must change
 * together with its users. RegisterWorkResources is the only entry point.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "resources/main/TemplateBuilder.h"

namespace {
using namespace TemplateBuilder;
// Names the default list style by contrast with kMultiList, so each list view below states whether
// several rows can be marked at once.
constexpr unsigned kSingleList = kList;
// The user cannot type into such a field, but it keeps the kTab bits of the editable ones. Code
// can still set its text, because ES_READONLY blocks only typing.
constexpr unsigned kReadOnly = ES_READONLY | kTab;

// Lays out a filter box above the list, with the action buttons in a column on the left. Labels
// take the higher x, next to their field, to suit right-to-left reading: the customer combo spans
// 300 to 406 and its label starts at 410. The box and the list share x 77 and width 368, so both
// end at 445 and leave 7 of the 452 units as margin. Widening the dialog means changing both.
DlgTemplate workList()
{
    // The height of a combo box includes its opened list, as in Windows dialog templates: the
    // customer filter's 120 does not push down the row 18 units below it. The invoice filters and
    // the issue button start with WS_DISABLED. The invoice status label has an id of its own,
    // unlike the labels sharing IDC_STATIC, so it can be enabled together with its combo. The list
    // takes kMultiList because the issue button works on the marked rows.
    return dialog(IDD_WORK_LIST, QStringLiteral("עבודות"), 452, 276,
        {
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 77, 4, 368, 68 },
            { IDC_STATIC, K::Static, QStringLiteral("לקוח:"), 410, 17, 30, 8, SS_RIGHT },
            { IDC_WORKS_CUSTOMER_FILTER, K::ComboBox, QString(), 300, 15, 106, 120, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 264, 17, 32, 8, SS_RIGHT },
            { IDC_WORKS_STATUS_FILTER, K::ComboBox, QString(), 182, 15, 80, 100, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("מצב עבודה:"), 136, 17, 42, 8, SS_RIGHT },
            { IDC_WORKS_STATE_FILTER, K::ComboBox, QString(), 82, 15, 52, 60, kDropList },
            { IDC_WORKS_ONLY_WORKS, K::CheckBox, QStringLiteral("הצג רק עבודות"), 380, 35, 60, 10, kTab },
            { IDC_WORKS_WITH_WITHOUT, K::ComboBox, QString(), 330, 33, 46, 60, kDropList | WS_DISABLED },
            { IDC_STATIC, K::Static, QStringLiteral("חשבונית"), 296, 35, 32, 8, SS_RIGHT },
            { IDC_WORKS_DOC_KIND, K::ComboBox, QString(), 240, 33, 54, 60, kDropList | WS_DISABLED },
            { IDC_WORKS_DOC_STATUS_LABEL, K::Static, QStringLiteral("סטטוס חשבונית:"), 178, 35, 58, 8,
                SS_RIGHT | WS_DISABLED },
            { IDC_WORKS_DOC_STATUS, K::ComboBox, QString(), 82, 33, 94, 80, kDropList | WS_DISABLED },
            { IDC_WORKS_ARCHIVED, K::CheckBox, QStringLiteral("הצג גם עבודות בארכיון"), 330, 53, 110, 10, kTab },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 180, 51, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 132, 51, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 76, 368, 166, kMultiList },
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 300, 246, 145, 8, SS_RIGHT },
            { IDC_STATIC, K::Static, QStringLiteral("* עס - עסקה, מס - מס, קב - מס/קבלה"), 77, 246, 200, 8, SS_RIGHT },
            { IDC_WORKS_ISSUE, K::PushButton, QStringLiteral("צור חשבונית מהעבודות המסומנות"), 77, 257, 190, 14,
                kTab | WS_DISABLED },
            { IDC_WORKS_SELECT, K::PushButton, QStringLiteral("בחר עבודה"), 7, 76, 64, 18, kTab },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף עבודה"), 7, 97, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך עבודה"), 7, 118, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק עבודה"), 7, 139, 64, 18, kTab },
            { IDC_WORKS_HELP, K::PushButton, QStringLiteral("עזרה"), 7, 232, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 253, 64, 18, kTab },
        });
}

// One unit row of the work details: its label, count, rate and total.
void addUnitRow(QList<DlgItemTemplate>& items, const QString& label, int count, int rate, int total, int y)
{
    // An empty label adds no item at all, which leaves 290 to 368 free for a caller that puts its
    // own controls there. The label sits 2 lower than the fields to centre its 8 units of height
    // in their 12.
    if (!label.isEmpty())
        items.append({ IDC_STATIC, K::Static, label, 290, y + 2, 78, 8, SS_RIGHT });
    // The x positions are fixed to match the column headings of workDetails, so a column moves
    // only if both places change. The three ids are plain ints in a row: swapping two of them
    // still compiles, but puts the wrong field under a heading.
    items.append({ count, K::Edit, QString(), 225, y, 60, 12, kTab });
    items.append({ rate, K::Edit, QString(), 140, y, 60, 12, kTab });
    // The total is the one field of the row that the user cannot edit.
    items.append({ total, K::Edit, QString(), 35, y, 60, 12, kReadOnly });
}

// Builds the item list in three steps: the fixed upper part, the unit rows through addUnitRow,
// then the sums and buttons below the tab control. In Windows dialog templates the item order is
// also the tab order, so the steps follow the screen from top to bottom, and a new control belongs
// at its place in that order.
DlgTemplate workDetails()
{
    // The code field has no label and overlaps the quote button (it spans 7 to 27, the button
    // starts at 22), so it has to keep AFX_HIDDEN. The customer and status combos use CBS_SORT, so
    // an entry's position does not tell the order it was added in. Statics with an empty text and
    // their own id, such as the receipt label and the currency signs, get their text at run time;
    // SS_NOPREFIX shows an ampersand in it as it is.
    QList<DlgItemTemplate> items = {
        { IDC_WORK_CODE, K::Edit, QString(), 7, 2, 20, 12, ES_NUMBER | AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("שם לקוח:"), 335, 9, 40, 8, SS_RIGHT },
        { IDC_WORK_CUSTOMER, K::ComboBox, QString(), 230, 7, 100, 120, kDropList | CBS_SORT },
        { IDC_WORK_CUSTOMER_OPEN, K::PushButton, QStringLiteral("..."), 213, 7, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("מס' עבודה:"), 168, 9, 42, 8, SS_RIGHT },
        { IDC_WORK_NUM, K::Edit, QString(), 126, 7, 40, 12, kReadOnly },
        { IDC_STATIC, K::Static, QStringLiteral("הצעת מחיר:"), 80, 9, 44, 8, SS_RIGHT },
        { IDC_WORK_QUOTE_NUM, K::Edit, QString(), 38, 7, 40, 12, kReadOnly },
        { IDC_WORK_QUOTE, K::PushButton, QStringLiteral("..."), 22, 7, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תיאור:"), 335, 26, 40, 8, SS_RIGHT },
        { IDC_WORK_DESC, K::Edit, QString(), 7, 24, 323, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("חש' עסקה:"), 335, 43, 40, 8, SS_RIGHT },
        { IDC_WORK_DEAL_NUM, K::Edit, QString(), 290, 41, 42, 12, kReadOnly },
        { IDC_WORK_DEAL_OPEN, K::PushButton, QStringLiteral("..."), 274, 41, 14, 12, kTab | WS_DISABLED },
        { IDC_STATIC, K::Static, QStringLiteral("חשבונית מס:"), 220, 43, 50, 8, SS_RIGHT },
        { IDC_WORK_TAX_NUM, K::Edit, QString(), 175, 41, 42, 12, kReadOnly },
        { IDC_WORK_TAX_OPEN, K::PushButton, QStringLiteral("..."), 159, 41, 14, 12, kTab | WS_DISABLED },
        { IDC_WORK_RECEIPT_LABEL, K::Static, QString(), 100, 43, 55, 8, SS_RIGHT },
        { IDC_WORK_RECEIPT_NUM, K::Edit, QString(), 55, 41, 42, 12, kReadOnly },
        { IDC_WORK_RECEIPT_OPEN, K::PushButton, QStringLiteral("..."), 39, 41, 14, 12, kTab | WS_DISABLED },
        { IDC_STATIC, K::Static, QStringLiteral("תאריך עבודה:"), 325, 60, 50, 8, SS_RIGHT },
        { IDC_WORK_ISSUE_DATE, K::DateTime, QString(), 260, 58, 62, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תאריך יעד:"), 210, 60, 45, 8, SS_RIGHT },
        { IDC_WORK_DUE_DATE, K::DateTime, QString(), 145, 58, 62, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 110, 60, 30, 8, SS_RIGHT },
        { IDC_WORK_STATUS, K::ComboBox, QString(), 7, 58, 100, 100, kDropList | CBS_SORT },
        { IDC_STATIC, K::Static, QStringLiteral("הערות:"), 335, 77, 40, 8, SS_RIGHT },
        { IDC_WORK_COMMENT, K::Edit, QString(), 60, 75, 270, 26, ES_MULTILINE | WS_VSCROLL | kTab },
        { IDC_WORK_ARCHIVED, K::CheckBox, QStringLiteral("בארכיון"), 7, 77, 50, 10, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תעריפון:"), 335, 109, 40, 8, SS_RIGHT },
        { IDC_TARIFF_COMBO, K::ComboBox, QString(), 230, 107, 100, 100, kDropList },
        { IDC_TARIFF_NEW, K::PushButton, QStringLiteral("חדש"), 190, 106, 36, 14, kTab },
        { IDC_TARIFF_SAVE, K::PushButton, QStringLiteral("שמור"), 150, 106, 36, 14, kTab | WS_DISABLED },
        { IDC_WORK_INCLUDES_VAT, K::CheckBox, QStringLiteral("המחירים כוללים מע\"מ"), 7, 108, 135, 10, kTab },
        { IDC_WORK_TABS, K::Tab, QString(), 7, 124, 367, 142, kTab },
        { IDC_WORK_TAB_LABEL, K::Static, QString(), 290, 142, 78, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("כמות:"), 225, 142, 60, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("תעריף"), 170, 142, 30, 8, SS_RIGHT },
        { IDC_WORK_CURRENCY_RATE, K::Static, QString(), 140, 142, 30, 8, SS_NOPREFIX },
        { IDC_STATIC, K::Static, QStringLiteral("סה\"כ"), 65, 142, 30, 8, SS_RIGHT },
        { IDC_WORK_CURRENCY_TOTAL, K::Static, QString(), 35, 142, 30, 8, SS_NOPREFIX },
    };
    // Rows start at 154 and step by 15, giving 154, 169, 184, 199, 214, 229 and 244. The last one
    // ends at 256, inside the tab control, which ends at 124 + 142 = 266. An eighth row at 259
    // would end at 271, beyond the tab and over the row that starts at 270.
    addUnitRow(items, QStringLiteral("חיוב ימים:"), IDC_WORK_DAYS_COUNT, IDC_WORK_DAYS_RATE, IDC_WORK_DAYS_TOTAL, 154);
    addUnitRow(
        items, QStringLiteral("חיוב שעות:"), IDC_WORK_HOURS_COUNT, IDC_WORK_HOURS_RATE, IDC_WORK_HOURS_TOTAL, 169);
    addUnitRow(items, QStringLiteral("חיוב גליונות:"), IDC_WORK_SHEETS_COUNT, IDC_WORK_SHEETS_RATE,
        IDC_WORK_SHEETS_TOTAL, 184);
    addUnitRow(
        items, QStringLiteral("חיוב תווים:"), IDC_WORK_CHARS_COUNT, IDC_WORK_CHARS_RATE, IDC_WORK_CHARS_TOTAL, 199);
    addUnitRow(
        items, QStringLiteral("חיוב עמודים:"), IDC_WORK_PAGES_COUNT, IDC_WORK_PAGES_RATE, IDC_WORK_PAGES_TOTAL, 214);
    addUnitRow(
        items, QStringLiteral("חיוב מילים:"), IDC_WORK_WORDS_COUNT, IDC_WORK_WORDS_RATE, IDC_WORK_WORDS_TOTAL, 229);
    // The free-form row splits the usual label space in two: a fixed word at 345 to 368 and, to
    // its left, an edit at 290 to 342 for the user's own title.
    items.append({ IDC_STATIC, K::Static, QStringLiteral("חיוב"), 345, 246, 23, 8, SS_RIGHT });
    items.append({ IDC_WORK_MISC_TITLE, K::Edit, QString(), 290, 244, 52, 12, kTab });
    // The empty label keeps addUnitRow from drawing a static over the title edit just added.
    addUnitRow(items, QString(), IDC_WORK_MISC_COUNT, IDC_WORK_MISC_RATE, IDC_WORK_MISC_TOTAL, 244);
    // The computed sum is read-only while the requested sum can be typed, so the two may differ.
    // The save button is the dialog's default, the one Enter presses. The help button has the bare
    // id 3, which IDC_INVOICES_SELECT_CLOSE also equals; ids tell controls apart only within one
    // dialog.
    items += QList<DlgItemTemplate> {
        { IDC_STATIC, K::Static, QStringLiteral("מחיר מינימום"), 325, 272, 50, 8, SS_RIGHT },
        { IDC_WORK_CURRENCY_MIN, K::Static, QString(), 290, 272, 33, 8, SS_NOPREFIX },
        { IDC_WORK_MIN_PAYMENT, K::Edit, QString(), 235, 270, 52, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סה\"כ מחושב"), 180, 272, 48, 8, SS_RIGHT },
        { IDC_WORK_CURRENCY_COMPUTED, K::Static, QString(), 142, 272, 36, 8, SS_NOPREFIX },
        { IDC_WORK_COMPUTED, K::Edit, QString(), 80, 270, 58, 12, kReadOnly },
        { IDC_WORK_COPY_COMPUTED, K::PushButton, QStringLiteral("<"), 62, 270, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("חיוב"), 345, 289, 30, 8, SS_RIGHT },
        { IDC_WORK_EXTRA_DESC, K::Edit, QString(), 240, 287, 102, 12, kTab },
        { IDC_WORK_EXTRA_COST, K::Edit, QString(), 180, 287, 56, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סכום מבוקש"), 130, 289, 46, 8, SS_RIGHT },
        { IDC_WORK_CURRENCY_REQUESTED, K::Static, QString(), 92, 289, 36, 8, SS_NOPREFIX },
        { IDC_WORK_REQUESTED, K::Edit, QString(), 30, 287, 58, 12, kTab },
        { IDC_WORK_SUBCONTRACTORS, K::PushButton, QStringLiteral("קבלני משנה"), 300, 304, 74, 14, kTab },
        { IDC_WORK_FILES, K::PushButton, QStringLiteral("קבצים"), 222, 304, 74, 14, kTab },
        { IDC_WORK_CREATE_DOC, K::PushButton, QStringLiteral("צור חשבונית"), 7, 304, 150, 14, kTab },
        { IDC_DETAILS_SAVE, K::PushButton, QStringLiteral("שמור"), 310, 322, 64, 16, kTab | BS_DEFPUSHBUTTON },
        { IDC_DETAILS_DELETE, K::PushButton, QStringLiteral("מחק"), 236, 322, 64, 16, kTab },
        { IDC_WORK_PRINT, K::PushButton, QStringLiteral("הדפס"), 162, 322, 64, 16, kTab | WS_DISABLED },
        { 3, K::PushButton, QStringLiteral("עזרה"), 88, 322, 64, 16, kTab },
        { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 322, 64, 16, kTab },
    };
    return dialog(IDD_WORK, QStringLiteral("פרטי עבודה"), 381, 343, items);
}

// Reuses the IDC_LIST_ ids of workList, so what an id does depends on the dialog: IDC_LIST_EDIT is
// captioned as opening a file here and as editing a work there.
DlgTemplate workFiles()
{
    return dialog(IDD_WORK_FILES, QStringLiteral("קבצים בעבודה"), 360, 218,
        {
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 7, 276, 204, kSingleList },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף קובץ"), 7, 7, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("פתח קובץ"), 7, 28, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק קובץ"), 7, 49, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 193, 64, 18, kTab },
        });
}

// Stacks three bands, each a list at x 90 with its buttons at x 7: open works, closed works
// without an invoice, and unpaid invoices. Only the closed works use kMultiList, to serve the
// select-all and issue buttons. The close button carries IDOK, where the other three dialogs use
// IDCANCEL, so a handler for it must look for IDOK.
DlgTemplate taskManagement()
{
    // The days filter reads from right to left as one sentence around its number: text from 400,
    // the edit at 368, text from 300, then the update button at 260. ES_NUMBER lets only digits be
    // typed there, but the field can still be left empty.
    return dialog(IDD_TASK_MANAGEMENT, QStringLiteral("ניהול משימות"), 480, 395,
        {
            { IDC_STATIC, K::Static, QStringLiteral("עבודות פתוחות:"), 373, 7, 100, 8, SS_RIGHT },
            { IDC_TASK_OPEN_WORKS, K::ListView, QString(), 90, 18, 383, 90, kSingleList },
            { IDC_TASK_EDIT_OPEN_WORK, K::PushButton, QStringLiteral("ערוך עבודה"), 7, 18, 78, 16, kTab },
            { IDC_TASK_OPEN_WORKS_LIST, K::PushButton, QStringLiteral("למסך עבודות"), 7, 38, 78, 16, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("עבודות סגורות שלא הופקו להן חשבוניות:"), 313, 114, 160, 8,
                SS_RIGHT },
            { IDC_STATIC, K::Static, QStringLiteral("תאריך היעד הוא ב-"), 400, 128, 73, 8, SS_RIGHT },
            { IDC_TASK_DAYS, K::Edit, QString(), 368, 126, 28, 12, ES_NUMBER | kTab },
            { IDC_STATIC, K::Static, QStringLiteral("הימים האחרונים"), 300, 128, 64, 8, SS_RIGHT },
            { IDC_TASK_SAVE_DAYS, K::PushButton, QStringLiteral("עדכן"), 260, 125, 36, 14, kTab },
            { IDC_TASK_CLOSED_WORKS, K::ListView, QString(), 90, 142, 383, 90, kMultiList },
            { IDC_TASK_EDIT_CLOSED_WORK, K::PushButton, QStringLiteral("ערוך עבודה"), 7, 142, 78, 16, kTab },
            { IDC_TASK_CLOSED_WORKS_LIST, K::PushButton, QStringLiteral("למסך עבודות"), 7, 162, 78, 16, kTab },
            { IDC_TASK_SELECT_ALL, K::PushButton, QStringLiteral("בחר הכל"), 7, 182, 78, 16, kTab },
            { IDC_TASK_ISSUE, K::PushButton, QStringLiteral("צור חשבונית מס מהעבודות המסומנות"), 90, 236, 200, 14,
                kTab },
            { IDC_STATIC, K::Static, QStringLiteral("חשבוניות שלא שולמו:"), 373, 256, 100, 8, SS_RIGHT },
            { IDC_TASK_EXPIRED_ONLY, K::CheckBox, QStringLiteral("הצג רק חשבוניות שתאריך התשלום שלהן חלף"), 250, 268,
                223, 10, kTab },
            { IDC_TASK_SAVE_EXPIRED, K::PushButton, QStringLiteral("עדכן"), 210, 266, 36, 14, kTab },
            { IDC_TASK_UNPAID, K::ListView, QString(), 90, 282, 383, 80, kSingleList },
            { IDC_TASK_EDIT_INVOICE, K::PushButton, QStringLiteral("ערוך חשבונית"), 7, 282, 78, 16, kTab },
            { IDC_TASK_TAX_INVOICES, K::PushButton, QStringLiteral("למסך חשבוניות מס"), 7, 302, 78, 16, kTab },
            { IDC_TASK_DEAL_INVOICES, K::PushButton, QStringLiteral("למסך חש' עסקה"), 7, 322, 78, 16, kTab },
            { IDC_TASK_STARTUP, K::CheckBox, QStringLiteral("הצג מסך זה בפתיחת התוכנה"), 300, 374, 173, 10, kTab },
            { IDC_TASK_REFRESH, K::PushButton, QStringLiteral("רענן רשימות"), 90, 371, 80, 16, kTab },
            { IDOK, K::PushButton, QStringLiteral("סגור"), 7, 371, 78, 16, kTab },
        });
}
}

// Run this before any of these dialogs is looked up by its IDD_ id. A new work dialog needs both a
// builder above and a line here.
void RegisterWorkResources()
{
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(workList());
    table.AddDialog(workDetails());
    table.AddDialog(workFiles());
    table.AddDialog(taskManagement());
}
