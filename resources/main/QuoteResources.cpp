/*
 * Builds the quote list and the quote form and adds both to the shared resource table. The list is
 * one fixed set of items. The form is put together in order: the heading fields and tab area, then
 * seven unit rows through addUnitRow, then the price summary and buttons. All positions are
 * absolute, so the three parts fit only while their y values agree.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "resources/main/TemplateBuilder.h"

namespace {
using namespace TemplateBuilder;
// For computed and assigned values: the text can be selected and copied but not typed over, and
// the field keeps the kTab style of the editable ones.
constexpr unsigned kReadOnly = ES_READONLY | kTab;

// The template serves both for managing quotes and for picking one. Two pairs of buttons share a
// rectangle: Select with Add at y 58, and the picker's Close with the ordinary Close at 234. The
// picker's buttons start hidden, so code that shows them has to hide their partners. The picker's
// Close has an id of its own, apart from IDCANCEL.
DlgTemplate quoteList()
{
    // The work check box, the combo box after it and the label "עבודה." form one sentence read
    // from right to left: show only quotes with or without a work. They must keep their places,
    // 350, 304 and 270, for it to make sense. The combo box starts disabled.
    return dialog(IDD_QUOTE_LIST, QStringLiteral("הצעות מחיר"), 420, 279,
        {
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 97, 4, 316, 50 },
            { IDC_STATIC, K::Static, QStringLiteral("לקוח:"), 380, 17, 28, 8, SS_RIGHT },
            { IDC_QUOTES_CUSTOMER_FILTER, K::ComboBox, QString(), 280, 15, 98, 120, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 246, 17, 30, 8, SS_RIGHT },
            { IDC_QUOTES_STATUS_FILTER, K::ComboBox, QString(), 170, 15, 74, 100, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("מצב:"), 146, 17, 22, 8, SS_RIGHT },
            { IDC_QUOTES_STATE_FILTER, K::ComboBox, QString(), 102, 15, 42, 60, kDropList },
            { IDC_QUOTES_WORK_CHECK, K::CheckBox, QStringLiteral("הצג רק הצעות"), 350, 35, 58, 10, kTab },
            { IDC_QUOTES_WITH_WITHOUT, K::ComboBox, QString(), 304, 33, 42, 60, kDropList | WS_DISABLED },
            { IDC_STATIC, K::Static, QStringLiteral("עבודה."), 270, 35, 30, 8, SS_RIGHT },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 150, 33, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 102, 33, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 97, 58, 316, 194, kList },
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 268, 256, 145, 8, SS_RIGHT },
            { IDC_QUOTES_SELECT, K::PushButton, QStringLiteral("בחר הצעה"), 7, 58, 84, 18, kTab | AFX_HIDDEN },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף הצעה"), 7, 58, 84, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך הצעה"), 7, 79, 84, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק הצעה"), 7, 100, 84, 18, kTab },
            { IDC_QUOTES_CREATE_WORK, K::PushButton, QStringLiteral("צור עבודה מההצעה"), 7, 121, 84, 18, kTab },
            { IDC_QUOTES_HELP, K::PushButton, QStringLiteral("עזרה"), 7, 212, 84, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 234, 84, 18, kTab },
            { IDC_QUOTES_CLOSE_PICKER, K::PushButton, QStringLiteral("סגור"), 7, 234, 84, 18, kTab | AFX_HIDDEN },
        });
}

// One unit row of the quote: its label, count, rate and total.
void addUnitRow(QList<DlgItemTemplate>& items, const QString& label, int count, int rate, int total, int y)
{
    // The miscellaneous row passes an empty label because its caller puts a shorter label and an
    // editable title in that space.
    if (!label.isEmpty())
        items.append({ IDC_STATIC, K::Static, label, 270, y + 2, 70, 8, SS_RIGHT });
    // The row reads from right to left as count X rate = total, at x 205, 130 and 40. Signs and
    // label are 8 high and sit at y + 2, which centres them on fields 12 high. Items are added in
    // reading order, which is also the order Tab follows in a dialog.
    items.append({ count, K::Edit, QString(), 205, y, 56, 12, kTab });
    items.append({ IDC_STATIC, K::Static, QStringLiteral("X"), 194, y + 2, 8, 8 });
    items.append({ rate, K::Edit, QString(), 130, y, 60, 12, kTab });
    items.append({ IDC_STATIC, K::Static, QStringLiteral("="), 119, y + 2, 8, 8 });
    // Read-only, since the total is the result of the two fields before it.
    items.append({ total, K::Edit, QString(), 40, y, 76, 12, kReadOnly });
}

// The tab area spans y 145 to 285. The rows lie over it purely by position, as items of the same
// dialog and not children of the tab control. There is one set of row fields whatever tab is
// chosen, so code that switches tabs has to change their contents.
DlgTemplate quoteDetails()
{
    // The new-customer check box stands on the upper edge of a group box with no caption and
    // serves as its title. It starts disabled, as do the name, currency, potential and contact
    // controls inside the box. Currency labels have ids of their own so that code can replace
    // their text, while plain labels share IDC_STATIC and cannot be told apart by id.
    QList<DlgItemTemplate> items = {
        { IDC_QUOTE_CODE, K::Edit, QString(), 7, 2, 20, 12, ES_NUMBER | AFX_HIDDEN },
        { IDC_QUOTE_UNUSED, K::Edit, QString(), 30, 2, 20, 12, AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("שם לקוח:"), 305, 9, 40, 8, SS_RIGHT },
        { IDC_QUOTE_CUSTOMER, K::ComboBox, QString(), 200, 7, 100, 120, kDropList | CBS_SORT },
        { IDC_QUOTE_CUSTOMER_OPEN, K::PushButton, QStringLiteral("..."), 183, 7, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("מס' הצעה:"), 140, 9, 40, 8, SS_RIGHT },
        { IDC_QUOTE_NUM, K::Edit, QString(), 98, 7, 40, 12, kReadOnly | WS_DISABLED },
        { IDC_STATIC, K::Static, QStringLiteral("עבודה:"), 68, 9, 26, 8, SS_RIGHT },
        { IDC_QUOTE_WORK_NUM, K::Edit, QString(), 24, 7, 42, 12, kReadOnly | WS_DISABLED },
        { IDC_QUOTE_WORK_BUTTON, K::PushButton, QStringLiteral("..."), 7, 7, 14, 12, kTab },
        { IDC_QUOTE_NEW_CUSTOMER, K::CheckBox, QStringLiteral("לקוח חדש"), 284, 22, 55, 10, kTab | WS_DISABLED },
        { IDC_STATIC, K::GroupBox, QString(), 7, 24, 339, 34 },
        { IDC_STATIC, K::Static, QStringLiteral("שם לקוח:"), 300, 38, 40, 8, SS_RIGHT },
        { IDC_QUOTE_NEW_CUSTOMER_NAME, K::Edit, QString(), 200, 36, 96, 12, kTab | WS_DISABLED },
        { IDC_STATIC, K::Static, QStringLiteral("מטבע:"), 170, 38, 26, 8, SS_RIGHT },
        { IDC_QUOTE_CURRENCY, K::ComboBox, QString(), 110, 36, 58, 100, kDropList | WS_DISABLED },
        { IDC_QUOTE_POTENTIAL, K::CheckBox, QStringLiteral("פוטנציאלי"), 56, 38, 50, 10, kTab | WS_DISABLED },
        { IDC_QUOTE_CONTACT, K::PushButton, QStringLiteral("איש קשר"), 12, 35, 40, 14, kTab | WS_DISABLED },
        { IDC_STATIC, K::Static, QStringLiteral("תיאור:"), 305, 66, 40, 8, SS_RIGHT },
        { IDC_QUOTE_DESC, K::Edit, QString(), 7, 64, 293, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תאריך הצעה:"), 295, 83, 50, 8, SS_RIGHT },
        { IDC_QUOTE_ISSUE_DATE, K::DateTime, QString(), 230, 81, 62, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("יעד:"), 200, 83, 25, 8, SS_RIGHT },
        { IDC_QUOTE_DUE_DATE, K::DateTime, QString(), 135, 81, 62, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 100, 83, 30, 8, SS_RIGHT },
        { IDC_QUOTE_STATUS, K::ComboBox, QString(), 7, 81, 90, 100, kDropList | CBS_SORT },
        { IDC_STATIC, K::Static, QStringLiteral("הערות:"), 305, 100, 40, 8, SS_RIGHT },
        { IDC_QUOTE_COMMENT, K::Edit, QString(), 7, 98, 293, 24, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תעריפון:"), 305, 130, 40, 8, SS_RIGHT },
        { IDC_QUOTE_TARIFF, K::ComboBox, QString(), 200, 128, 100, 100, kDropList },
        { IDC_TARIFF_NEW, K::PushButton, QStringLiteral("חדש"), 160, 127, 36, 14, kTab },
        { IDC_TARIFF_SAVE, K::PushButton, QStringLiteral("שמור"), 120, 127, 36, 14, kTab | WS_DISABLED },
        { IDC_QUOTE_INCLUDES_VAT, K::CheckBox, QStringLiteral("המחירים כוללים מע\"מ"), 7, 129, 105, 10, kTab },
        { IDC_QUOTE_TABS, K::Tab, QString(), 7, 145, 339, 140, kTab },
        { IDC_QUOTE_TAB_LABEL, K::Static, QStringLiteral("תרגום"), 270, 162, 70, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("כמות:"), 205, 162, 56, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("תעריף"), 160, 162, 30, 8, SS_RIGHT },
        { IDC_QUOTE_CURRENCY_RATE, K::Static, QStringLiteral("מטבע"), 130, 162, 30, 8, SS_NOPREFIX },
        { IDC_STATIC, K::Static, QStringLiteral("סה\"כ"), 86, 162, 30, 8, SS_RIGHT },
        { IDC_QUOTE_CURRENCY_TOTAL, K::Static, QStringLiteral("מטבע"), 40, 162, 44, 8, SS_NOPREFIX },
    };
    // Rows are 15 apart, from 174 to 264, and the last ends at 276, inside the tab area. An eighth
    // would run from 279 to 291, past its edge at 285 and into the minimum price row at 290. The
    // three ids go in the order count, rate, total; they are plain ints, so the compiler will not
    // catch a swap.
    addUnitRow(
        items, QStringLiteral("חיוב ימים:"), IDC_QUOTE_DAYS_COUNT, IDC_QUOTE_DAYS_RATE, IDC_QUOTE_DAYS_TOTAL, 174);
    addUnitRow(
        items, QStringLiteral("חיוב שעות:"), IDC_QUOTE_HOURS_COUNT, IDC_QUOTE_HOURS_RATE, IDC_QUOTE_HOURS_TOTAL, 189);
    addUnitRow(items, QStringLiteral("חיוב גליונות:"), IDC_QUOTE_SHEETS_COUNT, IDC_QUOTE_SHEETS_RATE,
        IDC_QUOTE_SHEETS_TOTAL, 204);
    addUnitRow(
        items, QStringLiteral("חיוב תווים:"), IDC_QUOTE_CHARS_COUNT, IDC_QUOTE_CHARS_RATE, IDC_QUOTE_CHARS_TOTAL, 219);
    addUnitRow(
        items, QStringLiteral("חיוב עמודים:"), IDC_QUOTE_PAGES_COUNT, IDC_QUOTE_PAGES_RATE, IDC_QUOTE_PAGES_TOTAL, 234);
    addUnitRow(
        items, QStringLiteral("חיוב מילים:"), IDC_QUOTE_WORDS_COUNT, IDC_QUOTE_WORDS_RATE, IDC_QUOTE_WORDS_TOTAL, 249);
    // The label is at 266, two below the row's y of 264, as addUnitRow does for its own labels.
    // The title field ends at 317 and the label starts at 320.
    items.append({ IDC_STATIC, K::Static, QStringLiteral("חיוב"), 320, 266, 20, 8, SS_RIGHT });
    // Added before the row's other fields, so that Tab reaches the title before the count.
    items.append({ IDC_QUOTE_MISC_TITLE, K::Edit, QString(), 265, 264, 52, 12, kTab });
    addUnitRow(items, QString(), IDC_QUOTE_MISC_COUNT, IDC_QUOTE_MISC_RATE, IDC_QUOTE_MISC_TOTAL, 264);
    // The summary under the tab area. The "<" button stands just left of the read-only computed
    // total and above the editable requested sum, the two fields its id links. Enter presses Save,
    // but makes a new line in the comment field.
    items += QList<DlgItemTemplate> {
        { IDC_STATIC, K::Static, QStringLiteral("מחיר מינימום"), 295, 292, 50, 8, SS_RIGHT },
        { IDC_QUOTE_CURRENCY_MIN, K::Static, QStringLiteral("מטבע"), 260, 292, 33, 8, SS_NOPREFIX },
        { IDC_QUOTE_MIN_PAYMENT, K::Edit, QString(), 205, 290, 52, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סה\"כ מחושב"), 150, 292, 48, 8, SS_RIGHT },
        { IDC_QUOTE_CURRENCY_COMPUTED, K::Static, QStringLiteral("מטבע"), 112, 292, 36, 8, SS_NOPREFIX },
        { IDC_QUOTE_COMPUTED, K::Edit, QString(), 50, 290, 58, 12, kReadOnly },
        { IDC_QUOTE_COPY_COMPUTED, K::PushButton, QStringLiteral("<"), 32, 290, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("חיוב"), 320, 309, 25, 8, SS_RIGHT },
        { IDC_QUOTE_EXTRA_DESC, K::Edit, QString(), 215, 307, 102, 12, kTab },
        { IDC_QUOTE_EXTRA_COST, K::Edit, QString(), 155, 307, 56, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סכום מבוקש"), 105, 309, 46, 8, SS_RIGHT },
        { IDC_QUOTE_CURRENCY_REQUESTED, K::Static, QStringLiteral("מטבע"), 67, 309, 36, 8, SS_NOPREFIX },
        { IDC_QUOTE_REQUESTED, K::Edit, QString(), 7, 307, 58, 12, kTab },
        { IDC_DETAILS_SAVE, K::PushButton, QStringLiteral("שמור"), 294, 326, 52, 16, kTab | BS_DEFPUSHBUTTON },
        { IDC_DETAILS_DELETE, K::PushButton, QStringLiteral("מחק"), 238, 326, 52, 16, kTab },
        { IDC_QUOTE_PRINT, K::PushButton, QStringLiteral("הדפס"), 182, 326, 52, 16, kTab },
        { IDC_QUOTE_CREATE_WORK, K::PushButton, QStringLiteral("צור עבודה מההצעה"), 94, 326, 84, 16, kTab },
        { 3, K::PushButton, QStringLiteral("עזרה"), 50, 326, 40, 16, kTab },
        { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 326, 40, 16, kTab },
    };
    // The buttons end at 342, which leaves a margin of 7 in the height of 349.
    return dialog(IDD_QUOTE, QStringLiteral("הצעת מחיר"), 353, 349, items);
}
}

// Like the other area functions it does not check for an earlier call; RegisterMainResources sees
// to that.
void RegisterQuoteResources()
{
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(quoteList());
    table.AddDialog(quoteDetails());
}
