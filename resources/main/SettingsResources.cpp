/*
 * Describes six settings dialogs as plain data and puts them in the shared ResourceTable, where
 * they can be found by dialog id. Each builder fills its own DlgTemplate with an id, a Hebrew
 * caption, a size and a list of controls, and touches no shared state; RegisterSettingsResources
 * runs them and must be called before one of these dialogs is looked up. A control entry reads id,
 * kind, text, x, y, width, height, style. Entry order is also the tab order, so moving a line
 * changes keyboard behaviour. Rows read right to left, with the label to the right of its field.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

namespace {

// Base style of the edit boxes in these dialogs; further styles are or'ed onto it, as in kEdit |
// WS_DISABLED. Without WS_TABSTOP the Tab key would pass over the field.
constexpr unsigned kEdit = WS_TABSTOP | WS_BORDER;

// A label sits 2 units below the top of its field so that both share a centre line: a field at y
// 24 with height 12 and a label at y 26 with height 8 both centre on 30. Keep that offset when
// adding a row.
DlgTemplate GeneralSettingsTemplate()
{
    DlgTemplate t;
    t.id = IDD_GENERAL_SETTINGS;
    t.caption = QStringLiteral("הגדרות כלליות");
    t.cx = 260;
    t.cy = 176;
    // The database path and its browse button start disabled, so they show a value but take no
    // input until code enables them. The converter path below them has the same layout but starts
    // enabled. Captions share IDC_STATIC and so cannot be told apart by id; a caption that has to
    // change at run time needs an id of its own.
    t.items = {
        { IDC_STATIC, CtlKind::Static, QStringLiteral("אחוז מע\"מ:"), 133, 10, 120, 8, SS_RIGHT },
        { IDC_GENERAL_VAT, CtlKind::Edit, QString(), 70, 8, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("מינימום לדיווחי מע\"מ:"), 133, 26, 120, 8, SS_RIGHT },
        { IDC_GENERAL_VAT_MIN_REPORT, CtlKind::Edit, QString(), 70, 24, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("אחוז לתשלום מקדמות מס הכנסה:"), 133, 42, 120, 8, SS_RIGHT },
        { IDC_GENERAL_IRS_PERCENT, CtlKind::Edit, QString(), 70, 40, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("כמות מילים בעמוד:"), 133, 58, 120, 8, SS_RIGHT },
        { IDC_GENERAL_WORDS_PER_PAGE, CtlKind::Edit, QString(), 70, 56, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("כמות תווים בגליון:"), 133, 74, 120, 8, SS_RIGHT },
        { IDC_GENERAL_CHARS_PER_SHEET, CtlKind::Edit, QString(), 70, 72, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("מיקום בסיס הנתונים:"), 133, 94, 120, 8, SS_RIGHT },
        { IDC_GENERAL_MDB_FILE, CtlKind::Edit, QString(), 28, 104, 225, 12, kEdit | WS_DISABLED },
        { IDC_GENERAL_BROWSE_DATABASE, CtlKind::PushButton, QStringLiteral("..."), 7, 104, 18, 12,
            WS_TABSTOP | WS_DISABLED },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("מיקום יוצר ה-PDF:"), 133, 122, 120, 8, SS_RIGHT },
        { IDC_GENERAL_HTML2PDF, CtlKind::Edit, QString(), 28, 132, 225, 12, kEdit },
        { IDC_GENERAL_BROWSE_CONVERTER, CtlKind::PushButton, QStringLiteral("..."), 7, 132, 18, 12, WS_TABSTOP },
        { IDOK, CtlKind::PushButton, QStringLiteral("&שמור"), 146, 154, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("&בטל"), 90, 154, 50, 14, WS_TABSTOP },
    };
    return t;
}

DlgTemplate DocNumberingTemplate()
{
    DlgTemplate t;
    t.id = IDD_DOC_NUMBERING;
    t.caption = QStringLiteral("הגדרת מסמכים");
    t.cx = 280;
    t.cy = 240;
    // WS_GROUP splits the four radio buttons into two independent pairs: it starts a group at the
    // first button of each pair, and on the receipt label it ends the second pair. Without the
    // flag on the third button, choosing a deal term would clear the choice between combined and
    // separate documents. The receipt and deal labels have their own ids, unlike the plain
    // captions, so code can reword them. The locked-kinds line starts empty and has room for two
    // lines of 8 units.
    t.items = {
        { IDC_STATIC, CtlKind::Static,
            QStringLiteral("ראשית, יש לבחור בין שימוש בחשבונית מס/קבלה לבין שימוש בחשבונית מס וקבלה בנפרד. "
                           "בנוסף, יש להגדיר את המספר הראשון לכל סוג מסמך במערכת. התוכנה תנהל את המספור הרץ "
                           "החל מהמספר הראשון שנקבע כאן. לא ניתן לשנות את המספר הראשון לכל סוג מסמך לאחר "
                           "שהופקו מסמכים מסוגו."),
            7, 7, 266, 40, SS_RIGHT },
        { IDC_NUMBERING_COMBINED_DOC, CtlKind::RadioButton, QStringLiteral("אני משתמש/ת בחשבונית מס/קבלה"), 20, 52, 253,
            10, WS_GROUP | WS_TABSTOP },
        { IDC_NUMBERING_SEPARATE_DOCS, CtlKind::RadioButton, QStringLiteral("אני משתמש/ת בחשבונית מס ובקבלה בנפרד"), 20,
            64, 253, 10, 0 },
        { IDC_NUMBERING_DEAL_INVOICE_TERM, CtlKind::RadioButton, QStringLiteral("אני משתמש/ת בחשבונית עסקה"), 20, 82,
            253, 10, WS_GROUP | WS_TABSTOP },
        { IDC_NUMBERING_DEAL_ACCOUNT_TERM, CtlKind::RadioButton, QStringLiteral("אני משתמש/ת בחשבון עסקה"), 20, 94, 253,
            10, 0 },
        { IDC_NUMBERING_RECEIPT_LABEL, CtlKind::Static, QStringLiteral("מס' חשבונית מס/קבלה ראשונה:"), 133, 116, 140, 8,
            SS_RIGHT | WS_GROUP },
        { IDC_NUMBERING_FIRST_RECEIPT, CtlKind::Edit, QString(), 70, 114, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("מספר חשבונית מס ראשונה:"), 133, 132, 140, 8, SS_RIGHT },
        { IDC_NUMBERING_FIRST_TAX_INVOICE, CtlKind::Edit, QString(), 70, 130, 60, 12, kEdit },
        { IDC_NUMBERING_DEAL_LABEL, CtlKind::Static, QStringLiteral("מספר חשבונית עסקה ראשונה:"), 133, 148, 140, 8,
            SS_RIGHT },
        { IDC_NUMBERING_FIRST_DEAL, CtlKind::Edit, QString(), 70, 146, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("מספר עבודה ראשונה:"), 133, 164, 140, 8, SS_RIGHT },
        { IDC_NUMBERING_FIRST_WORK, CtlKind::Edit, QString(), 70, 162, 60, 12, kEdit },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("מספר הצעת מחיר ראשונה:"), 133, 180, 140, 8, SS_RIGHT },
        { IDC_NUMBERING_FIRST_QUOTE, CtlKind::Edit, QString(), 70, 178, 60, 12, kEdit },
        { IDC_NUMBERING_KINDS_LOCKED, CtlKind::Static, QString(), 7, 196, 266, 16, SS_RIGHT },
        { IDOK, CtlKind::PushButton, QStringLiteral("שמור"), 166, 218, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("בטל"), 110, 218, 50, 14, WS_TABSTOP },
    };
    return t;
}

DlgTemplate BackupTemplate()
{
    DlgTemplate t;
    t.id = IDD_BACKUP;
    t.caption = QStringLiteral("גיבוי וארכיון");
    t.cx = 260;
    t.cy = 146;
    // Each archive rule reads as one sentence from right to left: check box, number of days,
    // closing words. For works these span x 88 to 246, 50 to 85 and 12 to 48, so a wider part
    // would run into its neighbour. The folder and day fields start disabled while the check boxes
    // do not, so code has to enable them to match the boxes. The group box is only a frame; its
    // controls are placed by dialog coordinates, not relative to it.
    t.items = {
        { IDC_BACKUP_CHECK, CtlKind::CheckBox, QStringLiteral("בצע גיבויים יומיים של בסיס הנתונים"), 20, 10, 233, 10,
            WS_TABSTOP },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("תיקיה לקבצי הגיבוי:"), 173, 28, 80, 8, SS_RIGHT },
        { IDC_BACKUP_FOLDER, CtlKind::Edit, QString(), 30, 26, 140, 12, kEdit | WS_DISABLED },
        { IDC_BACKUP_BROWSE, CtlKind::PushButton, QStringLiteral("..."), 9, 26, 18, 12, WS_TABSTOP | WS_DISABLED },
        { IDC_STATIC, CtlKind::GroupBox, QStringLiteral("העברה לארכיון"), 7, 46, 246, 70, 0 },
        { IDC_BACKUP_ARCHIVE_WORKS, CtlKind::CheckBox, QStringLiteral("עבודות סגורות שתאריך הפתיחה שלהן לפני"), 88, 62,
            158, 10, WS_TABSTOP },
        { IDC_BACKUP_WORK_DAYS, CtlKind::Edit, QString(), 50, 61, 35, 12, kEdit | WS_DISABLED },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("ימים ומעלה"), 12, 63, 36, 8, SS_RIGHT },
        { IDC_BACKUP_ARCHIVE_INVOICES, CtlKind::CheckBox, QStringLiteral("חשבוניות סגורות שתאריך ההפקה שלהן לפני"), 88,
            88, 158, 10, WS_TABSTOP },
        { IDC_BACKUP_INVOICE_DAYS, CtlKind::Edit, QString(), 50, 87, 35, 12, kEdit | WS_DISABLED },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("ימים ומעלה"), 12, 89, 36, 8, SS_RIGHT },
        { IDOK, CtlKind::PushButton, QStringLiteral("&שמור"), 146, 124, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("&בטל"), 90, 124, 50, 14, WS_TABSTOP },
    };
    return t;
}

// Starts with the required-fields note, then generates the rows from a table, so a new plain text
// field needs just one more table entry. The asterisk in a label is only text: nothing in the
// template enforces a required field.
DlgTemplate BusinessDetailsTemplate()
{
    DlgTemplate t;
    t.id = IDD_BUSINESS_DETAILS;
    t.caption = QStringLiteral("פרטי העסק");
    t.cx = 304;
    t.cy = 284;
    t.items
        = { { IDC_STATIC, CtlKind::Static, QStringLiteral("שדות חובה מסומנים בכוכבית:"), 147, 7, 150, 8, SS_RIGHT } };
    // The label is a bare pointer to a UTF-16 literal, which lives for the whole run, so the row
    // owns nothing.
    struct Row {
        int id;
        const char16_t* label;
    };
    const Row rows[] = {
        { IDC_SETUP_NAME, u"שם העסק: *" },
        { IDC_SETUP_ENG_NAME, u"שם העסק בלועזית:" },
        { IDC_SETUP_BUSINESS_TYPE, u"סוג העסק: *" },
        { IDC_SETUP_BUSINESS_NUMBER, u"מספר עסק: *" },
        { IDC_SETUP_COMPANY_ID, u"מספר חברה:" },
        { IDC_SETUP_DEDUCTION_ID, u"תיק ניכויים:" },
        { IDC_SETUP_TITLE, u"כותרת משנה:" },
        { IDC_SETUP_ENG_TITLE, u"כותרת משנה בלועזית:" },
        { IDC_SETUP_LOGO, u"קובץ לוגו:" },
        { IDC_SETUP_ADDRESS, u"כתובת: *" },
        { IDC_SETUP_ENG_ADDRESS, u"כתובת בלועזית:" },
        { IDC_SETUP_PHONE, u"טלפון: *" },
        { IDC_SETUP_FAX, u"פקס:" },
        { IDC_SETUP_MOBILE, u"טלפון נייד:" },
        { IDC_SETUP_EMAIL, u"דואר אלקטרוני:" },
        { IDC_SETUP_HOMEPAGE, u"כתובת האתר:" },
    };
    // The 16 rows start at y 22 and step by 14, so the last one is at 22 + 15 * 14 = 232 and ends
    // at 244. The buttons are fixed at y 260: a 17th row would end at 258 and still fit, an 18th
    // would overlap them.
    int y = 22;
    for (const Row& row : rows) {
        t.items.append({ IDC_STATIC, CtlKind::Static, QString::fromUtf16(row.label), 222, y + 2, 75, 8, SS_RIGHT });
        // Two rows differ from the plain edit box. The business type is a pick list, whose height
        // of 80 covers the opened list and not just the closed box, so it does not push the next
        // row down. The logo row adds a browse button in the free space left of the field.
        if (row.id == IDC_SETUP_BUSINESS_TYPE) {
            t.items.append(
                { row.id, CtlKind::ComboBox, QString(), 60, y, 159, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP });
        } else if (row.id == IDC_SETUP_LOGO) {
            t.items.append({ row.id, CtlKind::Edit, QString(), 60, y, 159, 12, kEdit });
            t.items.append(
                { IDC_SETUP_BROWSE_LOGO, CtlKind::PushButton, QStringLiteral("..."), 39, y, 18, 12, WS_TABSTOP });
        } else {
            t.items.append({ row.id, CtlKind::Edit, QString(), 60, y, 159, 12, kEdit });
        }
        y += 14;
    }
    // Appended after the loop so that the buttons come last in the tab order, behind the generated
    // fields.
    t.items.append(
        { IDOK, CtlKind::PushButton, QStringLiteral("שמור"), 169, 260, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON });
    t.items.append({ IDCANCEL, CtlKind::PushButton, QStringLiteral("בטל"), 113, 260, 50, 14, WS_TABSTOP });
    return t;
}

DlgTemplate FixedRemarksTemplate()
{
    DlgTemplate t;
    t.id = IDD_FIXED_REMARKS;
    t.caption = QStringLiteral("הערות קבועות למסמכים");
    t.cx = 221;
    t.cy = 188;
    // ES_WANTRETURN lets Enter start a new line in the remark; without it Enter would press the
    // default button and save.
    constexpr unsigned kMemo = kEdit | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
    t.items = {
        { IDC_STATIC, CtlKind::Static, QStringLiteral("הערות קבועות"), 7, 7, 207, 10, SS_RIGHT },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("להצעת מחיר:"), 7, 22, 207, 8, SS_RIGHT },
        { IDC_REMARK_OFFER, CtlKind::Edit, QString(), 7, 32, 207, 28, kMemo },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("לחשבונית מס:"), 7, 66, 207, 8, SS_RIGHT },
        { IDC_REMARK_INVOICE, CtlKind::Edit, QString(), 7, 76, 207, 28, kMemo },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("לקבלה:"), 7, 110, 207, 8, SS_RIGHT },
        { IDC_REMARK_RECEIPT, CtlKind::Edit, QString(), 7, 120, 207, 28, kMemo },
        { IDOK, CtlKind::PushButton, QStringLiteral("שמור"), 164, 164, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("בטל"), 108, 164, 50, 14, WS_TABSTOP },
    };
    return t;
}

DlgTemplate DocDesignTemplate()
{
    DlgTemplate t;
    t.id = IDD_DOC_DESIGN;
    t.caption = QStringLiteral("עיצוב מסמכים");
    t.cx = 350;
    t.cy = 214;
    // LBS_SORT orders the list by text, so a row's position need not match the order in which
    // templates were added; identify the choice by its text or item data.
    t.items = {
        { IDC_STATIC, CtlKind::Static, QStringLiteral("בחרו בתבנית המתאימה לכם עבור הכותרת למסמכים שמופקים במערכת:"), 7,
            7, 336, 10, SS_RIGHT },
        { IDC_DESIGN_TEMPLATES, CtlKind::ListBox, QString(), 190, 22, 153, 150,
            LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP },
        { IDC_DESIGN_PREVIEW, CtlKind::Picture, QString(), 7, 22, 177, 150, SS_SUNKEN },
        { IDOK, CtlKind::PushButton, QStringLiteral("שמור"), 293, 190, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("בטל"), 237, 190, 50, 14, WS_TABSTOP },
    };
    return t;
}

} // namespace

void RegisterSettingsResources()
{
    ResourceTable& table = ResourceTable::Instance();
    // The general dialog stands for the whole set: once it is in the table, a repeated call adds
    // nothing. It must therefore stay among the dialogs registered below, or the check would no
    // longer detect an earlier call.
    if (table.FindDialog(IDD_GENERAL_SETTINGS))
        return;
    table.AddDialog(GeneralSettingsTemplate());
    table.AddDialog(DocNumberingTemplate());
    table.AddDialog(BackupTemplate());
    table.AddDialog(BusinessDetailsTemplate());
    table.AddDialog(FixedRemarksTemplate());
    table.AddDialog(DocDesignTemplate());
}
