/*
 * Describes the open-format export program's single dialog, its error strings and its About box,
 * and registers them in the shared ResourceTable. The dialog is built as plain data: its status
 * line and progress bar start empty and are filled by other code during a run.
 * RegisterOpenFormatResources ties the parts together and also brings in the common resources.
 */
#include "resources/openformat/OpenFormatResources.h"
#include "resources/openformat/resource.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"
#include "resources/common/CommonResources.h"

namespace {

DlgTemplate OpenFormatDialog()
{
    DlgTemplate t;
    t.id = IDD_OPENFORMAT;
    t.caption = QStringLiteral("ממשק פתוח - קבצים במבנה אחיד");
    t.cx = 200;
    t.cy = 154;
    // Labels that no code needs to reach have id -1. The run button is the default, so Enter
    // starts the export.
    t.items = {
        { -1, CtlKind::Static, QStringLiteral("הפקת קבצים במבנה אחיד, לפי דרישות מס הכנסה"), 16, 11, 167, 8, SS_RIGHT },
        // Two lines of Hebrew and Latin letters: the lead text, then the folder on a line of its own, where a
        // long one loses its middle (it shows whole in the label's tooltip).
        { IDC_OPENFORMAT_FOLDER, CtlKind::Static, QStringLiteral("הקבצים ישמרו ב- "), 16, 24, 167, 18, SS_RIGHT },
        { IDC_OPENFORMAT_FROM, CtlKind::DateTime, QString(), 47, 45, 61, 15, WS_TABSTOP },
        { -1, CtlKind::Static, QStringLiteral("מתאריך:"), 113, 48, 36, 8, SS_RIGHT },
        { IDC_OPENFORMAT_TO, CtlKind::DateTime, QString(), 47, 66, 61, 15, WS_TABSTOP },
        { -1, CtlKind::Static, QStringLiteral("עד תאריך:"), 115, 69, 36, 8, SS_RIGHT },
        { -1, CtlKind::Static, QStringLiteral("סטטוס:"), 159, 101, 25, 8, SS_RIGHT },
        { IDC_OPENFORMAT_STATUS, CtlKind::Static, QString(), 14, 101, 138, 8, SS_RIGHT },
        { IDC_OPENFORMAT_PROGRESS, CtlKind::Progress, QString(), 14, 114, 170, 10, 0 },
        { IDC_OPENFORMAT_RUN, CtlKind::PushButton, QStringLiteral("בצע"), 102, 133, 50, 14,
            WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 41, 133, 50, 14, WS_TABSTOP },
    };
    return t;
}

} // namespace

void RegisterOpenFormatResources()
{
    // Makes the compiled-in pictures available even when they are linked from a static library;
    // OPENFORMAT_ICON is a path into such resources. Qt does not allow this macro inside a
    // namespace.
    Q_INIT_RESOURCE(openformat_pictures);
    RegisterCommonResources();
    ResourceTable& table = ResourceTable::Instance();
    table.AddDialog(OpenFormatDialog());
    RegisterCompanionAbout(QStringLiteral("VrxOpenFormat"), QStringLiteral("ממשק פתוח - קבצים במבנה אחיד"),
        QStringLiteral(OPENFORMAT_ICON));
    // This string and the dialog both have the number 102; they go in through separate calls, as
    // different kinds of resource.
    table.AddString(IDS_OPENFORMAT_RECORD_ERROR, QStringLiteral("שגיאה בפתיחת רשומה בבסיס הנתונים"));
    table.AddString(IDS_OPENFORMAT_DB_ERROR, QStringLiteral("שגיאה בפתיחת בסיס הנתונים"));
}
