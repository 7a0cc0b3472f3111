/*
 * Builds the three pages of the customer import wizard and its texts, and puts them in the shared
 * resource table. Each page function returns a finished template of one common size, and
 * RegisterImportWizardResources adds them all once, together with the shared resources. Control
 * ids repeat between pages (1008 is the instructions button on the first and the country field on
 * the second), so an id has meaning only within its own page.
 */
#include "resources/importwizard/ImportWizardResources.h"
#include "resources/importwizard/resource.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

namespace {
using K = CtlKind;
constexpr unsigned kTab = WS_TABSTOP;
// CBS_SORT orders the entries by their text, so an entry's index in the list need not be its
// column's position in the file.
constexpr unsigned kDropList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// Every page has the same size, so the sheet does not change size between them.
constexpr int kPageWidth = 317;
// The lowest controls decide this height: the status line of the last page ends at 214 + 8 = 222.
constexpr int kPageHeight = 225;

// Takes the list by value so that it can be moved into the template without another copy.
DlgTemplate page(int id, const QString& caption, QList<DlgItemTemplate> items)
{
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    t.items = std::move(items);
    return t;
}

// The controls run from right to left: label, path, then the browse button at the left edge. The
// sentence about question marks and its button are in English, so they stay readable on a computer
// that cannot show the Hebrew texts.
DlgTemplate chooseFile()
{
    return page(IDD_WIZARD_PAGE1, QStringLiteral("יבוא לקוחות - בחירת קובץ"),
        {
            { IDC_STATIC, K::Static,
                QStringLiteral("בחרו קובץ CSV (ערכים מופרדים בפסיקים) שבו רשימת הלקוחות ואנשי הקשר שברצונכם "
                               "לייבא. השורה הראשונה בקובץ צריכה להכיל את שמות העמודות."),
                7, 7, 303, 28 },
            { IDC_STATIC, K::Static, QStringLiteral("קובץ:"), 280, 47, 30, 8, SS_RIGHT },
            { IDC_FILE_PATH, K::Edit, QString(), 29, 45, 248, 14, kTab },
            { IDC_BROWSE, K::PushButton, QStringLiteral("..."), 7, 45, 18, 14, kTab },
            { IDC_STATIC, K::Static, QStringLiteral("If the following text appears as question marks, please follow "),
                85, 75, 225, 8, SS_RIGHT },
            { IDC_INSTRUCTIONS, K::PushButton, QStringLiteral("these instructions"), 7, 72, 74, 14, kTab },
        });
}

// Lays out one row per field from the list below, so a new field needs an id and a label there and
// no coordinates. The page height sets the limit.
DlgTemplate matchFields()
{
    // The system's fields at the right, the file's columns at the left, one row each.
    const QList<std::pair<int, QString>> fields = {
        { IDC_FIELD_CUSTOMER_NAME, QStringLiteral("שם הלקוח:") },
        { IDC_FIELD_PHONE, QStringLiteral("טלפון:") },
        { IDC_FIELD_FAX, QStringLiteral("פקס:") },
        { IDC_FIELD_STREET, QStringLiteral("כתובת (רחוב / ת.ד.):") },
        { IDC_FIELD_CITY, QStringLiteral("כתובת (עיר):") },
        { IDC_FIELD_ZIP, QStringLiteral("כתובת (מיקוד):") },
        { IDC_FIELD_COUNTRY, QStringLiteral("כתובת (מדינה):") },
        { IDC_FIELD_FIRST_NAME, QStringLiteral("שם פרטי:") },
        { IDC_FIELD_LAST_NAME, QStringLiteral("שם משפחה:") },
        { IDC_FIELD_MOBILE, QStringLiteral("טלפון נייד:") },
        { IDC_FIELD_EMAIL, QStringLiteral("דואר אלקטרוני:") },
        { IDC_FIELD_POSITION, QStringLiteral("תפקיד:") },
    };
    QList<DlgItemTemplate> items = {
        { IDC_STATIC, K::Static,
            QStringLiteral("בצד ימין מופיעים השדות של התוכנה ובצד שמאל העמודות שבקובץ. התאימו לכל שדה את "
                           "העמודה שבה הוא נמצא בקובץ."),
            7, 7, 303, 18 },
        { IDC_STATIC, K::Static, QStringLiteral(" פרטי הלקוחות ואנשי הקשר בתוכנה"), 165, 29, 145, 8, SS_RIGHT },
        { IDC_STATIC, K::Static, QStringLiteral(" פרטי הלקוחות בקובץ"), 7, 29, 150, 8, SS_RIGHT },
    };
    // Rows start at 41 and are 15 units apart, so the twelfth is at 41 + 11 * 15 = 206. A
    // thirteenth would start at 221, and its label would end at 231, below the page's 225.
    int y = 41;
    for (const auto& [id, label] : fields) {
        // The label sits 2 units lower than the list so that its text lines up with the text in
        // the closed combo box. The 100 given as the list's height is for its dropped-down part.
        items.append({ IDC_STATIC, K::Static, label, 165, y + 2, 145, 8, SS_RIGHT });
        items.append({ id, K::ComboBox, QString(), 7, y, 150, 100, kDropList });
        y += 15;
    }
    return page(IDD_WIZARD_PAGE2, QStringLiteral("יבוא לקוחות - התאמת שדות"), items);
}

// The list keeps its selection visible when the focus moves to a button, and its column headers do
// not sort, being without click behaviour. The status text is empty until the import reports
// something.
DlgTemplate chooseRows()
{
    return page(IDD_WIZARD_PAGE3, QStringLiteral("יבוא לקוחות - בחירת פריטים ליבוא"),
        {
            { IDC_STATIC, K::Static, QStringLiteral("סמנו את הפריטים ליבוא:"), 7, 7, 303, 8 },
            { IDC_IMPORT_ROWS, K::ListView, QString(), 7, 18, 303, 160,
                LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | kTab },
            { IDC_SELECT_ALL, K::PushButton, QStringLiteral("בחר הכל"), 250, 182, 60, 14, kTab },
            { IDC_IMPORT_PROGRESS, K::Progress, QString(), 7, 200, 303, 10 },
            { IDC_STATIC, K::Static, QStringLiteral("מצב:"), 280, 214, 30, 8, SS_RIGHT },
            { IDC_IMPORT_STATUS, K::Static, QString(), 7, 214, 270, 8, SS_RIGHT },
        });
}

void addStrings(ResourceTable& table)
{
    // The callers fill the placeholders by position: the line number and the limit in
    // IDS_LINE_TOO_LONG, customers and then contacts in IDS_IMPORT_DONE, and the number of skipped
    // rows in IDS_ROWS_WITHOUT_NAME. A reworded text must keep their meaning.
    const QList<std::pair<int, QString>> strings = {
        { AFX_IDS_APP_TITLE, QStringLiteral("VrxImp") },
        { IDS_WIZARD, QStringLiteral("Wizard") },
        { IDS_FILE_OPEN_FAILED, QStringLiteral("פתיחת הקובץ נכשלה") },
        { IDS_DATABASE_OPEN_FAILED, QStringLiteral("פתיחת בסיס הנתונים נכשלה") },
        { IDS_RECORDSET_OPEN_FAILED, QStringLiteral("פתיחת רשומה בבסיס הנתונים נכשלה") },
        { IDS_FILE_NOT_TEXT,
            QStringLiteral("הקובץ שנבחר אינו קובץ טקסט: יש בו תווים שאינם טקסט. שמרו את הגיליון כקובץ CSV ונסו שוב.") },
        { IDS_LINE_TOO_LONG,
            QStringLiteral("שורה %1 בקובץ ארוכה מדי (יותר מ-%2 תווים). ייתכן שהקובץ שנבחר אינו קובץ CSV של לקוחות.") },
        { IDS_NO_HEADER,
            QStringLiteral("בקובץ אין שורת כותרת: השורה הראשונה צריכה להכיל את שמות העמודות, מופרדים בפסיקים.") },
        { IDS_ONLY_HEADER, QStringLiteral("בקובץ אין שורות ליבוא מלבד שורת הכותרת.") },
        { IDS_NO_NAME_COLUMN,
            QStringLiteral("לא הותאמה עמודה בקובץ לשם הלקוח, לשם הפרטי או לשם המשפחה. חזרו לשלב הקודם והתאימו "
                           "את העמודות (אם השורה הראשונה בקובץ אינה שורת כותרת, הוסיפו שורה כזו).") },
        { IDS_IMPORT_FAILED,
            QStringLiteral("הייבוא נכשל בשמירה בבסיס הנתונים, ולא נוסף אף לקוח או איש קשר. נסו שוב או פנו לתמיכה.") },
        { IDS_IMPORT_DONE, QStringLiteral("הייבוא הסתיים\nנוספו %1 לקוחות ו-%2 אנשי קשר.") },
        { IDS_NO_FILE, QStringLiteral("יש לבחור קובץ") },
        { IDS_NO_ROWS_SELECTED, QStringLiteral("לא נבחרו פריטים ליבוא") },
        { IDS_ERROR_CAPTION, QStringLiteral("Error") },
        { IDS_HEADER_CHANGED,
            QStringLiteral("שורת הכותרת בקובץ השתנתה מאז שהותאמו העמודות. חזרו לשלב הקודם כדי להתאים אותן מחדש.") },
        { IDS_FILE_CHANGED,
            QStringLiteral("הקובץ השתנה מאז שהוצגו השורות שבו, ולא יובא דבר. חזרו לשלב הקודם כדי לקרוא אותו מחדש, "
                           "ובחרו שוב את השורות ליבוא.") },
        { IDS_ROWS_WITHOUT_NAME,
            QStringLiteral("%1 מהשורות שנבחרו לא יובאו, כי אין בהן שם לקוח, שם פרטי או שם משפחה.") },
    };
    for (const auto& [id, text] : strings)
        table.AddString(id, text);
}
}

void RegisterImportWizardResources()
{
    // One flag covers the whole set, so a second call adds nothing. The shared resources have
    // their own check and may already be there when this runs.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCommonResources();
    ResourceTable& table = ResourceTable::Instance();
    addStrings(table);
    table.AddDialog(chooseFile());
    table.AddDialog(matchFields());
    table.AddDialog(chooseRows());
}
