#include "resources/vatexport/VatExportResources.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"
#include "resources/common/CommonResources.h"
#include "resources/vatexport/resource.h"

namespace {

DlgTemplate exportDialog()
{
    DlgTemplate t;
    t.id = IDD_VATEXPORT_DIALOG;
    t.caption = QStringLiteral("ייצוא דו\"ח מע\"מ");
    t.cx = 220;
    t.cy = 124;
    const unsigned list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    t.items = {
        { -1, CtlKind::Static, QStringLiteral("בחרו את סוג החשבוניות ואת החודש הקלנדרי ולחצו \"בצע\". הקובץ שייווצר:"),
            7, 7, 206, 18, SS_RIGHT },
        // A line of a path's Latin and Hebrew letters, taller than a line of Hebrew alone.
        { IDC_VAT_FILE_NAME, CtlKind::Static, QString(), 7, 26, 206, 10, SS_RIGHT },
        { -1, CtlKind::Static, QStringLiteral("סוג חשבוניות:"), 150, 44, 63, 8, SS_RIGHT },
        { IDC_VAT_KIND, CtlKind::ComboBox, QString(), 40, 42, 106, 80, list },
        { -1, CtlKind::Static, QStringLiteral("חודש קלנדרי:"), 150, 62, 63, 8, SS_RIGHT },
        { IDC_VAT_MONTH, CtlKind::ComboBox, QString(), 40, 60, 106, 120, list },
        { -1, CtlKind::Static, QStringLiteral("סטטוס:"), 150, 80, 63, 8, SS_RIGHT },
        { IDC_VAT_STATUS, CtlKind::Static, QString(), 7, 80, 139, 8, SS_RIGHT },
        { IDOK, CtlKind::PushButton, QStringLiteral("בצע"), 109, 101, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 53, 101, 50, 14, WS_TABSTOP },
    };
    return t;
}

// The lines of a run that the tax authority would reject, apart from those that pass but deserve a look; the
// user stops to fix them or goes on.
DlgTemplate problemsDialog()
{
    DlgTemplate t;
    t.id = IDD_VAT_PROBLEMS;
    t.caption = QStringLiteral("פרטים חסרים או שגויים");
    // Wide enough for a whole reason ("ספרת הביקורת של מספר העוסק שגויה") beside the date, sum and name.
    t.cx = 420;
    t.cy = 244;
    const unsigned list = LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    t.items = {
        { IDC_VAT_PROBLEMS_TEXT, CtlKind::Static, QString(), 7, 7, 406, 18, SS_RIGHT },
        { IDC_VAT_PROBLEMS_TITLE, CtlKind::Static, QString(), 7, 28, 406, 10, SS_RIGHT },
        { IDC_VAT_PROBLEMS_LIST, CtlKind::ListView, QString(), 7, 40, 406, 96, list },
        { IDC_VAT_NOTICES_TITLE, CtlKind::Static, QString(), 7, 142, 406, 10, SS_RIGHT },
        { IDC_VAT_NOTICES_LIST, CtlKind::ListView, QString(), 7, 154, 406, 62, list },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("עצור לתיקון"), 343, 223, 70, 14,
            WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDOK, CtlKind::PushButton, QStringLiteral("המשך בכל זאת"), 267, 223, 70, 14, WS_TABSTOP },
    };
    return t;
}

} // namespace

void RegisterVatExportResources()
{
    Q_INIT_RESOURCE(vatexport_pictures);
    RegisterCommonResources();
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_VATEXPORT_DIALOG))
        return;
    table.AddDialog(exportDialog());
    table.AddDialog(problemsDialog());
    RegisterCompanionAbout(QStringLiteral("VrxVatExport"), exportDialog().caption, QStringLiteral(VATEXPORT_ICON));
    table.AddString(IDS_VAT_DB_OPEN_ERROR, QStringLiteral("שגיאה בפתיחת בסיס הנתונים"));
    table.AddString(IDS_VAT_RECORD_ERROR, QStringLiteral("שגיאה בפתיחת רשומה בבסיס הנתונים"));
}
