/*
 * Builds the dialog templates for customers, contacts, tariffs, banks, currencies, expense types
 * and statuses, and adds them to the shared resource table. Each builder in the unnamed namespace
 * returns a DlgTemplate; RegisterCustomerResources calls them and hands the results to the table.
 * Fixed dialogs are one item list, while dialogs with repeated rows append to a list with a
 * running y. A template holds only ids, captions, rectangles and starting styles, so code that
 * drives a dialog relies on the ids and kinds given here.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "resources/main/TemplateBuilder.h"

namespace {
using namespace TemplateBuilder;

// Two columns are laid out by hand: the buttons fill x 7 to 89, the filter box and list 97 to 433,
// which leaves a margin of 7 in the width of 440. A wider dialog needs the box and the list
// changed together.
DlgTemplate customerList()
{
    // An item reads id, kind, text, left, top, width, height and an optional style. Labels stand
    // to the right of their fields: the status label starts at 365, just past the combo box that
    // runs from 265 to 361. Four of the six buttons from contacts to deal invoices carry
    // WS_DISABLED and stay grey until code enables them.
    return dialog(IDD_CUSTOMER_LIST, QStringLiteral("לקוחות"), 440, 282,
        {
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 97, 7, 336, 32 },
            { IDC_STATIC, K::Static, QStringLiteral("סטטוס לקוחות:"), 365, 21, 62, 8, SS_RIGHT },
            { IDC_CUSTOMER_STATUS_FILTER, K::ComboBox, QString(), 265, 19, 96, 80, kDropList | CBS_SORT },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 215, 18, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 167, 18, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 97, 45, 336, 194, kList },
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 283, 243, 150, 8, SS_RIGHT },
            { IDC_SHOW_AT_STARTUP, K::CheckBox, QStringLiteral("הצג מסך זה בפתיחת התוכנה"), 283, 260, 150, 10, kTab },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף לקוח"), 7, 45, 82, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך לקוח"), 7, 66, 82, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק לקוח"), 7, 87, 82, 18, kTab },
            { IDC_CUSTOMER_CONTACTS, K::PushButton, QStringLiteral("אנשי קשר"), 7, 114, 82, 18, kTab },
            { IDC_CUSTOMER_QUOTES, K::PushButton, QStringLiteral("הצעות מחיר"), 7, 135, 82, 18, kTab | WS_DISABLED },
            { IDC_CUSTOMER_WORKS, K::PushButton, QStringLiteral("עבודות"), 7, 156, 82, 18, kTab },
            { IDC_CUSTOMER_TAX_INVOICES, K::PushButton, QStringLiteral("חשבוניות מס"), 7, 177, 82, 18,
                kTab | WS_DISABLED },
            { IDC_CUSTOMER_RECEIPTS, K::PushButton, QStringLiteral("חשבוניות מס/קבלה"), 7, 198, 82, 18,
                kTab | WS_DISABLED },
            { IDC_CUSTOMER_DEAL_INVOICES, K::PushButton, QStringLiteral("חשבוניות עסקה"), 7, 219, 82, 18,
                kTab | WS_DISABLED },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 257, 82, 18, kTab },
        });
}

// The form has three bands: customer fields down to y 148, the tariff box from 154 to 304 and the
// buttons at 308. The rate rows in the box are generated, so their number is tied to its height.
DlgTemplate customerDetails()
{
    // A combo box height includes the dropped list, which is why the status box, 60 high from y
    // 20, may run across the currency box at 36. The code field starts hidden and accepts digits
    // only.
    QList<DlgItemTemplate> items = {
        { IDC_STATIC, K::Static, QStringLiteral("שדות חובה מסומנים בכוכבית:"), 186, 7, 120, 8, SS_RIGHT },
        { IDC_CUST_CODE, K::Edit, QString(), 7, 5, 20, 12, ES_NUMBER | AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("שם הלקוח: *"), 250, 22, 56, 8, SS_RIGHT },
        { IDC_CUST_NAME, K::Edit, QString(), 160, 20, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("רחוב / ת.ד:"), 250, 38, 56, 8, SS_RIGHT },
        { IDC_CUST_ADDRESS, K::Edit, QString(), 160, 36, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("ישוב, מיקוד:"), 250, 54, 56, 8, SS_RIGHT },
        { IDC_CUST_ADDRESS2, K::Edit, QString(), 160, 52, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("טלפון:"), 250, 70, 56, 8, SS_RIGHT },
        { IDC_CUST_PHONE, K::Edit, QString(), 160, 68, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("פקס:"), 250, 86, 56, 8, SS_RIGHT },
        { IDC_CUST_FAX, K::Edit, QString(), 160, 84, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("מס' עוסק:"), 250, 102, 56, 8, SS_RIGHT },
        { IDC_CUST_BUSINESS_ID, K::Edit, QString(), 160, 100, 86, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 92, 22, 62, 8, SS_RIGHT },
        { IDC_CUST_STATUS, K::ComboBox, QString(), 7, 20, 82, 60, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("מטבע:"), 92, 38, 62, 8, SS_RIGHT },
        { IDC_CUST_CURRENCY, K::ComboBox, QString(), 7, 36, 82, 80, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("תשלום: שוטף +"), 92, 54, 62, 8, SS_RIGHT },
        { IDC_CUST_TERMS, K::Edit, QString(), 39, 52, 50, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תבנית למסמכים:"), 92, 70, 62, 8, SS_RIGHT },
        { IDC_CUST_TEMPLATE, K::ComboBox, QString(), 7, 68, 82, 80, kDropList },
        { IDC_CUST_ABROAD, K::CheckBox, QStringLiteral("לקוח בחו\"ל (ללא מע\"מ, מסמכים באנגלית)"), 7, 86, 145, 10,
            kTab },
        { IDC_STATIC, K::Static, QStringLiteral("הערות:"), 250, 120, 56, 8, SS_RIGHT },
        { IDC_CUST_COMMENT, K::Edit, QString(), 7, 118, 239, 30, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | kTab },
        { IDC_STATIC, K::GroupBox, QStringLiteral("תעריפון"), 7, 154, 299, 150 },
        { IDC_STATIC, K::Static, QStringLiteral("שם התעריפון:"), 250, 168, 50, 8, SS_RIGHT },
        { IDC_TARIFF_COMBO, K::ComboBox, QString(), 150, 166, 96, 80, kDropList },
        { IDC_TARIFF_NEW, K::PushButton, QStringLiteral("חדש"), 112, 165, 34, 14, kTab },
        { IDC_TARIFF_SAVE, K::PushButton, QStringLiteral("שמור"), 76, 165, 34, 14, kTab | WS_DISABLED },
        { IDC_TARIFF_RENAME, K::PushButton, QStringLiteral("שנה שם"), 40, 165, 34, 14, kTab },
        { IDC_TARIFF_DELETE, K::PushButton, QStringLiteral("מחק"), 13, 165, 25, 14, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("תרגום:"), 170, 184, 60, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral("עריכה:"), 100, 184, 60, 8, SS_RIGHT },
    };
    // The rate rows: label, translation field, editing field.
    struct RateRow {
        // Points at a string literal, which lives as long as the program, so nothing has to free
        // it.
        const char16_t* label;
        int translation;
        int editing;
    };
    // The order here is the order on screen. The last label stops at the Hebrew prefix for "per",
    // because the title field beside it completes the phrase.
    const RateRow rows[] = {
        { u"מחיר ליום:", IDC_RATE_DAY, IDC_RATE_DAY_EDIT },
        { u"מחיר לשעה:", IDC_RATE_HOUR, IDC_RATE_HOUR_EDIT },
        { u"מחיר לעמוד:", IDC_RATE_PAGE, IDC_RATE_PAGE_EDIT },
        { u"מחיר למילה:", IDC_RATE_WORD, IDC_RATE_WORD_EDIT },
        { u"מחיר לגליון דפוס:", IDC_RATE_SHEET, IDC_RATE_SHEET_EDIT },
        { u"מחיר לתו:", IDC_RATE_CHAR, IDC_RATE_CHAR_EDIT },
        { u"מחיר ל", IDC_RATE_MISC, IDC_RATE_MISC_EDIT },
    };
    int y = 196;
    // Seven rows, 13 apart, take y from 196 to 287, where the minimum payment goes and ends at
    // 299, inside the box. An eighth row would push it to 300 to 312, past the box and into the
    // buttons, so those and the dialog height would have to move too.
    for (const RateRow& row : rows) {
        // The row is recognised by its id, not by its place in the table, so reordering the table
        // keeps its title field.
        if (row.translation == IDC_RATE_MISC) {
            // Title field and short label share the space of one plain label: 234 to 272 and 274
            // to 302, against 234 to 302 in the other rows.
            items.append({ IDC_STATIC, K::Static, QString::fromUtf16(row.label), 274, y + 2, 28, 8, SS_RIGHT });
            items.append({ IDC_TARIFF_MISC_TITLE, K::Edit, QString(), 234, y, 38, 12, kTab });
        } else {
            items.append({ IDC_STATIC, K::Static, QString::fromUtf16(row.label), 234, y + 2, 68, 8, SS_RIGHT });
        }
        items.append({ row.translation, K::Edit, QString(), 170, y, 60, 12, kTab });
        items.append({ row.editing, K::Edit, QString(), 100, y, 60, 12, kTab });
        y += 13;
    }
    items.append({ IDC_STATIC, K::Static, QStringLiteral("תשלום מינימום:"), 234, y + 2, 68, 8, SS_RIGHT });
    items.append({ IDC_TARIFF_MIN_PAYMENT, K::Edit, QString(), 170, y, 60, 12, kTab });
    // Enter presses this button, except in the comment field, where ES_WANTRETURN turns it into a
    // new line. The y is fixed and does not follow the rate rows.
    items.append(
        { IDC_DETAILS_SAVE, K::PushButton, QStringLiteral("שמור"), 256, 308, 50, 16, kTab | BS_DEFPUSHBUTTON });
    items.append({ IDC_DETAILS_DELETE, K::PushButton, QStringLiteral("מחק"), 200, 308, 50, 16, kTab });
    items.append({ IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 308, 50, 16, kTab });
    return dialog(IDD_CUSTOMER, QStringLiteral("פרטי לקוח"), 313, 327, items);
}

// A prompt for one name, answered with the standard IDOK and IDCANCEL, while the larger forms give
// Save the id IDC_DETAILS_SAVE.
DlgTemplate newTariff()
{
    return dialog(IDD_NEW_TARIFF, QStringLiteral("תעריפון חדש"), 186, 63,
        {
            { IDC_STATIC, K::Static, QStringLiteral("שם התעריפון:"), 126, 14, 53, 8, SS_RIGHT },
            { IDC_NEW_TARIFF_NAME, K::Edit, QString(), 7, 12, 115, 12, kTab },
            { IDOK, K::PushButton, QStringLiteral("שמור"), 129, 40, 50, 14, kTab | BS_DEFPUSHBUTTON },
            { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 40, 50, 14, kTab },
        });
}

// Shares the IDC_LIST ids for rows, count, filter, clear, add, edit and delete with the customer
// list, so changing one affects both. Ids must differ within a dialog, not between dialogs.
DlgTemplate contactList()
{
    return dialog(IDD_CONTACT_LIST, QStringLiteral("אנשי קשר"), 420, 282,
        {
            { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 77, 7, 336, 32 },
            { IDC_STATIC, K::Static, QStringLiteral("לקוח:"), 365, 21, 42, 8, SS_RIGHT },
            { IDC_CONTACT_CUSTOMER_FILTER, K::ComboBox, QString(), 229, 19, 132, 120, kDropList },
            { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 179, 18, 44, 14, kTab },
            { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 131, 18, 44, 14, kTab },
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 45, 336, 210, kList },
            { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 263, 260, 150, 8, SS_RIGHT },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף"), 7, 45, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך"), 7, 66, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק"), 7, 87, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 257, 64, 18, kTab },
        });
}

// Fixed items come first, then six fields from a table at y 56 to 136. The loop leaves y at 152,
// and the mail button, note and copy button are measured from there, but the bottom buttons stay
// at 228.
DlgTemplate contactDetails()
{
    QList<DlgItemTemplate> items = {
        { IDC_STATIC, K::Static, QStringLiteral("שדות חובה מסומנים בכוכבית:"), 173, 7, 120, 8, SS_RIGHT },
        { IDC_CONTACT_CODE, K::Edit, QString(), 7, 5, 20, 12, ES_NUMBER | AFX_HIDDEN },
        { IDC_STATIC, K::Static, QStringLiteral("שם איש הקשר: *"), 230, 24, 63, 8, SS_RIGHT },
        { IDC_CONTACT_NAME, K::Edit, QString(), 80, 22, 146, 12, kTab },
        { IDC_STATIC, K::Static, QStringLiteral("שם לקוח: *"), 230, 40, 63, 8, SS_RIGHT },
        { IDC_CONTACT_CUSTOMER, K::ComboBox, QString(), 80, 38, 146, 120, kDropList | CBS_SORT },
        { IDC_CONTACT_OPEN_CUSTOMER, K::PushButton, QString(), 58, 37, 18, 14, kTab },
    };
    // Holds only what differs between the rows; position, size and style are common and stay in
    // the loop.
    struct Field {
        const char16_t* label;
        int id;
    };
    // The e-mail row has to stay last, because the mail button is placed from the y left by the
    // loop and would otherwise land beside another field.
    const Field fields[] = {
        { u"תפקיד:", IDC_CONTACT_POSITION },
        { u"רחוב / ת.ד:", IDC_CONTACT_ADDRESS },
        { u"ישוב, מיקוד:", IDC_CONTACT_ADDRESS2 },
        { u"טלפון:", IDC_CONTACT_PHONE },
        { u"נייד:", IDC_CONTACT_MOBILE },
        { u"דואר אלקטרוני:", IDC_CONTACT_EMAIL },
    };
    int y = 56;
    // One more field would move the copy button from 198 to 214 and its lower edge to 228, right
    // against the bottom buttons. A second one would make them overlap.
    for (const Field& field : fields) {
        items.append({ IDC_STATIC, K::Static, QString::fromUtf16(field.label), 230, y + 2, 63, 8, SS_RIGHT });
        items.append({ field.id, K::Edit, QString(), 80, y, 146, 12, kTab });
        y += 16;
    }
    // With y at 152 the button goes to 135. It is 14 high, so it is centred on the e-mail field,
    // which is 12 high at 136.
    items.append({ IDC_CONTACT_MAIL, K::PushButton, QString(), 58, y - 17, 18, 14, kTab });
    items.append({ IDC_STATIC, K::Static, QStringLiteral("הערות:"), 230, y + 2, 63, 8, SS_RIGHT });
    items.append(
        { IDC_CONTACT_COMMENT, K::Edit, QString(), 80, y, 146, 40, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | kTab });
    items.append({ IDC_CONTACT_COPY_ADDRESS, K::PushButton, QStringLiteral("העתק כתובת וטלפון מפרטי הלקוח"), 80, y + 46,
        146, 14, kTab });
    items.append(
        { IDC_DETAILS_SAVE, K::PushButton, QStringLiteral("שמור"), 243, 228, 50, 16, kTab | BS_DEFPUSHBUTTON });
    items.append({ IDC_DETAILS_DELETE, K::PushButton, QStringLiteral("מחק"), 187, 228, 50, 16, kTab });
    items.append({ IDC_CONTACT_EXPORT, K::PushButton, QStringLiteral("העתק ל-Outlook"), 97, 228, 84, 16, kTab });
    items.append({ IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, 228, 50, 16, kTab });
    return dialog(IDD_CONTACT, QStringLiteral("איש קשר"), 300, 252, items);
}

// The banks and currencies lists: a list beside the add, edit, delete and close buttons.
DlgTemplate referenceList(int id, const QString& caption, int cx)
{
    // The 84 is the list's left edge, 77, and a right margin of 7: a cx of 300 gives a list 216
    // wide that ends at 293. A cx of 84 or less would leave it no width.
    return dialog(id, caption, cx, 200,
        {
            { IDC_LIST_ROWS, K::ListView, QString(), 77, 7, cx - 84, 186, kList },
            { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף"), 7, 7, 64, 18, kTab },
            { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך"), 7, 28, 64, 18, kTab },
            { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק"), 7, 49, 64, 18, kTab },
            { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 7, 175, 64, 18, kTab },
        });
}

// The bank and currency details: required fields, one a line, and Save, Delete and Cancel.
DlgTemplate referenceDetails(int id, const QString& caption, const QList<std::pair<QString, int>>& fields)
{
    // This heading tells the user that all fields are required, so an optional field does not
    // belong in the list passed in. The template itself checks nothing.
    QList<DlgItemTemplate> items = {
        { IDC_STATIC, K::Static, QStringLiteral("כל השדות הם שדות חובה:"), 80, 7, 99, 8, SS_RIGHT },
    };
    int y = 22;
    // Rows follow the order of the caller's list. An empty list would leave just the heading and
    // the buttons.
    for (const auto& [label, fieldId] : fields) {
        items.append({ IDC_STATIC, K::Static, label, 126, y + 2, 53, 8, SS_RIGHT });
        items.append({ fieldId, K::Edit, QString(), 7, y, 115, 12, kTab });
        y += 16;
    }
    y += 6;
    items.append({ IDOK, K::PushButton, QStringLiteral("שמור"), 129, y, 50, 16, kTab | BS_DEFPUSHBUTTON });
    items.append({ IDC_REFERENCE_DELETE, K::PushButton, QStringLiteral("מחק"), 68, y, 50, 16, kTab });
    items.append({ IDCANCEL, K::PushButton, QStringLiteral("בטל"), 7, y, 50, 16, kTab });
    // The 23 is the button height of 16 and a margin of 7, so the dialog grows with its fields.
    // Two fields leave y at 54, the gap makes it 60 and the height is 83; three fields give 99.
    return dialog(id, caption, 186, y + 23, items);
}

// The list and the fields of one entry share this dialog, unlike the banks and currencies, which
// have a list and a details template each.
DlgTemplate expenseTypes()
{
    // WS_GROUP on the first radio button starts a set and the second joins it by lacking the flag,
    // so choosing one clears the other. They must stay in this order. Close is IDOK here, and
    // there is no IDCANCEL item.
    return dialog(IDD_EXPENSE_TYPES, QStringLiteral("סוגי הוצאות"), 300, 172,
        {
            { IDC_EXPTYPE_LIST, K::ListBox, QString(), 160, 7, 133, 158, WS_BORDER | WS_VSCROLL | kTab },
            { IDC_STATIC, K::Static, QStringLiteral("תיאור:"), 120, 9, 35, 8, SS_RIGHT },
            { IDC_EXPTYPE_NAME, K::Edit, QString(), 7, 7, 110, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("אחוז הכרה במע\"מ:"), 95, 27, 60, 8, SS_RIGHT },
            { IDC_EXPTYPE_PERCENT, K::Edit, QString(), 35, 25, 56, 12, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("%"), 25, 27, 8, 8 },
            { IDC_EXPTYPE_EXPENSE, K::RadioButton, QStringLiteral("הוצאה"), 95, 45, 60, 10, WS_GROUP | kTab },
            { IDC_EXPTYPE_ASSET, K::RadioButton, QStringLiteral("נכס"), 30, 45, 60, 10 },
            { IDC_EXPTYPE_CODE, K::Edit, QString(), 7, 58, 20, 12, ES_NUMBER | AFX_HIDDEN },
            { IDC_EXPTYPE_SAVE, K::PushButton, QStringLiteral("שמור"), 107, 72, 48, 14, kTab },
            { IDC_EXPTYPE_DELETE, K::PushButton, QStringLiteral("מחק"), 57, 72, 46, 14, kTab },
            { IDC_EXPTYPE_NEW, K::PushButton, QStringLiteral("חדש"), 7, 72, 46, 14, kTab },
            { IDOK, K::PushButton, QStringLiteral("סגור"), 7, 151, 50, 14, kTab },
        });
}

DlgTemplate statuses()
{
    // Two WS_GROUP flags split the five radio buttons into the state and the default role. Without
    // the second flag, choosing a role would clear the state. The hidden code field spans y 40 to
    // 52 at the left edge and lies over the closed button at 45, so it cannot simply be made
    // visible where it is.
    return dialog(IDD_STATUSES, QStringLiteral("סטטוסים"), 300, 182,
        {
            { IDC_STATIC, K::Static, QStringLiteral("סטטוסים עבור:"), 230, 9, 63, 8, SS_RIGHT },
            { IDC_STATUS_KIND, K::ComboBox, QString(), 150, 7, 76, 60, kDropList },
            { IDC_STATUS_LIST, K::ListBox, QString(), 160, 25, 133, 150, WS_BORDER | WS_VSCROLL | kTab },
            { IDC_STATIC, K::Static, QStringLiteral("תיאור:"), 120, 27, 35, 8, SS_RIGHT },
            { IDC_STATUS_NAME, K::Edit, QString(), 7, 25, 110, 12, kTab },
            { IDC_STATUS_CODE, K::Edit, QString(), 7, 40, 20, 12, ES_NUMBER | AFX_HIDDEN },
            { IDC_STATIC, K::Static, QStringLiteral("מצב:"), 120, 45, 35, 8, SS_RIGHT },
            { IDC_STATUS_OPEN, K::RadioButton, QStringLiteral("פתוח"), 65, 45, 50, 10, WS_GROUP | kTab },
            { IDC_STATUS_CLOSED, K::RadioButton, QStringLiteral("סגור"), 7, 45, 50, 10 },
            { IDC_STATIC, K::Static, QStringLiteral("ברירת מחדל:"), 110, 62, 45, 8, SS_RIGHT },
            { IDC_STATUS_ROLE_NONE, K::RadioButton, QStringLiteral("לא"), 40, 62, 65, 10, WS_GROUP | kTab },
            { IDC_STATUS_ROLE_NEW, K::RadioButton, QStringLiteral("לפריט חדש"), 40, 74, 65, 10 },
            { IDC_STATUS_ROLE_CLOSED, K::RadioButton, QStringLiteral("לפריט סגור"), 40, 86, 65, 10 },
            { IDC_STATUS_SAVE, K::PushButton, QStringLiteral("שמור"), 107, 104, 48, 14, kTab },
            { IDC_STATUS_DELETE, K::PushButton, QStringLiteral("מחק"), 57, 104, 46, 14, kTab },
            { IDC_STATUS_NEW, K::PushButton, QStringLiteral("חדש"), 7, 104, 46, 14, kTab },
            { IDOK, K::PushButton, QStringLiteral("סגור"), 7, 161, 50, 14, kTab },
        });
}
}

// Has no guard against a second call; RegisterMainResources provides it. Another list of the bank
// kind needs one referenceList call and one referenceDetails call here, with ids of its own.
void RegisterCustomerResources()
{
    // Taken by reference, so that the dialogs go into the shared table and not into a copy of it.
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(customerList());
    table.AddDialog(customerDetails());
    table.AddDialog(newTariff());
    table.AddDialog(contactList());
    table.AddDialog(contactDetails());
    table.AddDialog(referenceList(IDD_BANK_LIST, QStringLiteral("בנקים"), 300));
    table.AddDialog(referenceDetails(IDD_BANK, QStringLiteral("בנק"),
        { { QStringLiteral("מספר:"), IDC_BANK_NUM }, { QStringLiteral("שם:"), IDC_BANK_NAME } }));
    table.AddDialog(referenceList(IDD_CURRENCY_LIST, QStringLiteral("מטבעות"), 360));
    // The third pair gets the row at y 54, after 22 and 38.
    table.AddDialog(referenceDetails(IDD_CURRENCY, QStringLiteral("מטבע"),
        { { QStringLiteral("שם בעברית:"), IDC_CURRENCY_NAME }, { QStringLiteral("שם בלועזית:"), IDC_CURRENCY_ENG_NAME },
            { QStringLiteral("שער המרה:"), IDC_CURRENCY_RATE } }));
    table.AddDialog(expenseTypes());
    table.AddDialog(statuses());
}
