/*
 * Shows a text with an optional icon and an OK button in a modal dialog that fits its text.
 * GetDialogTemplate supplies the controls without sizes, and OnInitDialog then measures the text
 * in the label's real font and places everything. CWnd::MessageBox wraps this in one call that
 * returns the result of DoModal.
 */
#include "platform/afx/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace {
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0x0014;
// In pixels: the margin, the widest a line of text may run, the icon and the button.
constexpr int kMargin = 12;
constexpr int kMaxTextWidth = 420;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

// Icons without a case of their own get the information picture. The caller passes a type already
// masked with MB_ICONMASK.
QStyle::StandardPixmap standardIcon(unsigned icon)
{
    switch (icon) {
    case MB_ICONSTOP:
        return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}
}

CMessageBox::CMessageBox(const QString& text, const QString& caption, unsigned type)
    : CDialog(0)
    , m_strText(text)
    , m_strCaption(caption)
    , m_nType(type)
{
}

// ModalDriver::Run writes this to its log and its failure messages, so a box that no script
// answers can be told by its text.
QString CMessageBox::DescribeForLog() const
{
    return QStringLiteral("CMessageBox: ") + m_strText;
}

const DlgTemplate* CMessageBox::GetDialogTemplate() const
{
    // Positions are set in pixels once the text is measured.
    DlgTemplate t;
    t.caption = m_strCaption;
    t.cx = 100;
    t.cy = 50;
    t.items = {
        { kIconId, CtlKind::Picture, QString(), 0, 0, 0, 0 },
        { kTextId, CtlKind::Static, m_strText, 0, 0, 0, 0, SS_LEFT | SS_NOPREFIX },
        // Qt's own caption of the button, in the interface's language once its translations are installed.
        { IDOK, CtlKind::PushButton, QCoreApplication::translate("QPlatformTheme", "OK"), 0, 0, 0, 0,
            WS_TABSTOP | BS_DEFPUSHBUTTON },
    };
    // The returned pointer must outlive this call, so the template is kept in a member. Each call
    // builds it anew and overwrites the one before.
    m_template = t;
    return &m_template;
}

bool CMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* text = qobject_cast<QLabel*>(ControlWidget(kTextId));
    auto* icon = qobject_cast<QLabel*>(ControlWidget(kIconId));
    QWidget* ok = ControlWidget(IDOK);
    QDialog* dialog = DialogWidget();
    if (!text || !icon || !ok || !dialog)
        return true;

    const bool hasIcon = (m_nType & MB_ICONMASK) != 0;
    // Text wraps at kMaxTextWidth; the great height leaves room for as many lines as it needs.
    const QRect measured
        = QFontMetrics(text->font()).boundingRect(QRect(0, 0, kMaxTextWidth, 100000), Qt::TextWordWrap, m_strText);
    // A text of 200 by 16 with an icon gives a text width of 204, a height of 32 (the icon's) and
    // a dialog width of 12 + 204 + 44 + 12 = 272. A very short text still gets the button's width.
    const int textWidth = std::max(measured.width(), kButtonWidth) + 4;
    const int textHeight = std::max(measured.height(), hasIcon ? kIconSize : 0);
    const int iconWidth = hasIcon ? kIconSize + kMargin : 0;
    const int width = kMargin + textWidth + iconWidth + kMargin;
    // Read right to left: the icon stands at the right, the text to its left.
    if (hasIcon) {
        icon->setPixmap(QApplication::style()->standardIcon(standardIcon(m_nType & MB_ICONMASK)).pixmap(kIconSize));
        // In that example the icon starts at 272 - 12 - 32 = 228, a margin after the text, which
        // ends at 216.
        icon->setGeometry(width - kMargin - kIconSize, kMargin, kIconSize, kIconSize);
    } else {
        icon->hide();
    }
    text->setGeometry(kMargin, kMargin, textWidth, textHeight);
    const int buttonTop = kMargin + textHeight + kMargin;
    // Continuing the example, the button stands at 96, 56 and the dialog is 56 + 26 + 12 = 94
    // high.
    ok->setGeometry((width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    dialog->setFixedSize(width, buttonTop + kButtonHeight + kMargin);
    GetDlgItem(IDOK)->SetFocus();
    return true;
}

int CWnd::MessageBox(const QString& text, const QString& caption, unsigned type)
{
    CMessageBox box(text, caption, type);
    return box.DoModal();
}
