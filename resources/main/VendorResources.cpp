/*
 * Describes the dialogs for subcontractors, suppliers, expenses and subcontractor works, and adds
 * them to the shared ResourceTable. Each builder returns a finished DlgTemplate through
 * TemplateBuilder's dialog(); fixed layouts pass their controls directly, while the two with
 * repeated rows collect them in a list first. RegisterVendorResources calls the builders and has
 * to run before one of these dialogs is looked up by id. Several dialogs reuse the same control
 * ids, such as IDC_LIST_ROWS or IDC_VND_NAME, so an id identifies a control only together with its
 * dialog. Entry order sets the tab order.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "resources/main/TemplateBuilder.h"

namespace {
using namespace TemplateBuilder;
// Read-only fields keep their tab stop, so the user can still reach them with the keyboard and
// copy the value.
constexpr unsigned kReadOnly = ES_READONLY | kTab;
// ES_WANTRETURN gives Enter to the text box as a new line; elsewhere in the form Enter presses the
// default button.
constexpr unsigned kMultiLine = ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | kTab;

// The two vendor lists share their layout; they differ in caption and button texts.
DlgTemplate vendorList(int id, const QString& caption, const QString& noun)
{
    // The button texts are joined from a verb and the noun, and the verb literal carries the space
    // between them, so the noun must come without a leading one. The noun is singular while the
    // caption is plural. Both lists get the same control ids, which lets one piece of code serve
    // either; only the dialog id tells them apart. CBS_SORT orders the status entries by text, so
    // an entry's index must not be taken as its insertion order.
    return dialog(id, caption, 330, 250,
        {
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 173, 7, 150, 8, SS_RIGHT },
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 77, 17, 246, 32 },
            { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 285, 31, 32, 8, SS_RIGHT },
            { IDC_VND_STATUS_FILTER, K::ComboBox, QString(), 185, 29, 96, 80, kDropList | CBS_SORT },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 135, 28, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 87, 28, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 55, 246, 188, kList },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף ") + noun, 7, 55, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך ") + noun, 7, 76, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק ") + noun, 7, 97, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 225, 64, 18, kTab },
        });
}

// Built in three steps, because the price rows come from a table: the fixed fields, then the
// generated rows, then the buttons. The steps must stay in this order for Tab to move through the
// form from top to bottom.
DlgTemplate subcontractorDetails()
{
    // IDC_VND_CODE is hidden: it takes part in the dialog as a control that code can read and
    // write, but the user never sees it unless code shows it. The last two captions are column
    // headings for the price rows, so their x positions and widths (170 and 100, each 60 wide)
    // must match the edit boxes generated below.
    QList<DlgItemTemplate> items = {
        { IDC_STATIC, K::Static, QStringLiteral("שדות חובה מסומנים בכוכבית:"), 186, 7, 120, 8, SS_RIGHT },
        { IDC_VND_CODE, K::Edit, QString(), 7, 5, 20, 12, ES_NUMBER | AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("שם קבלן המשנה: *"), 240, 22, 66, 8, SS_RIGHT },
        { IDC_VND_NAME, K::Edit, QString(), 150, 20, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("כתובת:"), 240, 38, 66, 8, SS_RIGHT },
        { IDC_VND_ADDRESS, K::Edit, QString(), 150, 36, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("דואר אלקטרוני:"), 240, 54, 66, 8, SS_RIGHT },
        { IDC_VND_EMAIL, K::Edit, QString(), 150, 52, 86, 12, kTab },
        { IDC_VND_MAIL, K::PushButton, QStringLiteral("@"), 132, 51, 14, 14, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("טלפון:"), 240, 70, 66, 8, SS_RIGHT },
        { IDC_VND_PHONE, K::Edit, QString(), 150, 68, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("פקס:"), 240, 86, 66, 8, SS_RIGHT },
        { IDC_VND_FAX, K::Edit, QString(), 150, 84, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("טלפון נייד:"), 240, 102, 66, 8, SS_RIGHT },
        { IDC_VND_MOBILE, K::Edit, QString(), 150, 100, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("מס' עוסק:"), 240, 118, 66, 8, SS_RIGHT },
        { IDC_VND_BUSINESS_ID, K::Edit, QString(), 150, 116, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 88, 22, 40, 8, SS_RIGHT },
        { IDC_VND_STATUS, K::ComboBox, QString(), 7, 20, 78, 60, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("סוג הוצאה:"), 88, 38, 40, 8, SS_RIGHT },
        { IDC_SUB_EXPENSE_TYPE, K::ComboBox, QString(), 7, 36, 78, 80, kDropList },
        // Over its box: beside it, it would stand by the e-mail's button and read as the e-mail's.
        { IDC_STATIC, K::Static, QStringLiteral("הערה:"), 7, 54, 78, 8, SS_RIGHT },
        { IDC_VND_COMMENT, K::Edit, QString(), 7, 64, 78, 64, kMultiLine },
        { IDC_STATIC, K::GroupBox, QStringLiteral("תנאי תשלום"), 7, 134, 299, 140 },
        { IDC_STATIC, K::Static, QStringLiteral("מטבע:"), 250, 148, 50, 8, SS_RIGHT },
        { IDC_VND_CURRENCY, K::ComboBox, QString(), 170, 146, 76, 80, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("תשלום: שוטף +"), 110, 148, 56, 8, SS_RIGHT },
        { IDC_VND_TERMS, K::Edit, QString(), 60, 146, 46, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תשלום מינימום:"), 250, 164, 50, 8, SS_RIGHT },
        { IDC_VND_MIN_PAYMENT, K::Edit, QString(), 170, 162, 76, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תרגום:"), 170, 180, 60, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("עריכה:"), 100, 180, 60, 8, SS_RIGHT },
    };
    // One kind of price with the ids of its two edit boxes: the translation price under the right
    // heading and the editing price under the left one. Swapping the ids in a row would put the
    // values under the wrong heading without any compile error.
    struct PriceRow {
        const char16_t* label;
        int translation;
        int editing;
    };
    const PriceRow rows[] = {
        { u"מחיר לשעה:", IDC_VND_HOUR, IDC_VND_HOUR_EDIT },
        { u"מחיר לגליון דפוס:", IDC_VND_SHEET, IDC_VND_SHEET_EDIT },
        { u"מחיר לתו:", IDC_VND_CHAR, IDC_VND_CHAR_EDIT },
        { u"מחיר לעמוד:", IDC_VND_PAGE, IDC_VND_PAGE_EDIT },
        { u"מחיר למילה:", IDC_VND_WORD, IDC_VND_WORD_EDIT },
    };
    // Five rows, 15 units apart, start at y 192, 207, 222, 237 and 252. The last ends at 264,
    // inside the payment frame that closes at 134 + 140 = 274. A sixth row would start at 267 and
    // end at 279, so it needs a taller frame, lower buttons and a taller dialog.
    int y = 192;
    for (const PriceRow& row : rows) {
        // The label is placed 2 units lower because it is 8 high beside a box 12 high, which
        // centres both on the same line.
        items.append({ IDC_STATIC, K::Static, QString::fromUtf16(row.label), 236, y + 2, 64, 8, SS_RIGHT });
        items.append({ row.translation, K::Edit, QString(), 170, y, 60, 12, kTab });
        items.append({ row.editing, K::Edit, QString(), 100, y, 60, 12, kTab });
        y += 15;
    }
    // The default button carries IDC_VND_SAVE instead of IDOK, so Enter arrives as that command
    // and the save handler has to be bound to it. Cancel keeps the standard IDCANCEL, which Escape
    // also sends.
    items += QList<DlgItemTemplate> {
        { IDC_VND_SAVE, K::PushButton, QStringLiteral("שמור"), 242, 280, 64, 16, kTab | BS_DEFPUSHBUTTON },
        { IDC_VND_DELETE, K::PushButton, QStringLiteral("מחק"), 170, 280, 64, 16, kTab },
        { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 280, 64, 16, kTab },
    };
    return dialog(IDD_SUBCONTRACTOR, QStringLiteral("פרטי קבלן משנה"), 313, 303, items);
}

// Shares its IDC_VND_ ids with the subcontractor form for the fields both have, so common code can
// fill either. The expense type is the exception, with an id of its own in each form. Common code
// must also allow for fields that are absent here, such as address, phone numbers, terms and
// prices.
DlgTemplate supplierDetails()
{
    // Status and currency stand in a second column at the left but come after the expense type in
    // the list, so Tab finishes the right column before it moves over. The comment box spans both
    // columns, from x 7 to 236.
    return dialog(IDD_SUPPLIER, QStringLiteral("פרטי ספק"), 313, 170,
        {
            { IDC_STATIC, K::Static, QStringLiteral("שדות חובה מסומנים בכוכבית:"), 186, 7, 120, 8, SS_RIGHT },
            { IDC_VND_CODE, K::Edit, QString(), 7, 5, 20, 12, ES_NUMBER | AFX_HIDDEN },
            { IDC_STATIC, K::Static, QStringLiteral("שם הספק: *"), 240, 22, 66, 8, SS_RIGHT },
            { IDC_VND_NAME, K::Edit, QString(), 150, 20, 86, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("מס' עוסק:"), 240, 38, 66, 8, SS_RIGHT },
            { IDC_VND_BUSINESS_ID, K::Edit, QString(), 150, 36, 86, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("סוג הוצאה:"), 240, 54, 66, 8, SS_RIGHT },
            { IDC_SUP_EXPENSE_TYPE, K::ComboBox, QString(), 150, 52, 86, 80, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 88, 22, 40, 8, SS_RIGHT },
            { IDC_VND_STATUS, K::ComboBox, QString(), 7, 20, 78, 60, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("מטבע:"), 88, 38, 40, 8, SS_RIGHT },
            { IDC_VND_CURRENCY, K::ComboBox, QString(), 7, 36, 78, 80, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("הערה:"), 240, 70, 66, 8, SS_RIGHT },
            { IDC_VND_COMMENT, K::Edit, QString(), 7, 70, 229, 70, kMultiLine },
            { IDC_VND_SAVE, K::PushButton, QStringLiteral("שמור"), 242, 147, 64, 16, kTab | BS_DEFPUSHBUTTON },
            { IDC_VND_DELETE, K::PushButton, QStringLiteral("מחק"), 170, 147, 64, 16, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 147, 64, 16, kTab },
        });
}

// The amount, the VAT and the total are all editable; the template does not tie them together, so
// any arithmetic between them belongs to the code behind the dialog. Saving uses IDOK here, unlike
// the vendor forms, and the second save button has its own id so that a handler can tell the two
// apart.
DlgTemplate expenseDetails()
{
    // Buttons beside a field are 14 high against its 12 and start 1 unit higher: the vendor box is
    // at y 39, its update buttons at 38, so both centre on 45. The text next to the VAT field has
    // its own id, unlike the other captions, so it can be rewritten at run time. The delete button
    // reuses IDC_LIST_DELETE from the list dialogs, so a handler for that id must know which
    // dialog it serves.
    return dialog(IDD_EXPENSE, QStringLiteral("הוצאה"), 300, 250,
        {
            { IDC_STATIC, K::Static, QStringLiteral("תאריך:"), 230, 9, 63, 8, SS_RIGHT },
            { IDC_EXP_DATE, K::DateTime, QString(), 160, 7, 66, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("תיאור:"), 230, 25, 63, 8, SS_RIGHT },
            { IDC_EXP_DESC, K::Edit, QString(), 7, 23, 219, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("ספק/קבלן משנה:"), 230, 41, 63, 8, SS_RIGHT },
            { IDC_EXP_VENDOR, K::ComboBox, QString(), 120, 39, 106, 120, kDropList },
            { IDC_EXP_UPDATE_SUPPLIERS, K::PushButton, QStringLiteral("עדכן ספקים"), 64, 38, 52, 14, kTab },
            { IDC_EXP_UPDATE_SUBCONTRACTORS, K::PushButton, QStringLiteral("עדכן קבלנים"), 7, 38, 52, 14, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("סוג הוצאה:"), 230, 58, 63, 8, SS_RIGHT },
            { IDC_EXP_TYPE, K::ComboBox, QString(), 120, 56, 106, 120, kDropList },
            { IDC_EXP_UPDATE_TYPES, K::PushButton, QStringLiteral("עדכן"), 64, 55, 52, 14, kTab },
            { IDC_EXP_RELATED_WORKS, K::PushButton, QStringLiteral("עבודות קשורות"), 7, 55, 52, 14, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("סוג עסקה למע\"מ:"), 230, 75, 63, 8, SS_RIGHT },
            { IDC_EXP_DEAL_TYPE, K::ComboBox, QString(), 120, 73, 106, 120, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("פרטי תשלום:"), 230, 92, 63, 8, SS_RIGHT },
            { IDC_EXP_PAYMENT_DATA, K::Edit, QString(), 7, 90, 219, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("חשבונית:"), 230, 108, 63, 8, SS_RIGHT },
            { IDC_EXP_INVOICE_NO, K::Edit, QString(), 120, 106, 106, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("סכום:"), 230, 126, 63, 8, SS_RIGHT },
            { IDC_EXP_NET, K::Edit, QString(), 150, 124, 76, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("מע\"מ:"), 230, 142, 63, 8, SS_RIGHT },
            { IDC_EXP_VAT, K::Edit, QString(), 150, 140, 76, 12, kTab },
            { IDC_EXP_VAT_RATE, K::Static, QStringLiteral("מע\"מ"), 100, 142, 46, 8, SS_RIGHT },
            { IDC_EXP_UPDATE_VAT, K::PushButton, QStringLiteral("עדכן"), 64, 139, 32, 14, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("סכום כולל מע\"מ:"), 230, 158, 63, 8, SS_RIGHT },
            { IDC_EXP_TOTAL, K::Edit, QString(), 150, 156, 76, 12, kTab },
            { IDC_EXP_NOT_PAID, K::CheckBox, QStringLiteral("לא שולם עדיין"), 150, 174, 76, 10, kTab },
            { IDOK, K::PushButton, QStringLiteral("שמור"), 236, 226, 57, 16, kTab | BS_DEFPUSHBUTTON },
            { IDC_EXP_SAVE_AND_ADD, K::PushButton, QStringLiteral("שמור והוסף"), 177, 226, 57, 16, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק"), 118, 226, 57, 16, kTab },
            { IDC_EXP_HELP, K::PushButton, QStringLiteral("עזרה"), 66, 226, 50, 16, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 226, 57, 16, kTab },
        });
}

// Uses the same IDC_LIST_ ids as the vendor lists for rows, count, filter and row buttons, so
// shared list code can find them, while its own filter fields have separate ids. Rows use kList,
// which allows one selected row, so edit and delete have a single target.
DlgTemplate expenseList()
{
    // The parts are stacked with small gaps: the filter frame ends at y 55, the list runs from 61
    // to 267 and the count line from 272 to 280, within a height of 290. Making the list taller
    // means moving the count line and enlarging the dialog too.
    return dialog(IDD_EXPENSE_LIST, QStringLiteral("הוצאות"), 470, 290,
        {
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 77, 7, 386, 48 },
            { IDC_STATIC, K::Static, QStringLiteral("מ:"), 440, 21, 16, 8, SS_RIGHT },
            { IDC_EXL_FROM, K::DateTime, QString(), 370, 19, 66, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("עד:"), 350, 21, 16, 8, SS_RIGHT },
            { IDC_EXL_TO, K::DateTime, QString(), 280, 19, 66, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("סוג:"), 440, 38, 16, 8, SS_RIGHT },
            { IDC_EXL_TYPE, K::ComboBox, QString(), 340, 36, 96, 120, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("ספק:"), 316, 38, 20, 8, SS_RIGHT },
            { IDC_EXL_VENDOR, K::ComboBox, QString(), 216, 36, 96, 120, kDropList },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 135, 35, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 87, 35, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 61, 386, 206, kList },
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 313, 272, 150, 8, SS_RIGHT },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף הוצאה"), 7, 61, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך הוצאה"), 7, 82, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק הוצאה"), 7, 103, 64, 18, kTab },
            { IDC_EXL_HELP, K::PushButton, QStringLiteral("עזרה"), 7, 228, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 249, 64, 18, kTab },
        });
}

// The rows use kMultiList, which leaves out LVS_SINGLESEL, because the button below creates an
// expense from several marked works. Code for edit or delete therefore has to cope with none, one
// or many selected rows.
DlgTemplate subcontractorWorkList()
{
    // The line at y 270 holds three label and value pairs, read from right to left: sum of the
    // works, sum of the source work, profit. The values start with placeholder zeros, so code must
    // write the real sums before they mean anything. The labels have ids as well, so that they can
    // be changed or hidden together with their values. A value box is 50 units wide, which limits
    // how long an amount can be shown.
    return dialog(IDD_SUBCONTRACTOR_WORK_LIST, QStringLiteral("עבודות של קבלני משנה"), 520, 300,
        {
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 77, 7, 436, 48 },
            { IDC_STATIC, K::Static, QStringLiteral("לקוח:"), 485, 21, 22, 8, SS_RIGHT },
            { IDC_SWL_CUSTOMER, K::ComboBox, QString(), 385, 19, 96, 120, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("קבלן:"), 357, 21, 24, 8, SS_RIGHT },
            { IDC_SWL_CONTRACTOR, K::ComboBox, QString(), 257, 19, 96, 120, kDropList },
            { IDC_STATIC, K::Static, QStringLiteral("הוצאה:"), 225, 21, 28, 8, SS_RIGHT },
            { IDC_SWL_EXPENSE, K::ComboBox, QString(), 175, 19, 46, 60, kDropList },
            { IDC_SWL_ARCHIVED, K::CheckBox, QStringLiteral("הצג גם עבודות בארכיון"), 385, 38, 122, 10, kTab },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 135, 35, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 87, 35, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 61, 436, 190, kMultiList },
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 363, 255, 150, 8, SS_RIGHT },
            { IDC_SWL_WORKS_SUM_LABEL, K::Static, QStringLiteral("סכום העבודות:"), 455, 270, 58, 8, SS_RIGHT },
            { IDC_SWL_WORKS_SUM, K::Static, QStringLiteral("0000.00"), 400, 270, 50, 8, SS_RIGHT },
            { IDC_SWL_SOURCE_SUM_LABEL, K::Static, QStringLiteral("סכום עבודת המקור:"), 320, 270, 72, 8, SS_RIGHT },
            { IDC_SWL_SOURCE_SUM, K::Static, QStringLiteral("0000.00"), 265, 270, 50, 8, SS_RIGHT },
            { IDC_SWL_PROFIT_LABEL, K::Static, QStringLiteral("רווח:"), 230, 270, 30, 8, SS_RIGHT },
            { IDC_SWL_PROFIT, K::Static, QStringLiteral("0000.00"), 175, 270, 50, 8, SS_RIGHT },
            { IDC_SWL_CREATE_EXPENSE, K::PushButton, QStringLiteral("צור הוצאה מהעבודות המסומנות"), 77, 280, 130, 14,
                kTab },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף עבודה"), 7, 61, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך עבודה"), 7, 82, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק עבודה"), 7, 103, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 276, 64, 18, kTab },
        });
}

// One unit row of the subcontractor work's grid: its label, quantity, rate and total.
void addGridRow(QList<DlgItemTemplate>& items, const QString& label, int count, int rate, int total, int y)
{
    // The x positions are the columns of the grid and must agree with the headings in
    // subcontractorWorkDetails: quantity from 225 to 285, rate from 140 to 200, total from 35 to
    // 95. For y 154 the boxes stand at 154 and the label at 156.
    items.append({ IDC_STATIC, K::Static, label, 290, y + 2, 78, 8, SS_RIGHT });
    items.append({ count, K::Edit, QString(), 225, y, 60, 12, kTab });
    items.append({ rate, K::Edit, QString(), 140, y, 60, 12, kTab });
    // The total is read-only, so the user changes it only through the other fields; code has to
    // fill it in.
    items.append({ total, K::Edit, QString(), 35, y, 60, 12, kReadOnly });
}

// Collects the header fields, the five grid rows and the closing amounts in one list, in that
// order, since the order decides how Tab travels. The grid belongs to the tab control only by
// position: its controls are siblings laid over the tab's area, and there is one set of them. If
// the tabs stand for different figures, switching has to store and reload these same boxes.
DlgTemplate subcontractorWorkDetails()
{
    // The customer's name and the customer pick list share one spot, at x 230 and 100 units wide;
    // the list starts hidden, and showing it means hiding the name, or they would overlap.
    // SS_NOPREFIX makes an ampersand in a name or currency text appear as typed instead of
    // underlining the next letter. The currency texts start empty and sit just left of their
    // headings, which is after them in right-to-left reading. The button beside the contractor's
    // invoice starts disabled until code enables it.
    QList<DlgItemTemplate> items = {
        { IDC_SW_CODE, K::Edit, QString(), 7, 2, 20, 12, ES_NUMBER | AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("שם לקוח:"), 335, 9, 40, 8, SS_RIGHT },
        { IDC_SW_CUSTOMER_NAME, K::Static, QString(), 230, 9, 100, 8, SS_RIGHT | SS_NOPREFIX },
        { IDC_SW_CUSTOMER, K::ComboBox, QString(), 230, 7, 100, 120, kDropList | AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("מספר עבודה:"), 168, 9, 42, 8, SS_RIGHT },
        { IDC_SW_NUM, K::Edit, QString(), 126, 7, 40, 12, kReadOnly },
        { IDC_STATIC, K::Static, QStringLiteral("קבלן משנה:"), 335, 26, 40, 8, SS_RIGHT },
        { IDC_SW_CONTRACTOR, K::ComboBox, QString(), 230, 24, 100, 120, kDropList },
        { IDC_SW_CONTRACTOR_OPEN, K::PushButton, QStringLiteral("..."), 213, 24, 14, 12, kTab },
        // Behind the first fields in the tab order, so that the form opens with the focus where Enter saves.
        { IDC_SW_CUSTOMER_OPEN, K::PushButton, QStringLiteral("..."), 213, 7, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 168, 26, 42, 8, SS_RIGHT },
        { IDC_SW_STATUS, K::ComboBox, QString(), 66, 24, 100, 100, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("עבודת המקור:"), 316, 43, 59, 8, SS_RIGHT },
        { IDC_SW_SOURCE_NUM, K::Edit, QString(), 270, 41, 42, 12, kReadOnly },
        { IDC_SW_SOURCE_OPEN, K::PushButton, QStringLiteral("..."), 253, 41, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("לתשלום עד:"), 206, 43, 44, 8, SS_RIGHT },
        { IDC_SW_PAY_DATE, K::DateTime, QString(), 141, 41, 62, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("חשבונית קבלן:"), 84, 43, 54, 8, SS_RIGHT },
        { IDC_SW_EXPENSE_INVOICE, K::Edit, QString(), 24, 41, 57, 12, kReadOnly },
        { IDC_SW_EXPENSE_OPEN, K::PushButton, QStringLiteral("..."), 7, 41, 14, 12, kTab | WS_DISABLED },
        { IDC_STATIC, K::Static, QStringLiteral("תיאור:"), 335, 60, 40, 8, SS_RIGHT },
        { IDC_SW_DESC, K::Edit, QString(), 7, 58, 323, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תאריך עבודה:"), 325, 77, 50, 8, SS_RIGHT },
        { IDC_SW_ISSUE_DATE, K::DateTime, QString(), 260, 75, 62, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תאריך יעד:"), 210, 77, 45, 8, SS_RIGHT },
        { IDC_SW_DUE_DATE, K::DateTime, QString(), 145, 75, 62, 12, kTab },
        { IDC_SW_ARCHIVED, K::CheckBox, QStringLiteral("בארכיון"), 7, 77, 50, 10, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("הערה:"), 335, 94, 40, 8, SS_RIGHT },
        { IDC_SW_COMMENT, K::Edit, QString(), 7, 92, 323, 26, kMultiLine },
        { IDC_SW_TABS, K::Tab, QString(), 7, 124, 367, 112, kTab },
        { IDC_SW_TAB_LABEL, K::Static, QString(), 290, 142, 78, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("כמות:"), 225, 142, 60, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("תעריף"), 170, 142, 30, 8, SS_RIGHT },
        { IDC_SW_CURRENCY_RATE, K::Static, QString(), 140, 142, 30, 8, SS_NOPREFIX },
        { IDC_STATIC, K::Static, QStringLiteral("סה\"כ"), 65, 142, 30, 8, SS_RIGHT },
        { IDC_SW_CURRENCY_TOTAL, K::Static, QString(), 35, 142, 30, 8, SS_NOPREFIX },
    };
    // The rows follow the same order as the prices in the subcontractor form: hours, sheets,
    // characters, pages, words. They are 15 units apart, from y 154 to 214, and the last ends at
    // 226, inside the tab control, which ends at 124 + 112 = 236. A sixth row at 229 would end at
    // 241 and cross that edge into the amounts below.
    addGridRow(items, QStringLiteral("חיוב שעות:"), IDC_SW_HOURS_COUNT, IDC_SW_HOURS_RATE, IDC_SW_HOURS_TOTAL, 154);
    addGridRow(
        items, QStringLiteral("חיוב גליונות:"), IDC_SW_SHEETS_COUNT, IDC_SW_SHEETS_RATE, IDC_SW_SHEETS_TOTAL, 169);
    addGridRow(items, QStringLiteral("חיוב תווים:"), IDC_SW_CHARS_COUNT, IDC_SW_CHARS_RATE, IDC_SW_CHARS_TOTAL, 184);
    addGridRow(items, QStringLiteral("חיוב עמודים:"), IDC_SW_PAGES_COUNT, IDC_SW_PAGES_RATE, IDC_SW_PAGES_TOTAL, 199);
    addGridRow(items, QStringLiteral("חיוב מילים:"), IDC_SW_WORDS_COUNT, IDC_SW_WORDS_RATE, IDC_SW_WORDS_TOTAL, 214);
    // The computed amount is read-only, while the minimum and the requested amount can be typed,
    // so the requested sum may differ from the computed one. As in the vendor forms, the default
    // button has its own id, here IDC_SW_SAVE, and Enter arrives under that id.
    items += QList<DlgItemTemplate> {
        { IDC_STATIC, K::Static, QStringLiteral("מחיר מינימום"), 325, 244, 50, 8, SS_RIGHT },
        { IDC_SW_CURRENCY_MIN, K::Static, QString(), 290, 244, 33, 8, SS_NOPREFIX },
        { IDC_SW_MIN_PAYMENT, K::Edit, QString(), 235, 242, 52, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סה\"כ מחושב"), 180, 244, 48, 8, SS_RIGHT },
        { IDC_SW_CURRENCY_COMPUTED, K::Static, QString(), 142, 244, 36, 8, SS_NOPREFIX },
        { IDC_SW_COMPUTED, K::Edit, QString(), 80, 242, 58, 12, kReadOnly },
        { IDC_SW_COPY_COMPUTED, K::PushButton, QStringLiteral("<"), 62, 242, 14, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סכום מבוקש"), 325, 261, 50, 8, SS_RIGHT },
        { IDC_SW_CURRENCY_REQUESTED, K::Static, QString(), 290, 261, 33, 8, SS_NOPREFIX },
        { IDC_SW_REQUESTED, K::Edit, QString(), 235, 259, 52, 12, kTab },
        { IDC_SW_SAVE, K::PushButton, QStringLiteral("שמור"), 310, 280, 64, 16, kTab | BS_DEFPUSHBUTTON },
        { IDC_SW_CREATE_EXPENSE, K::PushButton, QStringLiteral("צור הוצאה"), 236, 280, 64, 16, kTab },
        // Printing the work order comes with the printable documents.
        { IDC_SW_PRINT, K::PushButton, QStringLiteral("הדפס"), 162, 280, 64, 16, kTab },
        { IDC_SW_DELETE, K::PushButton, QStringLiteral("מחק"), 88, 280, 64, 16, kTab },
        { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 280, 64, 16, kTab },
    };
    // The size leaves a margin of 7 around the controls: the rightmost ones end at x 374 and the
    // buttons at y 296, against 381 by 303. Controls moved past those limits would be cut off.
    return dialog(IDD_SUBCONTRACTOR_WORK, QStringLiteral("פרטי עבודת קבלן משנה"), 381, 303, items);
}
}

// Adds eight templates to the one shared table, six from their own builders and two from
// vendorList. A new dialog in this group needs a builder above and a line here; without that line
// its id cannot be found in the table.
void RegisterVendorResources()
{
    ResourceTable& table = ResourceTable::Instance();
    // The arguments are the dialog id, the plural caption and the singular noun for the buttons.
    // The last two are both strings, so swapping them would compile and merely show wrong texts.
    table.AddDialog(vendorList(IDD_SUBCONTRACTOR_LIST, QStringLiteral("קבלני משנה"), QStringLiteral("קבלן")));
    table.AddDialog(vendorList(IDD_SUPPLIER_LIST, QStringLiteral("ספקים"), QStringLiteral("ספק")));
    table.AddDialog(subcontractorDetails());
    table.AddDialog(supplierDetails());
    table.AddDialog(expenseDetails());
    table.AddDialog(expenseList());
    table.AddDialog(subcontractorWorkList());
    table.AddDialog(subcontractorWorkDetails());
}
