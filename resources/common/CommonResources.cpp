/*
 * Fills the shared resource table with what several programs use: the message box template, the
 * database error texts, and an export program's About box. Dialogs and strings are stored under
 * the ids in the header and looked up by them later, so registration has to come before the first
 * message or About box is shown.
 */
#include "resources/common/CommonResources.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

void RegisterCommonResources()
{
    ResourceTable& table = ResourceTable::Instance();
    // The message box template serves as the mark that this function has already run. If a program
    // registered its own dialog under IDD_MESSAGE first, the strings below would be left out.
    if (table.FindDialog(IDD_MESSAGE))
        return;
    DlgTemplate message;
    message.id = IDD_MESSAGE;
    message.caption = QStringLiteral("הודעה");
    message.cx = 186;
    message.cy = 95;
    // The text is empty because it differs for each message. SS_NOPREFIX shows an ampersand in it
    // as it is, where a static control would otherwise underline the next letter.
    message.items = {
        { IDC_MESSAGE_TEXT, CtlKind::Static, QString(), 7, 7, 172, 60, SS_LEFT | SS_NOPREFIX },
        { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 94, 74, 50, 14, WS_TABSTOP },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("ביטול"), 33, 74, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
    };
    table.AddDialog(message);
    table.AddString(
        IDS_DB_OPEN_ERROR, QStringLiteral("חלה שגיאה בפתיחה או שמירה של בסיס הנתונים. נסו שוב או פנו לתמיכה."));
    table.AddString(IDS_RECORD_ERROR, QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה. נסו שוב או פנו לתמיכה."));
    table.AddString(IDS_DB_BUSY,
        QStringLiteral("בסיס הנתונים נמצא כעת בשימוש של תוכנה אחרת או של מחשב אחר, ולכן הפעולה לא בוצעה. "
                       "נסו שוב בעוד רגע."));
    table.AddString(IDS_DB_DISK_FULL,
        QStringLiteral("אין מקום פנוי בדיסק של בסיס הנתונים, ולכן הפעולה לא בוצעה. פנו מקום בדיסק ונסו שוב."));
    table.AddString(IDS_DB_READ_ONLY,
        QStringLiteral("בסיס הנתונים פתוח לקריאה בלבד (אין הרשאה לכתוב בו), ולכן השינוי לא נשמר. פנו למנהל המחשב."));
    table.AddString(IDS_DB_DAMAGED,
        QStringLiteral("בסיס הנתונים פגום, ולכן לא יישמר בו דבר. סגרו את התוכנה בשאר המחשבים ובחרו "
                       "\"תיקון בסיס הנתונים\" בתפריט \"עזרה\" של התוכנה הראשית. אם התיקון נכשל, שחזרו "
                       "גיבוי או פנו לתמיכה."));
    table.AddString(
        IDS_DB_MISSING, QStringLiteral("קובץ בסיס הנתונים לא נמצא. בדקו את מיקומו בהגדרות הכלליות או פנו לתמיכה."));
    // %2, the setting's name, stands twice in the text, and both places need filling.
    table.AddString(IDS_DB_NOT_DATABASE,
        QStringLiteral("הקובץ %1, שההגדרה %2 בסעיף [General] של הקובץ varox.ini מציינת כבסיס הנתונים, אינו בסיס "
                       "נתונים של התוכנה: הוא ריק, קובץ מסוג אחר או בסיס נתונים של תוכנה אחרת. דבר לא נקרא ממנו ודבר "
                       "לא נכתב בו, ותיקון "
                       "בסיס הנתונים לא יעזור כאן. כוונו את ההגדרה %2 אל קובץ בסיס הנתונים של התוכנה, או שחזרו "
                       "גיבוי."));
    table.AddString(IDS_DB_JOURNAL_MIXED,
        QStringLiteral("בסיס הנתונים פתוח כעת במחשב אחר שאינו מוגדר לעבודה ברשת, ולכן אי אפשר לעבוד בו מכאן. "
                       "בכל המחשבים שעובדים עם בסיס הנתונים הזה הגדירו בקובץ varox.ini, בסעיף [General], "
                       "את Network=1, והפעילו מחדש את התוכנות בהם."));
}

// The dialog and string ids are the same for every export program, so one process can hold the
// About box of one program only.
void RegisterCompanionAbout(const QString& program, const QString& description, const QString& icon)
{
    ResourceTable& table = ResourceTable::Instance();
    DlgTemplate about;
    about.id = IDD_COMPANION_ABOUT;
    about.caption = QStringLiteral("אודות ") + program;
    about.cx = 235;
    about.cy = 55;
    // The description has id -1 because its text is set here and no code needs to find it; the
    // icon and the program name have ids of their own.
    about.items = {
        { IDC_COMPANION_ABOUT_ICON, CtlKind::Picture, icon, 200, 10, 24, 24, 0 },
        { IDC_COMPANION_ABOUT_PROGRAM, CtlKind::Static, program, 40, 10, 150, 8, SS_RIGHT },
        { -1, CtlKind::Static, description, 40, 22, 150, 8, SS_RIGHT },
        { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 7, 34, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
    };
    table.AddDialog(about);
    table.AddString(IDS_COMPANION_ABOUT, QStringLiteral("&אודות ") + program + QStringLiteral("..."));
}
