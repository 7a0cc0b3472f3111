#include "resources/common/CommonResources.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

void RegisterCommonResources()
{
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_MESSAGE))
        return;
    DlgTemplate message;
    message.id = IDD_MESSAGE;
    message.caption = QStringLiteral("הודעה");
    message.cx = 186;
    message.cy = 95;
    message.items = {
        { IDC_MESSAGE_TEXT, CtlKind::Static, QString(), 7, 7, 172, 60, SS_LEFT },
        { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 94, 74, 50, 14, WS_TABSTOP },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 33, 74, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
    };
    table.AddDialog(message);
    table.AddString(IDS_DB_OPEN_ERROR, QStringLiteral("חלה שגיאה בפתיחה או שמירה של בסיס הנתונים. נסו שוב או פנו לתמיכה."));
    table.AddString(IDS_RECORD_ERROR, QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה. נסו שוב או פנו לתמיכה."));
}
