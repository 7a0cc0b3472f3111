/*
 * Holds the main window's menu, keyboard shortcuts, toolbar, command texts and three dialogs as
 * data, and registers them in one call. The command id ties the parts together: a menu item, a
 * shortcut and a toolbar button with the same id send the same command, and the string under that
 * id gives its status bar prompt and tooltip. Adding a command therefore usually means changing
 * several of the tables below. The toolbar's commands and its pictures are two separate lists that
 * must keep the same order.
 */
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"

#include "platform/afx/AfxCommands.h"
#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"
#include "platform/afx/ToolBar.h"

#include <QDir>

namespace {

// A plain command: the empty third value means that it has no submenu.
MenuItemTemplate item(const QString& text, int id)
{
    return { text, id, {} };
}

// A separator is an entry with nothing set: no text, no id and no children.
MenuItemTemplate separator()
{
    return {};
}

// A submenu sends no command itself, so its id is 0 and only its children carry ids.
MenuItemTemplate popup(const QString& text, const QList<MenuItemTemplate>& items)
{
    return { text, 0, items };
}

// In each text the ampersand stands before the letter that picks the item from the keyboard, and
// what follows the tab is the shortcut shown at the item's edge. That shortcut is text only; the
// key itself works through MainAccelerators, so the two must be changed together. For example,
// "ALT+Q" at the quotes item relies on the entry there that pairs Alt+Q with ID_QUOTES.
MenuTemplate MainMenu()
{
    MenuTemplate menu;
    // The menu, the shortcuts, the toolbar and the main window's title string are all stored under
    // this one id, each in its own kind of resource.
    menu.id = IDR_MAINFRAME;
    // Some reports are listed twice, once under their own subject and once in the reports menu,
    // such as ID_WORKS_REPORT and ID_EXPENSES_REPORT. Both items carry the same id and so behave
    // alike, but their texts are separate: a renamed report has to be renamed in both places. The
    // letters after the ampersands may differ between the two, because they only need to suit the
    // neighbours in their own menu.
    menu.items = {
        popup(QStringLiteral("&לקוחות"),
            {
                item(QStringLiteral("ל&קוחות"), ID_CUSTOMERS),
                item(QStringLiteral("לקוח ח&דש"), ID_NEW_CUSTOMER),
                separator(),
                item(QStringLiteral("&אנשי קשר"), ID_CONTACTS),
                item(QStringLiteral("איש &קשר חדש"), ID_NEW_CONTACT),
                separator(),
                item(QStringLiteral("&דו\"ח לקוחות"), ID_CUSTOMERS_REPORT),
                item(QStringLiteral("דו\"ח אנ&שי קשר"), ID_CONTACTS_REPORT),
                item(QStringLiteral("&יבוא לקוחות ואנשי קשר"), ID_IMPORT_CUSTOMERS),
                separator(),
                item(QStringLiteral("&ניהול משימות\tALT+T"), ID_TASK_MANAGEMENT),
                separator(),
                item(QStringLiteral("י&ציאה"), ID_APP_EXIT),
            }),
        popup(QStringLiteral("&הצעות מחיר"),
            {
                item(QStringLiteral("ה&צעות מחיר\tALT+Q"), ID_QUOTES),
                item(QStringLiteral("הצעה &חדשה\tALT+Shift+Q"), ID_NEW_QUOTE),
                separator(),
                item(QStringLiteral("הצעות &פתוחות"), ID_OPEN_QUOTES),
            }),
        popup(QStringLiteral("&עבודות"),
            {
                item(QStringLiteral("ע&בודות\tALT+J"), ID_WORKS),
                item(QStringLiteral("עבודה ח&דשה\tALT+Shift+J"), ID_NEW_WORK),
                separator(),
                item(QStringLiteral("עבודות &פתוחות"), ID_OPEN_WORKS),
                item(QStringLiteral("עבודות &שלא שולמו"), ID_UNPAID_WORKS),
                separator(),
                item(QStringLiteral("עבודות של &קבלני משנה"), ID_SUBCONTRACTOR_WORKS),
                separator(),
                item(QStringLiteral("דו\"ח &עבודות"), ID_WORKS_REPORT),
                item(QStringLiteral("דו\"ח עבודות של קבלני &משנה"), ID_SUBCONTRACTOR_WORKS_REPORT),
            }),
        popup(QStringLiteral("&חשבוניות וקבלות"),
            {
                item(QStringLiteral("&קבלות\tALT+R"), ID_RECEIPTS),
                item(QStringLiteral("קבלה חדש&ה"), ID_NEW_RECEIPT),
                separator(),
                item(QStringLiteral("ח&שבוניות מס\tALT+I"), ID_TAX_INVOICES),
                item(QStringLiteral("חשבונית מס ח&דשה"), ID_NEW_TAX_INVOICE),
                item(QStringLiteral("חשבוניות מס &פתוחות"), ID_OPEN_TAX_INVOICES),
                item(QStringLiteral("חשבוניות מס &שלא שולמו"), ID_UNPAID_TAX_INVOICES),
                separator(),
                item(QStringLiteral("חשבוניות &עסקה\tALT+P"), ID_DEAL_INVOICES),
                item(QStringLiteral("חשבונית עסקה &חדשה"), ID_NEW_DEAL_INVOICE),
                separator(),
                item(QStringLiteral("&דו\"ח חשבוניות"), ID_INVOICES_REPORT),
                item(QStringLiteral("דו\"ח ה&כנסות מתוכננות"), ID_PLANNED_INCOME_REPORT),
            }),
        popup(QStringLiteral("הו&צאות"),
            {
                item(QStringLiteral("&הוצאות\tALT+E"), ID_EXPENSES),
                item(QStringLiteral("הוצאה &חדשה\tALT+Shift+E"), ID_NEW_EXPENSE),
                separator(),
                item(QStringLiteral("דו\"ח הו&צאות"), ID_EXPENSES_REPORT),
                item(QStringLiteral("דו\"ח סיכום לפי סו&ג הוצאה"), ID_EXPENSE_TYPE_SUMMARY),
            }),
        popup(QStringLiteral("&דוחות"),
            {
                item(QStringLiteral("דו\"ח &עבודות"), ID_WORKS_REPORT),
                item(QStringLiteral("דו\"ח עבודות &קבלני משנה"), ID_SUBCONTRACTOR_WORKS_REPORT),
                separator(),
                item(QStringLiteral("&דו\"ח חשבוניות"), ID_INVOICES_REPORT),
                item(QStringLiteral("דו\"ח ה&כנסות מתוכננות"), ID_PLANNED_INCOME_REPORT),
                item(QStringLiteral("דו\"ח &תקבולים בפועל"), ID_ACTUAL_RECEIPTS_REPORT),
                item(QStringLiteral("דו\"ח הו&צאות"), ID_EXPENSES_REPORT),
                item(QStringLiteral("דו\"ח סיכום לפי סו&ג הוצאה"), ID_EXPENSE_TYPE_SUMMARY),
                item(QStringLiteral("דו\"ח &מע\"מ ומס הכנסה"), ID_VAT_INCOME_TAX_REPORT),
                separator(),
                item(QStringLiteral("דו\"ח &לקוחות"), ID_CUSTOMERS_REPORT),
                item(QStringLiteral("דו\"ח אנ&שי קשר"), ID_CONTACTS_REPORT),
                separator(),
                item(QStringLiteral("&יצוא נתונים לקובץ אחיד"), ID_OPEN_FORMAT_EXPORT),
                item(QStringLiteral("יצו&א דו\"ח מע\"מ"), ID_VAT_EXPORT),
                item(QStringLiteral("דו\"ח סיכום לפי סוגי מ&סמכים"), ID_DOC_TYPES_REPORT),
                separator(),
                item(QStringLiteral("&שמור דו\"ח"), ID_SAVE_REPORT),
                item(QStringLiteral("&פתח דו\"ח שמור"), ID_OPEN_SAVED_REPORT),
                separator(),
                item(QStringLiteral("&הדפסה..."), ID_FILE_PRINT),
                item(QStringLiteral("ה&גדרת הדפסה..."), ID_FILE_PRINT_SETUP),
            }),
        popup(QStringLiteral("ה&גדרות"),
            {
                item(QStringLiteral("&פרטי העסק"), ID_BUSINESS_DETAILS),
                item(QStringLiteral("&כלליות"), ID_GENERAL_SETTINGS),
                item(QStringLiteral("&גיבוי וארכיון"), ID_BACKUP),
                item(QStringLiteral("ה&ערות למסמכים"), ID_FIXED_REMARKS),
                separator(),
                item(QStringLiteral("&סטטוסים"), ID_STATUSES),
                item(QStringLiteral("סוגי &הוצאות"), ID_EXPENSE_TYPES),
                item(QStringLiteral("מ&טבעות"), ID_CURRENCIES),
                item(QStringLiteral("&בנקים"), ID_BANKS),
                separator(),
                item(QStringLiteral("מספור &מסמכים"), ID_DOCUMENT_NUMBERING),
                item(QStringLiteral("עי&צוב מסמכים"), ID_DOCUMENT_DESIGN),
                separator(),
                item(QStringLiteral("ספ&קים"), ID_SUPPLIERS),
                item(QStringLiteral("&קבלני משנה"), ID_SUBCONTRACTORS),
            }),
        popup(QStringLiteral("&עריכה"),
            {
                item(QStringLiteral("&בטל\tCtrl+Z"), ID_EDIT_UNDO),
                separator(),
                item(QStringLiteral("ג&זור\tCtrl+X"), ID_EDIT_CUT),
                item(QStringLiteral("ה&עתק\tCtrl+C"), ID_EDIT_COPY),
                item(QStringLiteral("ה&דבק\tCtrl+V"), ID_EDIT_PASTE),
            }),
        popup(QStringLiteral("&תצוגה"),
            {
                item(QStringLiteral("&סרגל כלים"), ID_VIEW_TOOLBAR),
                item(QStringLiteral("&שורת מצב"), ID_VIEW_STATUS_BAR),
            }),
        popup(QStringLiteral("ע&זרה"),
            {
                item(QStringLiteral("&עזרה"), ID_HELP_TOPICS),
                item(QStringLiteral("&דף הבית"), ID_HOME_PAGE),
                item(QStringLiteral("&תיקון בסיס הנתונים"), ID_REPAIR_DATABASE),
                item(QStringLiteral("אישור &מס הכנסה"), ID_INCOME_TAX_APPROVAL),
                item(QStringLiteral("&אודות טסל ורוקס..."), ID_APP_ABOUT),
            }),
    };
    return menu;
}

// The keys that work without opening a menu. Here the pairing of key and command is the real one;
// the menu just repeats some of it as text.
QList<AccelTemplate> MainAccelerators()
{
    // The editing commands have two keys each, the usual one and the older Windows one: Ctrl+X and
    // Shift+Delete both cut, Ctrl+C and Ctrl+Insert both copy, Ctrl+V and Shift+Insert both paste,
    // and Ctrl+Z and Alt+Backspace both undo. Some entries have no item in the main menu and are
    // reached from here by key alone: new, open, save, and moving between panes with F6 and
    // Shift+F6. Ctrl+P does have a menu item, though the item does not show the key.
    return {
        { QKeySequence(Qt::ALT | Qt::Key_E), ID_EXPENSES },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_E), ID_NEW_EXPENSE },
        { QKeySequence(Qt::ALT | Qt::Key_I), ID_TAX_INVOICES },
        { QKeySequence(Qt::ALT | Qt::Key_J), ID_WORKS },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_J), ID_NEW_WORK },
        { QKeySequence(Qt::ALT | Qt::Key_P), ID_DEAL_INVOICES },
        { QKeySequence(Qt::ALT | Qt::Key_Q), ID_QUOTES },
        { QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Q), ID_NEW_QUOTE },
        { QKeySequence(Qt::ALT | Qt::Key_R), ID_RECEIPTS },
        { QKeySequence(Qt::ALT | Qt::Key_T), ID_TASK_MANAGEMENT },
        { QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW },
        { QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN },
        { QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT },
        { QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE },
        { QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO },
        { QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO },
        { QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT },
        { QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT },
        { QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY },
        { QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY },
        { QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE },
        { QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE },
        { QKeySequence(Qt::Key_F6), ID_NEXT_PANE },
        { QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE },
    };
}

// Describes the buttons by command id only; their pictures are registered separately and matched
// by position.
ToolBarTemplate MainToolBar()
{
    ToolBarTemplate toolbar;
    toolbar.id = IDR_MAINFRAME;
    toolbar.buttonSize = QSize(16, 16);
    // A 0 is a gap between groups and takes no picture. The 23 entries are 17 buttons and 6 gaps,
    // so the print button, fifth in this list, uses the fourth picture. A button added, removed or
    // moved here needs the same change in ToolBarPictures, or the buttons after it show the wrong
    // pictures; moving a gap needs none.
    toolbar.commands = {
        ID_EDIT_CUT,
        ID_EDIT_COPY,
        ID_EDIT_PASTE,
        0,
        ID_FILE_PRINT,
        0,
        ID_HELP_TOPICS,
        0,
        ID_RECEIPTS,
        ID_TAX_INVOICES,
        ID_DEAL_INVOICES,
        0,
        ID_NEW_EXPENSE,
        ID_EXPENSES,
        ID_NEW_WORK,
        ID_WORKS,
        ID_NEW_QUOTE,
        ID_QUOTES,
        0,
        ID_CONTACTS,
        ID_CUSTOMERS,
        0,
        ID_TASK_MANAGEMENT,
    };
    return toolbar;
}

// The toolbar's pictures, one per button in button order.
QStringList ToolBarPictures()
{
    // The order of this list counts, not the number in the name. The numbers repeat the button's
    // position and help to compare the list with MainToolBar: "09-new-expense" is the ninth button
    // once the gaps are left out.
    const QStringList names = {
        QStringLiteral("01-cut"),
        QStringLiteral("02-copy"),
        QStringLiteral("03-paste"),
        QStringLiteral("04-print"),
        QStringLiteral("05-help"),
        QStringLiteral("06-receipts"),
        QStringLiteral("07-tax-invoices"),
        QStringLiteral("08-deal-invoices"),
        QStringLiteral("09-new-expense"),
        QStringLiteral("10-expenses"),
        QStringLiteral("11-new-work"),
        QStringLiteral("12-works"),
        QStringLiteral("13-new-quote"),
        QStringLiteral("14-quotes"),
        QStringLiteral("15-contacts"),
        QStringLiteral("16-customers"),
        QStringLiteral("17-tasks"),
    };
    // Each name becomes a path in the embedded resources: "01-cut" gives
    // ":/pictures/toolbar/01-cut.png". A new picture must therefore be a PNG in that folder, under
    // exactly the name listed above.
    QStringList files;
    for (const QString& name : names)
        files << QStringLiteral(":/pictures/toolbar/%1.png").arg(name);
    return files;
}

// Stores the texts under the same ids as the commands, so the window can find a command's prompt
// without a table of its own. Each command of the main menu has an entry here, and a new menu
// command needs one to have a prompt and a tooltip.
void AddStrings(ResourceTable& table)
{
    // The first entry follows the MFC document string, seven fields separated by line breaks:
    // window title, document name, name for a new file, filter name, filter extension, registered
    // type id and registered type name. The empty fields must keep their line breaks, or the later
    // ones move into the wrong place. In the command entries a single line break divides the long
    // prompt from the short tooltip, so neither part may contain another.
    const QList<std::pair<int, QString>> strings = {
        { IDR_MAINFRAME, QStringLiteral("טסל ורוקס\n\nVarox\n\n\nVarox.Document\nVarox Document") },
        { AFX_IDS_IDLEMESSAGE, QStringLiteral("מוכן") },
        { ID_INDICATOR_CAPS, QStringLiteral("CAP") },
        { ID_INDICATOR_NUM, QStringLiteral("NUM") },
        { ID_INDICATOR_SCRL, QStringLiteral("SCRL") },
        // Prompt for the status bar, then the tooltip.
        { ID_CUSTOMERS, QStringLiteral("פתיחת רשימת הלקוחות\nלקוחות") },
        { ID_NEW_CUSTOMER, QStringLiteral("הוספת לקוח חדש\nלקוח חדש") },
        { ID_CONTACTS, QStringLiteral("פתיחת רשימת אנשי הקשר\nאנשי קשר") },
        { ID_NEW_CONTACT, QStringLiteral("הוספת איש קשר חדש\nאיש קשר חדש") },
        { ID_CUSTOMERS_REPORT, QStringLiteral("הפקת דו\"ח לקוחות\nדו\"ח לקוחות") },
        { ID_CONTACTS_REPORT, QStringLiteral("הפקת דו\"ח אנשי קשר\nדו\"ח אנשי קשר") },
        { ID_IMPORT_CUSTOMERS, QStringLiteral("יבוא לקוחות ואנשי קשר מקובץ CSV\nיבוא לקוחות") },
        { ID_TASK_MANAGEMENT, QStringLiteral("פתיחת מסך ניהול המשימות\nניהול משימות") },
        { ID_QUOTES, QStringLiteral("פתיחת רשימת הצעות המחיר\nהצעות מחיר") },
        { ID_NEW_QUOTE, QStringLiteral("הוספת הצעת מחיר חדשה\nהצעה חדשה") },
        { ID_OPEN_QUOTES, QStringLiteral("הצגת הצעות המחיר הפתוחות\nהצעות פתוחות") },
        { ID_WORKS, QStringLiteral("פתיחת רשימת העבודות\nעבודות") },
        { ID_NEW_WORK, QStringLiteral("הוספת עבודה חדשה\nעבודה חדשה") },
        { ID_OPEN_WORKS, QStringLiteral("הצגת העבודות הפתוחות\nעבודות פתוחות") },
        { ID_UNPAID_WORKS, QStringLiteral("הצגת העבודות שלא שולמו\nעבודות שלא שולמו") },
        { ID_SUBCONTRACTOR_WORKS, QStringLiteral("פתיחת רשימת העבודות של קבלני משנה\nעבודות של קבלני משנה") },
        { ID_WORKS_REPORT, QStringLiteral("הפקת דו\"ח עבודות\nדו\"ח עבודות") },
        { ID_SUBCONTRACTOR_WORKS_REPORT, QStringLiteral("הפקת דו\"ח עבודות של קבלני משנה\nדו\"ח קבלני משנה") },
        { ID_RECEIPTS, QStringLiteral("פתיחת רשימת הקבלות\nקבלות") },
        { ID_NEW_RECEIPT, QStringLiteral("הוספת קבלה חדשה\nקבלה חדשה") },
        { ID_TAX_INVOICES, QStringLiteral("פתיחת רשימת חשבוניות המס\nחשבוניות מס") },
        { ID_NEW_TAX_INVOICE, QStringLiteral("הוספת חשבונית מס חדשה\nחשבונית מס חדשה") },
        { ID_OPEN_TAX_INVOICES, QStringLiteral("הצגת חשבוניות המס הפתוחות\nחשבוניות מס פתוחות") },
        { ID_UNPAID_TAX_INVOICES, QStringLiteral("הצגת חשבוניות המס שלא שולמו\nחשבוניות מס שלא שולמו") },
        { ID_DEAL_INVOICES, QStringLiteral("פתיחת רשימת חשבוניות העסקה\nחשבוניות עסקה") },
        { ID_NEW_DEAL_INVOICE, QStringLiteral("הוספת חשבונית עסקה חדשה\nחשבונית עסקה חדשה") },
        { ID_INVOICES_REPORT, QStringLiteral("הפקת דו\"ח חשבוניות\nדו\"ח חשבוניות") },
        { ID_PLANNED_INCOME_REPORT, QStringLiteral("הפקת דו\"ח הכנסות מתוכננות\nדו\"ח הכנסות מתוכננות") },
        { ID_EXPENSES, QStringLiteral("פתיחת רשימת ההוצאות\nהוצאות") },
        { ID_NEW_EXPENSE, QStringLiteral("הוספת הוצאה חדשה\nהוצאה חדשה") },
        { ID_EXPENSES_REPORT, QStringLiteral("הפקת דו\"ח הוצאות\nדו\"ח הוצאות") },
        { ID_EXPENSE_TYPE_SUMMARY, QStringLiteral("הפקת דו\"ח סיכום לפי סוג הוצאה\nסיכום לפי סוג הוצאה") },
        { ID_ACTUAL_RECEIPTS_REPORT, QStringLiteral("הפקת דו\"ח תקבולים בפועל\nתקבולים בפועל") },
        { ID_VAT_INCOME_TAX_REPORT, QStringLiteral("הפקת דו\"ח מע\"מ ומס הכנסה\nדו\"ח מע\"מ ומס הכנסה") },
        { ID_OPEN_FORMAT_EXPORT, QStringLiteral("יצוא נתוני הספרים לקבצים במבנה אחיד\nיצוא לקובץ אחיד") },
        { ID_VAT_EXPORT, QStringLiteral("יצוא קובץ דו\"ח מע\"מ מפורט\nיצוא דו\"ח מע\"מ") },
        { ID_DOC_TYPES_REPORT, QStringLiteral("הפקת דו\"ח סיכום לפי סוגי מסמכים\nסיכום לפי סוגי מסמכים") },
        { ID_SAVE_REPORT, QStringLiteral("שמירת הדו\"ח המוצג בקובץ\nשמור דו\"ח") },
        { ID_OPEN_SAVED_REPORT, QStringLiteral("הצגת דו\"ח שנשמר קודם\nפתח דו\"ח שמור") },
        { ID_BUSINESS_DETAILS, QStringLiteral("עריכת פרטי העסק\nפרטי העסק") },
        { ID_GENERAL_SETTINGS, QStringLiteral("הגדרות כלליות של התוכנה\nהגדרות כלליות") },
        { ID_BACKUP, QStringLiteral("הגדרות הגיבוי והארכיון\nגיבוי וארכיון") },
        { ID_FIXED_REMARKS, QStringLiteral("עריכת ההערות הקבועות למסמכים\nהערות למסמכים") },
        { ID_STATUSES, QStringLiteral("עריכת טבלאות הסטטוסים\nסטטוסים") },
        { ID_EXPENSE_TYPES, QStringLiteral("עריכת סוגי ההוצאות\nסוגי הוצאות") },
        { ID_CURRENCIES, QStringLiteral("עריכת המטבעות\nמטבעות") },
        { ID_BANKS, QStringLiteral("עריכת רשימת הבנקים\nבנקים") },
        { ID_DOCUMENT_NUMBERING, QStringLiteral("הגדרת סוגי המסמכים ומספריהם הראשונים\nמספור מסמכים") },
        { ID_DOCUMENT_DESIGN, QStringLiteral("בחירת עיצוב החלק העליון של המסמכים\nעיצוב מסמכים") },
        { ID_SUPPLIERS, QStringLiteral("פתיחת רשימת הספקים\nספקים") },
        { ID_SUBCONTRACTORS, QStringLiteral("פתיחת רשימת קבלני המשנה\nקבלני משנה") },
        { ID_HELP_TOPICS, QStringLiteral("פתיחת קובץ העזרה\nעזרה") },
        { ID_HOME_PAGE, QStringLiteral("מעבר לדף הבית של התוכנה\nדף הבית") },
        { ID_REPAIR_DATABASE, QStringLiteral("דחיסה ובדיקה של בסיס הנתונים\nתיקון בסיס הנתונים") },
        { ID_INCOME_TAX_APPROVAL, QStringLiteral("הצגת אישור מס הכנסה לתוכנה\nאישור מס הכנסה") },
        { ID_TAX_INVOICE_RECEIPTS, QStringLiteral("חשבוניות מס/קבלה\nחשבוניות מס/קבלה") },
        { ID_DEAL_ACCOUNTS, QStringLiteral("חשבונות עסקה\nחשבונות עסקה") },
        { ID_FILE_NEW, QStringLiteral("אתחול התוכנה והצגת דף הבית\nחדש") },
        { ID_FILE_OPEN, QStringLiteral("פתיחת קובץ\nפתיחה") },
        { ID_FILE_SAVE, QStringLiteral("שמירה בקובץ\nשמירה") },
        { ID_FILE_PRINT, QStringLiteral("הדפסת הדף המוצג\nהדפסה") },
        { ID_FILE_PRINT_SETUP, QStringLiteral("בחירת מדפסת והגדרות ההדפסה\nהגדרת הדפסה") },
        { ID_APP_ABOUT, QStringLiteral("פרטי התוכנה ומספר הגרסה\nאודות") },
        { ID_APP_EXIT, QStringLiteral("יציאה מהתוכנה\nיציאה") },
        { ID_EDIT_UNDO, QStringLiteral("ביטול הפעולה האחרונה\nבטל") },
        { ID_EDIT_CUT, QStringLiteral("גזירת הבחירה אל הלוח\nגזור") },
        { ID_EDIT_COPY, QStringLiteral("העתקת הבחירה אל הלוח\nהעתק") },
        { ID_EDIT_PASTE, QStringLiteral("הדבקת תוכן הלוח\nהדבק") },
        { ID_NEXT_PANE, QStringLiteral("מעבר לחלונית הבאה\nהחלונית הבאה") },
        { ID_PREV_PANE, QStringLiteral("מעבר לחלונית הקודמת\nהחלונית הקודמת") },
        { ID_VIEW_TOOLBAR, QStringLiteral("הצגה או הסתרה של סרגל הכלים\nסרגל כלים") },
        { ID_VIEW_STATUS_BAR, QStringLiteral("הצגה או הסתרה של שורת המצב\nשורת מצב") },
    };
    // The id is the key, so two entries with one id would compete for the same place; each id is
    // listed once above.
    for (const auto& [id, text] : strings)
        table.AddString(id, text);
}

// The box reads from right to left: the icon at the right, the product name beside it, then the
// version, with the button at the lower left.
DlgTemplate AboutBox()
{
    DlgTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = QStringLiteral("אודות טסל ורוקס");
    t.cx = 235;
    t.cy = 62;
    // The product and version texts are empty here and have ids of their own, so that the dialog's
    // code can set them when it opens. The product field ends at 110 + 84 = 194, just before the
    // icon at 200, and the version field ends at 40 + 68 = 108, just before the product field. A
    // longer text needs these widths changed together.
    t.items = {
        { IDC_ABOUT_ICON, CtlKind::Picture, QStringLiteral(":/pictures/varox.png"), 200, 10, 24, 24, 0 },
        { IDC_ABOUT_PRODUCT, CtlKind::Static, QString(), 110, 14, 84, 8, SS_RIGHT },
        { IDC_ABOUT_VERSION, CtlKind::Static, QString(), 40, 14, 68, 8, SS_RIGHT },
        { IDOK, CtlKind::PushButton, QStringLiteral("אישור"), 7, 41, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
    };
    return t;
}

// The welcome page lists the setup steps as plain text; the controls that can be used are the two
// help buttons, continue and cancel.
DlgTemplate FirstRunPage()
{
    DlgTemplate t;
    t.id = IDD_FIRST_RUN;
    t.caption = QStringLiteral("הגדרות התוכנה");
    t.cx = 320;
    t.cy = 170;
    // The first line and its button are in English on purpose of use: they must be readable when
    // the Hebrew below them shows as question marks. The four steps are 14 units apart, from 68 to
    // 110, and the buttons start at 148, so one more step at 124 would still fit. The step texts
    // are fixed, so a change in the order of the setup screens has to be repeated here.
    t.items = {
        { IDC_FIRSTRUN_ENCODING_TEXT, CtlKind::Static,
            QStringLiteral("If the following text appears as question marks, please follow"), 7, 7, 226, 8, SS_LEFT },
        { IDC_FIRSTRUN_ENCODING_HELP, CtlKind::PushButton, QStringLiteral("these instructions"), 235, 5, 70, 12,
            WS_TABSTOP },
        { IDC_STATIC, CtlKind::Static,
            QStringLiteral("ברוכים הבאים לטסל ורוקס. זו ההפעלה הראשונה של התוכנה ובשלב זה יש להגדיר מספר הגדרות "
                           "בתוכנה על מנת להתחיל את העבודה עימה. ניתן לשוב לכל מסכי ההגדרות דרך תפריט "
                           "\"הגדרות\". אלה השלבים הבאים:"),
            7, 26, 306, 36, SS_RIGHT },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("1. הגדרת מספרים ראשונים למסמכים שיופקו בתוכנה"), 7, 68, 306, 10,
            SS_RIGHT },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("2. הגדרת פרטי העסק"), 7, 82, 306, 10, SS_RIGHT },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("3. הגדרות כלליות (אחוז מע\"מ ועוד)"), 7, 96, 306, 10, SS_RIGHT },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("4. בחירת עיצוב לחלק העליון של המסמכים שיודפסו בתוכנה"), 7, 110,
            306, 10, SS_RIGHT },
        { IDOK, CtlKind::PushButton, QStringLiteral("המשך"), 263, 148, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("בטל"), 207, 148, 50, 14, WS_TABSTOP },
        { IDC_FIRSTRUN_HELP, CtlKind::PushButton, QStringLiteral("עזרה"), 7, 148, 50, 14, WS_TABSTOP },
    };
    return t;
}

// Offers the first things to do after setup, each as a button at the right with its explanation to
// the left of it.
DlgTemplate WhatNowPage()
{
    DlgTemplate t;
    t.id = IDD_WHAT_NOW;
    t.caption = QStringLiteral("מה עכשיו?");
    t.cx = 300;
    t.cy = 160;
    // The explanations end at 7 + 210 = 217 and the buttons start at 223, so the two columns do
    // not touch. The rows start at 28, 64 and 96; the first explanation is the tallest and ends at
    // 56. The button that goes back has the id IDCANCEL, so going back and cancelling the page
    // arrive as the same command, and the code that shows the page has to treat that result as
    // "previous". There is no IDOK button here.
    t.items = {
        { IDC_WHATNOW_HEADING, CtlKind::Static, QStringLiteral("מה עכשיו?"), 7, 7, 286, 12, SS_RIGHT },
        { IDC_WHATNOW_CUSTOMERS, CtlKind::PushButton, QStringLiteral("ניהול לקוחות"), 223, 28, 70, 14, WS_TABSTOP },
        { IDC_STATIC, CtlKind::Static,
            QStringLiteral("הכנסו למסך הלקוחות כדי להגדיר את הלקוחות שלכם בתוכנה. שלב זה הכרחי, שכן הצעות המחיר, "
                           "העבודות והחשבוניות בתוכנה קשורות כולן ללקוחות."),
            7, 28, 210, 28, SS_RIGHT },
        { IDC_WHATNOW_IMPORT, CtlKind::PushButton, QStringLiteral("יבוא לקוחות"), 223, 64, 70, 14, WS_TABSTOP },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("ניתן לייבא לקוחות מתוכנות אחרות באמצעות קובץ CSV."), 7, 64, 210,
            20, SS_RIGHT },
        { IDC_WHATNOW_PROCESS, CtlKind::PushButton, QStringLiteral("תהליך העבודה"), 223, 96, 70, 14, WS_TABSTOP },
        { IDC_STATIC, CtlKind::Static, QStringLiteral("קראו במסמך העזרה על תהליך העבודה המומלץ."), 7, 96, 210, 20,
            SS_RIGHT },
        { IDCANCEL, CtlKind::PushButton, QStringLiteral("< הקודם"), 243, 138, 50, 14, WS_TABSTOP },
    };
    return t;
}

}

// Has to run before the main window is created, since the window's menu, shortcuts, toolbar and
// texts are looked up by id. Unlike RegisterCommonResources it does not check for an earlier call,
// so a second call would repeat every step. It does not register the shared message box and
// database messages either; those come from RegisterCommonResources.
void RegisterAppResources()
{
    // Makes the embedded pictures available even when they are linked in from a static library,
    // where Qt does not load them by itself. Qt requires this macro to be used outside any
    // namespace, so it has to stay in this function and not move to the helpers above.
    Q_INIT_RESOURCE(pictures);
    ResourceTable& table = ResourceTable::Instance();
    table.AddMenu(MainMenu());
    // Stored under the menu's id, so the main window finds both with the one id.
    table.AddAccelerators(IDR_MAINFRAME, MainAccelerators());
    AddStrings(table);
    table.AddDialog(AboutBox());
    table.AddDialog(FirstRunPage());
    table.AddDialog(WhatNowPage());
    // The toolbar and its pictures are registered under different ids, IDR_MAINFRAME and
    // IDB_TOOLBAR_PICTURES. Nothing here compares their lengths, so the match between the 17
    // buttons and the 17 pictures rests on the two lists alone.
    RegisterToolBar(MainToolBar());
    RegisterToolBarBitmap(IDB_TOOLBAR_PICTURES, ToolBarPictures());
}
