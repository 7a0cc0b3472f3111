/*
 * Forwards each call to the Qt widget bound by Attach, testing the pointer first: a QPointer turns
 * null when its widget is destroyed, so later calls do nothing or return an empty value. Setting
 * and reading text picks the Qt class by qobject_cast, since the classes keep their text under
 * different names, and falls back to the title of a top-level window.
 */
#include "platform/afx/Wnd.h"

#include "platform/afx/AfxConst.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void CWnd::Attach(QWidget* widget, int id, CDialog* owner)
{
    m_widget = widget;
    m_nID = id;
    m_owner = owner;
    // Comes last, so that an override finds the widget, id and owner in place; attaching null
    // skips it.
    if (widget)
        PreSubclassWindow();
}

void CWnd::Detach()
{
    // The widget itself lives on, and the id is kept: GetDlgCtrlID still answers after this.
    m_widget = nullptr;
    m_owner = nullptr;
}

void CWnd::EnableWindow(bool enable)
{
    if (m_widget)
        m_widget->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void CWnd::ShowWindow(int cmd)
{
    if (m_widget)
        m_widget->setVisible(cmd != SW_HIDE);
}

bool CWnd::IsWindowVisible() const
{
    return m_widget && !m_widget->isHidden();
}

QRect CWnd::GetClientRect() const
{
    if (!m_widget)
        return {};
    // Not the viewport of a scrolled control: that gets its size only when the shown dialog is laid out.
    const auto* frame = qobject_cast<const QFrame*>(m_widget.data());
    // A 100 by 20 widget with a frame 2 wide gives 96 by 16; a control that is no QFrame counts as
    // frameless.
    const int edge = frame ? frame->frameWidth() : 0;
    return QRect(0, 0, std::max(0, m_widget->width() - 2 * edge), std::max(0, m_widget->height() - 2 * edge));
}

QString AfxNoMnemonic(const QString& text)
{
    return QString(text).replace(u'&', QLatin1String("&&"));
}

QString AfxStripMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // A doubled mark gives one '&' and skips its twin; a single or trailing one is
            // dropped: "&&&File" becomes "&File".
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

void CWnd::SetWindowText(const QString& text)
{
    QWidget* w = m_widget.data();
    if (!w)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        // As a Windows edit shows a new text: from its beginning (a long address shows its street).
        edit->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(label->property(kNoPrefixProperty).toBool() ? text : AfxStripMnemonic(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(AfxStripMnemonic(text));
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A list without an edit field keeps its choice: the text is ignored.
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (w->isWindow())
        w->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    QWidget* w = m_widget.data();
    if (!w)
        return {};
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    // Reverses the change of SetWindowText; a text set with bare LF also comes back with CRLF.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText().replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // Unless marked no-prefix, a label lost its marks when set: "&Name" reads back as "Name",
    // while a button returns "&Name".
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (w->isWindow())
        return w->windowTitle();
    return {};
}

void CWnd::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::SetFont(const QFont& font)
{
    if (m_widget)
        m_widget->setFont(font);
}

void CWnd::MoveWindow(int x, int y, int width, int height)
{
    if (m_widget)
        m_widget->setGeometry(x, y, width, height);
}
