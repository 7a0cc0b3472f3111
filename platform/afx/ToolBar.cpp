/*
 * Builds a frame's toolbar from registered templates and joins its buttons to commands and
 * pictures. CreateEx has to come first, then LoadToolBar makes the buttons, and SetImages
 * afterwards gives them icons, since loading sets none. Templates and picture lists sit in
 * process-wide tables; each Button ties a command, an action and a picture index together. A click
 * sends the command stored on the action to the frame.
 */
#include "platform/afx/ToolBar.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/Resources.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>

namespace {
QHash<int, ToolBarTemplate>& toolbars()
{
    static QHash<int, ToolBarTemplate> table;
    return table;
}

QHash<int, QStringList>& bitmaps()
{
    static QHash<int, QStringList> table;
    return table;
}

// The greyed look the style gives a disabled picture.
QPixmap greyed(const QPixmap& picture)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
}

QList<QPixmap> cutStrip(const QPixmap& strip, int width)
{
    QList<QPixmap> pictures;
    // A width of 0 would keep the loop below from ending.
    if (strip.isNull() || width <= 0)
        return pictures;
    // Only whole pictures are cut: a strip 50 wide at width 16 gives pictures at 0, 16 and 32, and
    // the last 2 columns are dropped.
    for (int x = 0; x + width <= strip.width(); x += width)
        pictures.append(strip.copy(x, 0, width, strip.height()));
    return pictures;
}
}

void RegisterToolBar(const ToolBarTemplate& toolbar)
{
    toolbars().insert(toolbar.id, toolbar);
}

const ToolBarTemplate* FindToolBar(int id)
{
    auto it = toolbars().constFind(id);
    // Points into the table, so do not keep it across another RegisterToolBar.
    return it == toolbars().constEnd() ? nullptr : &it.value();
}

void RegisterToolBarBitmap(int id, const QStringList& pictureFiles)
{
    bitmaps().insert(id, pictureFiles);
}

QPixmap LoadToolBarBitmap(int id)
{
    const QStringList files = bitmaps().value(id);
    QList<QImage> pictures;
    int width = 0, height = 0;
    for (const QString& file : files) {
        const QImage picture(file);
        // One unreadable file gives up the whole strip, because leaving it out would shift every
        // later picture to the wrong button. SetImages refuses the null pixmap returned here.
        if (picture.isNull()) {
            AfxReportMissingResource(QStringLiteral("picture %1 of toolbar bitmap %2").arg(file).arg(id));
            return {};
        }
        pictures.append(picture);
        width += picture.width();
        height = std::max(height, picture.height());
    }
    if (pictures.isEmpty())
        return {};
    // As wide as all pictures together and as high as the tallest: 16x15 and 20x18 give 36x18,
    // with the second drawn at 16. SetImages cuts at one fixed width, so pictures meant for it
    // need that same width.
    QImage strip(width, height, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int x = 0;
    for (const QImage& picture : std::as_const(pictures)) {
        painter.drawImage(x, 0, picture);
        x += picture.width();
    }
    // Painting has to be finished before the image is converted.
    painter.end();
    return QPixmap::fromImage(strip);
}

bool CToolBar::CreateEx(CFrameWnd* parent)
{
    if (!parent || !parent->GetSafeWindow())
        return false;
    m_frame = parent;
    m_bar = new QToolBar(parent->GetSafeWindow());
    m_bar->setObjectName(QStringLiteral("toolbar"));
    m_bar->setMovable(true);
    m_bar->setFloatable(true);
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    parent->GetSafeWindow()->addToolBar(Qt::TopToolBarArea, m_bar);
    parent->AddToolBar(this);
    return true;
}

bool CToolBar::LoadToolBar(int id)
{
    const ToolBarTemplate* tpl = FindToolBar(id);
    // Checked before anything is cleared, so an unknown id leaves the present buttons alone.
    if (!tpl || !m_bar)
        return false;
    m_bar->clear();
    m_buttons.clear();
    m_bar->setIconSize(tpl->buttonSize);
    int image = 0;
    for (int command : tpl->commands) {
        Button button;
        button.id = command;
        if (command == 0) {
            button.action = m_bar->addSeparator();
        } else {
            // Separators use up no picture: commands 101, 0, 102 get pictures 0 and 1 for the two
            // buttons.
            button.image = image++;
            button.action = m_bar->addAction(QString());
            // The command is read from the action at the click, not captured, so SetButtonInfo can
            // change it without a new connection.
            QObject::connect(button.action, &QAction::triggered, m_bar,
                [this, action = button.action] { m_frame->OnCommand(action->property("afxCommand").toInt()); });
            applyCommand(button);
        }
        m_buttons.append(button);
    }
    return true;
}

void CToolBar::applyCommand(Button& button)
{
    button.action->setProperty("afxCommand", button.id);
    const QString entry = LoadString(button.id);
    // An entry "Save the file\nSave" gives the prompt "Save the file" and the tip "Save". Without
    // a line break the whole entry is the prompt, the tool tip is set empty and the prompt serves
    // as the action's text.
    const qsizetype newline = entry.indexOf(u'\n');
    const QString prompt = newline < 0 ? entry : entry.left(newline);
    const QString tip = newline < 0 ? QString() : entry.mid(newline + 1);
    button.action->setStatusTip(prompt);
    button.action->setToolTip(tip);
    button.action->setText(tip.isEmpty() ? prompt : tip);
}

void CToolBar::applyIcon(Button& button)
{
    // The normal picture decides: with none at this index the action keeps the icon it had, even
    // if hot or disabled pictures exist.
    if (!button.action || button.image < 0 || button.image >= m_normal.size())
        return;
    QIcon icon;
    icon.addPixmap(m_normal[button.image], QIcon::Normal);
    if (button.image < m_hot.size())
        icon.addPixmap(m_hot[button.image], QIcon::Active);
    // A disabled command looks disabled, as in the menu, whatever picture set the toolbar was given
    // for it (one set for all three states would otherwise show it in colour).
    if (button.image < m_disabled.size())
        icon.addPixmap(greyed(m_disabled[button.image]), QIcon::Disabled);
    button.action->setIcon(icon);
}

int CToolBar::GetCount() const
{
    return int(m_buttons.size());
}

int CToolBar::GetItemID(int position) const
{
    // A position outside the bar reads as 0, the same as a separator.
    return position >= 0 && position < m_buttons.size() ? m_buttons[position].id : 0;
}

int CToolBar::CommandToIndex(int id) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == id && id != 0)
            return i;
    return -1;
}

void CToolBar::GetButtonInfo(int position, int& id, unsigned& style, int& image) const
{
    id = GetItemID(position);
    // Follows from the id alone, so a position outside the bar is also reported as a separator,
    // with image -1.
    style = id == 0 ? TBBS_SEPARATOR : TBBS_BUTTON;
    image = position >= 0 && position < m_buttons.size() ? m_buttons[position].image : -1;
}

void CToolBar::SetButtonInfo(int position, int id, unsigned style, int image)
{
    // Separators can be neither changed nor made here, since their place on the bar is fixed by
    // LoadToolBar.
    if (position < 0 || position >= m_buttons.size() || style == TBBS_SEPARATOR || !m_buttons[position].action
        || m_buttons[position].id == 0)
        return;
    Button& button = m_buttons[position];
    button.id = id;
    button.image = image;
    applyCommand(button);
    applyIcon(button);
}

QAction* CToolBar::ButtonAction(int position) const
{
    return position >= 0 && position < m_buttons.size() ? m_buttons[position].action : nullptr;
}

bool CToolBar::SetImages(int toolbarMessage, const QPixmap& strip, int buttonWidth)
{
    QList<QPixmap> pictures = cutStrip(strip, buttonWidth);
    // An empty cut leaves the earlier set in use.
    if (pictures.isEmpty())
        return false;
    // Any message other than these two sets the normal pictures.
    if (toolbarMessage == TB_SETHOTIMAGELIST)
        m_hot = pictures;
    else if (toolbarMessage == TB_SETDISABLEDIMAGELIST)
        m_disabled = pictures;
    else
        m_normal = pictures;
    // The icons are rebuilt from all three sets, so hot or disabled pictures given before the
    // normal ones appear once those arrive.
    for (Button& button : m_buttons)
        applyIcon(button);
    return true;
}

QSize CToolBar::CalcFixedLayout() const
{
    return m_bar ? m_bar->sizeHint() : QSize();
}

bool CToolBar::IsVisible() const
{
    // Looks at the bar's own hidden state, so a bar in a hidden frame can still count as visible.
    return m_bar && !m_bar->isHidden();
}
