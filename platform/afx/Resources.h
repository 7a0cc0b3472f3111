#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

// Each program's resources (dialog templates, menus, accelerators, string table) are C++ tables
// registered here at start; dialogs and frames look them up by id as they would in a resource file.

enum class CtlKind {
    Static,
    Picture, // a static that shows a bitmap; the text names the picture
    Edit,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    ComboBox,
    ListBox,
    ListView, // report-view list control
    DateTime,
    Tab,
    Progress, // a progress bar
    Custom, // a placeholder the dialog fills itself
};

struct DlgItemTemplate {
    int id = -1;
    CtlKind kind = CtlKind::Static;
    QString text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    unsigned style = 0;
};

struct DlgTemplate {
    int id = 0;
    QString caption;
    int cx = 0, cy = 0; // dialog units
    QList<DlgItemTemplate> items;
    QString fontName = QStringLiteral("MS Sans Serif");
    int fontSize = 8;
};

struct MenuItemTemplate {
    QString text; // empty with id 0: a separator
    int id = 0;
    QList<MenuItemTemplate> popup;
    bool IsSeparator() const { return text.isEmpty() && id == 0 && popup.isEmpty(); }
};

struct MenuTemplate {
    int id = 0;
    QList<MenuItemTemplate> items;
};

struct AccelTemplate {
    QKeySequence key;
    int command = 0;
};

class ResourceTable {
public:
    static ResourceTable& Instance();

    void AddDialog(const DlgTemplate& dialog);
    void AddString(int id, const QString& text);
    void AddMenu(const MenuTemplate& menu);
    void AddAccelerators(int id, const QList<AccelTemplate>& table);

    const DlgTemplate* FindDialog(int id) const;
    QList<int> DialogIds() const; // every registered dialog template, in id order
    const MenuTemplate* FindMenu(int id) const;
    QList<AccelTemplate> FindAccelerators(int id) const;
    bool HasString(int id) const { return m_strings.contains(id); }
    QString String(int id) const { return m_strings.value(id); }

private:
    QHash<int, DlgTemplate> m_dialogs;
    QHash<int, QString> m_strings;
    QHash<int, MenuTemplate> m_menus;
    QHash<int, QList<AccelTemplate>> m_accels;
};

// The string table entry with that id; an empty text when there is none.
QString LoadString(int id);

// A resource the program asked for and does not have (a bitmap of a picture button): the program
// goes on without it, and the handler hears of it (by default a warning; tests make it a failure).
void AfxReportMissingResource(const QString& what);
void AfxSetMissingResourceHandler(std::function<void(const QString&)> handler);
