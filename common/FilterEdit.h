#pragma once

#include "platform/afx/Edit.h"

#include <QPointer>

class QKeyEvent;
class QObject;

// An edit control whose text is kept to what FilterText allows. Bound to a line edit through data
// exchange (DDX_Control), it re-filters the text on every way the text can change: typed keys go to
// OnKeyDown/OnChar first; paste, cut and clear (keys or the context menu) are handled here; any other
// change (text set by the program, undo, drag and drop, input methods) is re-filtered as it happens.
class CFilterEdit : public CEdit {
public:
    CFilterEdit();
    ~CFilterEdit() override;

    // Replaces the control's text by FilterText() when the two differ (nothing while unbound).
    virtual void Refilter();
    // The control's text as it may stand; this base keeps it unchanged.
    virtual QString FilterText() const;
    // Whether a typed character may go in; this base accepts every character.
    virtual bool AcceptChar(QChar c) const;

    // The selection as start and end positions; both are the caret when nothing is selected.
    void GetSel(int& start, int& end) const;
    bool IsReadOnly() const;

    // The clipboard commands, as the context menu and the keys Ctrl+V, Ctrl+X and Delete give them.
    virtual void Paste();
    void Cut();
    void Clear();

protected:
    void PreSubclassWindow() override;

    // A key press before the control sees it. Return true when it was dealt with (or is to be
    // ignored), false for the control's own handling. The default: characters that AcceptChar
    // refuses are ignored, everything else is the control's.
    virtual bool OnKeyDown(QKeyEvent* event);
    virtual bool OnChar(QChar c);

    // Where a position of the text before a re-filter stands in the filtered text; this base keeps it.
    virtual int RefilteredPosition(const QString& before, const QString& after, int position) const;

    // Sets the text and then the selection, as one change that is not filtered again.
    void SetTextAndSel(const QString& text, int start, int end);
    // Runs a change of the program's own that must not be re-filtered as it happens.
    template <class F> void Adjusting(F&& change)
    {
        const bool was = m_adjusting;
        m_adjusting = true;
        change();
        m_adjusting = was;
    }

private:
    class Hook;
    bool handleKeyPress(QKeyEvent* event);
    void showContextMenu(const QPoint& globalPos);
    void textChanged();

    QPointer<QObject> m_hook;
    bool m_adjusting = false;
};
