/*
 * Builds the dialog templates for editing the three kinds of billing document and a single
 * payment, and adds them to the shared ResourceTable. Small helpers each turn a position and a
 * style into one DlgItemTemplate; documentItems gathers the controls the document kinds have in
 * common, and each kind appends its own before dialog wraps the list. Positions are fixed numbers
 * with captions to the right of their fields, so moving one control means checking its neighbours.
 * Item order matters too, because it sets the tab order.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

namespace {
using K = CtlKind;
constexpr unsigned kTab = WS_TABSTOP;
constexpr unsigned kOff = WS_DISABLED;
// At most one row can be selected, and the selection stays visible when the focus moves to a
// button.
constexpr unsigned kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr unsigned kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Callers pass the y of the field beside the caption. The added 2 centres the 8-high text on a
// 12-high field: in the row at 41 the text covers 43 to 51 and the field 41 to 53.
DlgItemTemplate label(const char16_t* text, int x, int y, int cx, int id = IDC_STATIC, unsigned style = 0)
{
    return { id, K::Static, QString::fromUtf16(text), x, y + 2, cx, 8, SS_RIGHT | style };
}

// A style passed here replaces the default, where label adds to its own. kOff alone therefore also
// drops the tab stop, while kTab | kOff keeps it for a field that may be enabled later.
DlgItemTemplate edit(int id, int x, int y, int cx, unsigned style = kTab)
{
    return { id, K::Edit, QString(), x, y, cx, 12, style };
}

// The default height is 2 more than a field's, so a button beside a field goes 1 higher:
// IDC_DOC_CALC is at 215 in the row at 216.
DlgItemTemplate button(int id, const char16_t* text, int x, int y, int cx, int cy = 14, unsigned style = kTab)
{
    return { id, K::PushButton, QString::fromUtf16(text), x, y, cx, cy, style };
}

// The number of a linked document with the button that opens it.
void addLink(QList<DlgItemTemplate>& items, int labelId, const char16_t* text, int numberId, int openId, int y)
{
    // The caption takes 178 to 240, the number 100 to 174 and the button 82 to 96, so a control
    // further left in the same row must end before 82.
    items.append(label(text, 178, y, 62, labelId));
    items.append(edit(numberId, 100, y, 74, ES_READONLY | kOff));
    // Disabled at first but with a tab stop, so enabling it is enough to make it reachable by
    // keyboard.
    items.append(button(openId, u"…", 82, y - 1, 14, 14, kTab | kOff));
}

// What the three kinds share; extraHeight makes room for the receipt's payments.
QList<DlgItemTemplate> documentItems(const char16_t* numberLabel, int numberLabelId, int helpId, int extraHeight)
{
    // In the right-hand column captions cover 408 to 463 and fields 350 to 404. The VAT caption is
    // split there into a fixed word and an empty label with its own id, so the percentage can be
    // set alone. Net and total start disabled, while the VAT sum accepts input. On the currency
    // lines everything but the currency label starts disabled; SS_NOPREFIX there keeps an
    // ampersand from being read as a shortcut mark.
    QList<DlgItemTemplate> items = {
        label(numberLabel, 408, 7, 55, numberLabelId),
        edit(IDC_DOC_NUMBER, 350, 7, 54, ES_NUMBER | kOff),
        label(u"לקוח:", 290, 7, 40),
        { IDC_DOC_CUSTOMER, K::ComboBox, QString(), 150, 7, 136, 120, kDropList | CBS_SORT },
        label(u"סטטוס:", 95, 7, 32),
        { IDC_DOC_STATUS, K::ComboBox, QString(), 7, 7, 85, 80, kDropList | CBS_SORT },

        label(u"נושא:", 408, 24, 55),
        edit(IDC_DOC_SUBJECT, 150, 24, 254),
        // Behind the fields in the tab order: a printed document, whose customer is locked, opens with the
        // focus on a field, where Enter saves, and not on the customer card.
        button(IDC_DOC_CUSTOMER_CARD, u"…", 132, 6, 14),

        label(u"תאריך הפקה:", 408, 41, 55),
        { IDC_DOC_ISSUE_DATE, K::DateTime, QString(), 350, 41, 54, 12, kTab },
        label(u"תאריך תשלום:", 290, 41, 55),
        { IDC_DOC_DUE_DATE, K::DateTime, QString(), 232, 41, 54, 12, kTab },
        label(u"סוג עסקה לצרכי מע\"מ:", 140, 41, 86),
        { IDC_DOC_DEAL_TYPE, K::ComboBox, QString(), 7, 41, 130, 80, kDropList },

        label(u"עבודות בחשבונית:", 383, 58, 80),
        { IDC_DOC_WORKS, K::ListView, QString(), 7, 70, 456, 90, kList },
        button(IDC_DOC_ADD_WORK, u"הוסף עבודה", 403, 164, 60),
        button(IDC_DOC_SHOW_WORK, u"הצג עבודה", 339, 164, 60, 14, kTab | kOff),
        button(IDC_DOC_REMOVE_WORK, u"הסר עבודה", 275, 164, 60, 14, kTab | kOff),

        // The totals, at the right
        label(u"תוספת/זיכוי:", 408, 184, 55),
        { IDC_DOC_EXTRA_TYPE, K::ComboBox, QString(), 318, 184, 86, 80, kDropList },
        edit(IDC_DOC_EXTRA_SUM, 258, 184, 56),
        label(u"תיאור התוספת:", 408, 200, 55),
        edit(IDC_DOC_EXTRA_DESC, 258, 200, 146),
        label(u"הנחה (%):", 408, 216, 55),
        edit(IDC_DOC_DISCOUNT, 350, 216, 54),
        button(IDC_DOC_CALC, u"חשב", 310, 215, 36),
        label(u"סכום לפני מע\"מ:", 408, 232, 55),
        edit(IDC_DOC_NET, 350, 232, 54, kOff),
        { IDC_DOC_CURRENCY_NAME, K::Static, QString(), 296, 234, 50, 8, SS_RIGHT | SS_NOPREFIX | kOff },
        label(u"מע\"מ", 436, 248, 27),
        label(u"", 408, 248, 26, IDC_DOC_VAT_PERCENT),
        edit(IDC_DOC_VAT, 350, 248, 54),
        label(u"סה\"כ לתשלום:", 408, 264, 55),
        edit(IDC_DOC_TOTAL, 350, 264, 54, kOff),

        // The foreign-currency line
        label(u"שער", 440, 282, 23, IDC_DOC_NIS_LABEL1, kOff),
        label(u"", 396, 282, 42, IDC_DOC_CURRENCY_LABEL, SS_NOPREFIX),
        edit(IDC_DOC_RATE, 350, 282, 44, kTab | kOff),
        label(u"ש\"ח", 326, 282, 20, IDC_DOC_NIS_LABEL3, kOff),
        button(IDC_DOC_UPDATE_RATE, u"עדכן", 288, 281, 34, 14, kTab | kOff),
        label(u"סה\"כ בש\"ח:", 408, 298, 55, IDC_DOC_NIS_LABEL4, kOff),
        edit(IDC_DOC_TOTAL_NIS, 350, 298, 54, kTab | kOff),
        label(u"ש\"ח", 326, 298, 20, IDC_DOC_NIS_LABEL2, kOff),
        { IDC_DOC_USE_CURR, K::CheckBox, QStringLiteral("הצג סכום סופי בש\"ח"), 228, 298, 94, 10, kTab | kOff },

        // At the left: remarks, linked documents, archive
        label(u"הערות:", 200, 184, 40),
        { IDC_DOC_COMMENT, K::Edit, QString(), 7, 184, 190, 36, ES_MULTILINE | WS_VSCROLL | kTab },
        { IDC_DOC_ARCHIVED, K::CheckBox, QStringLiteral("בארכיון"), 7, 264, 60, 10, kTab },
    };
    // The shared rows end at 310, so the buttons normally start at 316. The receipt's 84 moves
    // them to 400, and its caller must make the dialog taller by the same amount.
    const int y = 316 + extraHeight;
    items.append(button(IDC_DOC_SAVE, u"שמור", 413, y, 50, 18, kTab | BS_DEFPUSHBUTTON));
    items.append(button(IDC_DOC_PRINT, u"הדפס", 359, y, 50, 18));
    items.append(button(IDC_DOC_SHOW_DRAFT, u"הצג טיוטה", 305, y, 50, 18));
    items.append(button(IDC_DOC_DELETE, u"מחק", 251, y, 50, 18));
    items.append(button(helpId, u"עזרה", 61, y, 50, 18));
    items.append(button(IDCANCEL, u"ביטול", 7, y, 50, 18));
    return items;
}

// The width is fixed at 470 because documentItems places its controls between 7 and 463; only the
// height differs between the document kinds.
DlgTemplate dialog(int id, const char16_t* caption, int cy, QList<DlgItemTemplate> items)
{
    DlgTemplate t;
    t.id = id;
    t.caption = QString::fromUtf16(caption);
    t.cx = 470;
    t.cy = cy;
    t.items = std::move(items);
    return t;
}

// The links at 228 and 244 fit between the remarks box, which ends at 220, and the archive box at
// 264. The follow-up button ends at 77, clear of the link buttons at 82.
DlgTemplate dealInvoice()
{
    QList<DlgItemTemplate> items = documentItems(u"מספר חשבונית:", IDC_DEAL_NUMBER_LABEL, IDC_DEAL_HELP, 0);
    addLink(items, IDC_STATIC, u"חשבונית מס:", IDC_DEAL_TAX_NUMBER, IDC_DEAL_SHOW_TAX, 228);
    addLink(items, IDC_DEAL_REC_LABEL, u"קבלה:", IDC_DEAL_REC_NUMBER, IDC_DEAL_SHOW_REC, 244);
    items.append(button(IDC_DEAL_FOLLOW_UP, u"צור חשבונית", 7, 227, 70));
    return dialog(IDD_INVOICE_DEAL, u"פרטי חשבונית עסקה", 340, items);
}

DlgTemplate taxInvoice()
{
    QList<DlgItemTemplate> items = documentItems(u"מספר חשבונית:", IDC_STATIC, IDC_DOC_HELP, 0);
    addLink(items, IDC_STATIC, u"קבלה:", IDC_TAX_REC_NUMBER, IDC_TAX_SHOW_REC, 228);
    addLink(items, IDC_STATIC, u"חשבוניות עסקה:", IDC_TAX_DEAL_NUMBERS, IDC_TAX_SHOW_DEAL, 244);
    items.append(button(IDC_TAX_CREATE_RECEIPT, u"צור קבלה", 7, 227, 70));
    return dialog(IDD_INVOICE, u"פרטי חשבונית מס", 340, items);
}

DlgTemplate receipt()
{
    // This one value both shifts the bottom buttons and stretches the dialog: the buttons cover
    // 400 to 418 in a height of 424. The two uses must stay equal, or the buttons are cut off or
    // leave a gap.
    constexpr int kPayments = 84;
    QList<DlgItemTemplate> items = documentItems(u"מספר חשבונית:", IDC_REC_NUMBER_LABEL, IDC_DOC_HELP, kPayments);
    addLink(items, IDC_STATIC, u"חשבוניות מס:", IDC_REC_TAX_NUMBERS, IDC_REC_SHOW_TAX, 228);
    addLink(items, IDC_STATIC, u"חשבוניות עסקה:", IDC_REC_DEAL_NUMBERS, IDC_REC_SHOW_DEAL, 244);
    items.append(label(u"אמצעי תשלום:", 383, 316, 80));
    // The list ends at 392, 8 above the bottom buttons, so a taller list needs a larger kPayments.
    items.append({ IDC_REC_PAYMENTS, K::ListView, QString(), 75, 328, 388, 64, kList });
    items.append(button(IDC_REC_ADD_PAYMENT, u"הוסף תשלום", 7, 328, 64));
    items.append(button(IDC_REC_SHOW_PAYMENT, u"הצג תשלום", 7, 346, 64, 14, kTab | kOff));
    items.append(button(IDC_REC_REMOVE_PAYMENT, u"הסר תשלום", 7, 364, 64, 14, kTab | kOff));
    return dialog(IDD_INVOICE_REC, u"פרטי חשבונית", 340 + kPayments, items);
}

DlgTemplate payment()
{
    // There are two columns of caption and field: 270 to 323 with 190 to 266, and 112 to 182 with
    // 7 to 107. The bank row is wider and reaches into the left column, which is free below 99.
    constexpr int kLabelX = 270, kFieldX = 190, kLeftLabelX = 112, kLeftFieldX = 7;
    QList<DlgItemTemplate> items = {
        label(u"מספר קבלה:", kLabelX, 7, 53),
        edit(IDC_PAY_RECEIPT_NUMBER, kFieldX, 7, 76, ES_READONLY),
        label(u"אמצעי תשלום:", kLabelX, 23, 53),
        { IDC_PAY_TYPE, K::ComboBox, QString(), kFieldX, 23, 76, 80, kDropList | CBS_SORT },
        label(u"תאריך פרעון:", kLabelX, 39, 53),
        { IDC_PAY_DATE, K::DateTime, QString(), kFieldX, 39, 76, 12, kTab },
        label(u"סכום:", kLabelX, 55, 53),
        edit(IDC_PAY_SUM, kFieldX, 55, 76),
        label(u"מספר המחאה:", kLabelX, 71, 53),
        edit(IDC_PAY_CHECK_NO, kFieldX, 71, 76),
        label(u"מספר חשבון:", kLabelX, 87, 53),
        edit(IDC_PAY_ACCOUNT, kFieldX, 87, 76),
        label(u"סניף:", kLabelX, 103, 53),
        edit(IDC_PAY_BRANCH, kFieldX, 103, 76),
        label(u"בנק:", kLabelX, 119, 53),
        { IDC_PAY_BANK, K::ComboBox, QString(), 150, 119, 116, 120, kDropList },
        button(IDC_PAY_ADD_BANK, u"הוסף", 112, 118, 34),
        { IDC_PAY_BANK_TEXT, K::Static, QString(), 150, 134, 116, 8, SS_RIGHT | SS_NOPREFIX },
        label(u"אסמכתא:", kLabelX, 147, 53),
        edit(IDC_PAY_REFERENCE, kFieldX, 147, 76),

        label(u"מספר כרטיס אשראי:", kLeftLabelX, 23, 70),
        edit(IDC_PAY_CARD_NO, kLeftFieldX, 23, 100),
        label(u"סוג כרטיס אשראי:", kLeftLabelX, 39, 70),
        edit(IDC_PAY_CARD_TYPE, kLeftFieldX, 39, 100),
        label(u"תוקף הכרטיס:", kLeftLabelX, 55, 70),
        edit(IDC_PAY_CARD_MONTH, 61, 55, 46),
        edit(IDC_PAY_CARD_YEAR, kLeftFieldX, 55, 46),
        label(u"מספר שובר:", kLeftLabelX, 71, 70),
        edit(IDC_PAY_SLIP, kLeftFieldX, 71, 100),
        label(u"מספר ת.ז.:", kLeftLabelX, 87, 70),
        edit(IDC_PAY_ID, kLeftFieldX, 87, 100),

        label(u"הערה:", kLabelX, 165, 53),
        edit(IDC_PAY_COMMENT, kLeftFieldX, 165, 259),
        button(IDC_PAY_SAVE, u"שמור", 273, 190, 50, 18, kTab | BS_DEFPUSHBUTTON),
        button(IDCANCEL, u"בטל", 7, 190, 50, 18),
    };
    // Filled in directly because dialog would force the width of 470, while this layout needs 330.
    DlgTemplate t;
    t.id = IDD_PAYMENT;
    t.caption = QStringLiteral("פרטי תשלום");
    t.cx = 330;
    t.cy = 215;
    t.items = std::move(items);
    return t;
}
}

// Must run before these dialogs or the string are requested from the table by id.
void RegisterBillingDetailsResources()
{
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(dealInvoice());
    table.AddDialog(taxInvoice());
    table.AddDialog(receipt());
    table.AddDialog(payment());
    table.AddString(IDS_CANCELLED_STATUS, QStringLiteral("מבוטל"));
}
