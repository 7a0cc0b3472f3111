/*
 * Builds the dialogs that list deal invoices, tax invoices and receipts, and adds them to the
 * shared ResourceTable. One function lays out all three, and the registration calls supply what
 * differs: dialog id, title, archive box and help button ids, and the follow-up command. The
 * remaining control ids are the same in each dialog, so the same code can address rows, filters
 * and buttons whichever list is open.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

namespace {
using K = CtlKind;
constexpr unsigned kTab = WS_TABSTOP;
constexpr unsigned kList = LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP; // several rows may be marked
constexpr unsigned kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The three lists share one arrangement: the documents across the top, the filters in a group box
// under them, the follow-up command under the filters, and the buttons along the bottom, from right
// to left Add, Edit, Delete, Help, Close. Select and its Close stand hidden in Add's and Close's places.
DlgTemplate documentList(
    int id, const QString& caption, int archiveId, int helpId, int followUpId, const QString& followUpText)
{
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = 425;
    t.cy = 277;
    // The bottom buttons are 64 wide and 68 apart, from 354 down to 82. Select and its Close
    // occupy the same rectangles as Add and the ordinary Close, so code that shows one pair must
    // hide the other.
    t.items = {
        { IDC_LIST_ROWS, K::ListView, QString(), 7, 7, 411, 150, kList },
        { IDC_STATIC, K::GroupBox, QStringLiteral("סינון תצוגה"), 7, 161, 411, 50 },
        { IDC_STATIC, K::Static, QStringLiteral("לקוח:"), 382, 175, 30, 8, SS_RIGHT },
        { IDC_INVOICES_CUSTOMER, K::ComboBox, QString(), 268, 173, 110, 120, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("סטטוס:"), 232, 175, 30, 8, SS_RIGHT },
        { IDC_INVOICES_STATUS, K::ComboBox, QString(), 140, 173, 88, 120, kDropList },
        { IDC_STATIC, K::Static, QStringLiteral("מצב:"), 108, 175, 26, 8, SS_RIGHT },
        { IDC_INVOICES_OPEN_STATE, K::ComboBox, QString(), 14, 173, 90, 60, kDropList },
        { archiveId, K::CheckBox, QStringLiteral("הצג גם חשבוניות בארכיון"), 268, 192, 144, 10, kTab },
        { IDC_LIST_FILTER, K::PushButton, QStringLiteral("סנן"), 184, 190, 44, 14, kTab },
        { IDC_LIST_CLEAR, K::PushButton, QStringLiteral("נקה"), 136, 190, 44, 14, kTab },
        { IDC_LIST_COUNT, K::Static, QStringLiteral("כמות תוצאות:"), 14, 193, 110, 8, SS_RIGHT },
        { IDC_LIST_ADD, K::PushButton, QStringLiteral("הוסף חשבונית"), 354, 252, 64, 18, kTab },
        { IDC_LIST_EDIT, K::PushButton, QStringLiteral("ערוך חשבונית"), 286, 252, 64, 18, kTab },
        { IDC_LIST_DELETE, K::PushButton, QStringLiteral("מחק חשבונית"), 218, 252, 64, 18, kTab },
        { helpId, K::PushButton, QStringLiteral("עזרה"), 150, 252, 64, 18, kTab },
        { IDCANCEL, K::PushButton, QStringLiteral("סגור"), 82, 252, 64, 18, kTab },
        { IDC_INVOICES_SELECT, K::PushButton, QStringLiteral("בחר חשבונית"), 354, 252, 64, 18, kTab | AFX_HIDDEN },
        { IDC_INVOICES_SELECT_CLOSE, K::PushButton, QStringLiteral("סגור"), 82, 252, 64, 18, kTab | AFX_HIDDEN },
    };
    // An id of 0 leaves the command out, and followUpText is then not used. Otherwise the button
    // covers 218 to 234, between the group box ending at 211 and the bottom row at 252.
    if (followUpId != 0)
        t.items.append({ followUpId, K::PushButton, followUpText, 218, 218, 200, 16, kTab });
    return t;
}
}

void RegisterBillingListResources()
{
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(documentList(IDD_INVOICE_DEAL_LIST, QStringLiteral("חשבוניות עסקה"), IDC_INVOICES_ARCHIVED,
        IDC_INVOICES_HELP_DEAL, IDC_INVOICES_FROM_DEALS, QStringLiteral("צור חשבונית מס")));
    table.AddDialog(documentList(IDD_INVOICE_LIST, QStringLiteral("חשבוניות מס"), IDC_INVOICES_ARCHIVED,
        IDC_INVOICES_HELP_TAX, IDC_INVOICES_RECEIPT_FROM_TAX, QStringLiteral("צור קבלה מהחשבוניות המסומנות")));
    // This list has its own archive box id, so code shared with the other two can't rely on
    // IDC_INVOICES_ARCHIVED here.
    table.AddDialog(documentList(IDD_INVOICE_REC_LIST, QStringLiteral("חשבוניות"), IDC_INVOICES_ARCHIVED_REC,
        IDC_INVOICES_HELP_REC, 0, QString()));
}
