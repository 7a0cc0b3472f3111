#pragma once

#include <QString>

class CFilterEdit;
class QKeyEvent;

// Input rules for a filtered edit: what its text may be and what typed keys do. The owner edit asks
// its behaviour for the filtered text and hands it its key presses.
class CEditBehavior {
public:
    explicit CEditBehavior(CFilterEdit* edit);
    virtual ~CEditBehavior() = default;
    CEditBehavior(const CEditBehavior&) = delete;
    CEditBehavior& operator=(const CEditBehavior&) = delete;

    // The text as it may stand.
    virtual QString FilterText(const QString& text) const = 0;
    // A typed printable character: true when dealt with here (inserted or ignored), false when the
    // control is to insert it itself (the owner then re-filters the result).
    virtual bool OnChar(QChar c) = 0;
    // A key press before it becomes a character: true when dealt with here; by default the
    // control's own handling.
    virtual bool OnKeyDown(QKeyEvent* event);

    // New option word = add | (old & ~remove). When it changed, the text is re-filtered and the
    // result is true.
    bool ModifyFlags(quint32 add, quint32 remove);
    quint32 GetFlags() const { return m_flags; }

protected:
    void Refilter();

    CFilterEdit* m_edit; // the owner, not owned
    quint32 m_flags = 0;
};
