#pragma once

#include "platform/afx/AfxConst.h"

#include <QList>
#include <QString>
#include <functional>

// What a notification carries: its code, the control or command id, and for list controls the
// row, column and states concerned.
struct AfxNotify {
    int code = AFX_COMMAND;
    int id = 0;
    int item = -1;
    int subItem = -1;
    int button = AFX_LEFT_BUTTON;
    unsigned newState = 0;
    unsigned oldState = 0;
};

// The enable, check and text state of a command's menu item and toolbar button, asked of the
// command's update handler before the menu shows.
class CCmdUI {
public:
    explicit CCmdUI(int id)
        : m_nID(id)
    {
    }
    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(const QString& text)
    {
        m_strText = text;
        m_bTextSet = true;
    }

    int m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    QString m_strText;
    bool m_bTextSet = false;
};

// User actions. A notification handled while no handler runs (or while every running handler waits in a modal
// dialog for the user), and a dialog opened then, start a new user action; what a handler causes belongs to its
// action. Code that reports a lasting failure uses the number to report it once per action, not once per step.
// 0 while no handler runs (code called directly, outside any user action).
unsigned long AfxUserAction();
// Held while a handler (or a dialog's initialisation) runs: the first one held starts a new action.
class AfxUserActionScope {
public:
    AfxUserActionScope();
    ~AfxUserActionScope();
    AfxUserActionScope(const AfxUserActionScope&) = delete;
    AfxUserActionScope& operator=(const AfxUserActionScope&) = delete;
};
// Held while a modal dialog waits for the user: what the user does there are new actions.
class AfxUserWait {
public:
    AfxUserWait();
    ~AfxUserWait();
    AfxUserWait(const AfxUserWait&) = delete;
    AfxUserWait& operator=(const AfxUserWait&) = delete;

private:
    int m_savedDepth;
};

// A message map: a table binding (notification, id) to a member function. A derived class fills
// its table in DeclareMessageMap, after its base's entries.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler bound to the notification; false when the table has none.
    bool Dispatch(const AfxNotify& notify);
    // Asks the update handler of a command; false when there is none (the command stays enabled).
    bool UpdateCommand(CCmdUI& ui);
    bool HasHandler(int code, int id) const;

protected:
    virtual void DeclareMessageMap() { }
    void EnsureMessageMap();

    template <class T> void Map(int code, int id, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        m_entries.append({ code, id, [self, fn](const AfxNotify&) { (self->*fn)(); } });
    }
    template <class T> void Map(int code, int id, void (T::*fn)(const AfxNotify&))
    {
        T* self = static_cast<T*>(this);
        m_entries.append({ code, id, [self, fn](const AfxNotify& n) { (self->*fn)(n); } });
    }
    // The same handler for a range of ids (ON_COMMAND_RANGE); the handler reads AfxNotify::id.
    template <class T> void MapRange(int code, int firstId, int lastId, void (T::*fn)(const AfxNotify&))
    {
        for (int id = firstId; id <= lastId; ++id)
            Map(code, id, fn);
    }
    template <class T> void MapUpdate(int id, void (T::*fn)(CCmdUI*))
    {
        T* self = static_cast<T*>(this);
        m_updates.append({ id, [self, fn](CCmdUI* ui) { (self->*fn)(ui); } });
    }
    // Shorthands with the names of the class library's map entries.
    template <class T> void MapClicked(int id, void (T::*fn)()) { Map(BN_CLICKED, id, fn); }
    template <class T> void MapCommand(int id, void (T::*fn)()) { Map(AFX_COMMAND, id, fn); }

private:
    struct Entry {
        int code;
        int id;
        std::function<void(const AfxNotify&)> handler;
    };
    struct UpdateEntry {
        int id;
        std::function<void(CCmdUI*)> handler;
    };
    QList<Entry> m_entries;
    QList<UpdateEntry> m_updates;
    bool m_mapDeclared = false;
};
