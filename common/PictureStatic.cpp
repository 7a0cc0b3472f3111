/*
 * Keeps a picture in two forms: the bitmap as loaded and a pixmap scaled from it to the control's
 * contents rectangle. Fitting always starts from the bitmap, so repeated resizes do not add up
 * scaling losses, and painting only reads the pixmap. An event filter on the bound widget brings
 * its paint and resize events here, so nothing is drawn before PreSubclassWindow has run with a
 * widget.
 */
#include "common/PictureStatic.h"

#include "platform/afx/RegularFile.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QPainter>

// Paints the picture under the control's own frame and follows the control's size.
class CPictureStatic::Hook : public QObject {
public:
    Hook(CPictureStatic* owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QPainter painter(static_cast<QWidget*>(watched));
            m_owner->paint(painter);
        } else if (event->type() == QEvent::Resize) {
            m_owner->resized();
        }
        return QObject::eventFilter(watched, event); // the control then draws its frame
    }

private:
    CPictureStatic* m_owner;
};

CPictureStatic::CPictureStatic() = default;

CPictureStatic::~CPictureStatic()
{
    // The hook is a child of the widget and holds a raw pointer to this object, so it must go
    // before a widget that lives longer. If the widget went first, it took the hook with it, the
    // QPointer reads null and the delete does nothing.
    delete m_hook.data();
}

void CPictureStatic::PreSubclassWindow()
{
    delete m_hook.data();
    if (QWidget* widget = GetSafeHwnd()) {
        auto* hook = new Hook(this, widget);
        m_hook = hook;
        widget->installEventFilter(hook);
        // A bitmap loaded before the binding had no client size to fit, so its pixmap is still
        // null and is made here.
        resized();
        widget->update();
    }
}

QSize CPictureStatic::FitRect(const QSize& bitmap, const QSize& target)
{
    if (bitmap.width() <= 0 || bitmap.height() <= 0 || target.width() <= 0 || target.height() <= 0)
        return {};
    // The smaller ratio lets both sides fit: 400 by 300 into 200 by 200 gives min(0.5, 0.667) =
    // 0.5, so 200 by 150.
    const double factor = std::min(double(target.width()) / bitmap.width(), double(target.height()) / bitmap.height());
    // Adding 0.5 rounds to the nearest pixel. A very thin bitmap can still round to nothing: 1000
    // by 1 into 100 by 100 gives a height of int(0.6) = 0, which callers catch with isEmpty.
    return QSize(int(bitmap.width() * factor + 0.5), int(bitmap.height() * factor + 0.5));
}

QPixmap CPictureStatic::ScaleBitmap(const QImage& source, const QSize& target)
{
    const QSize size = FitRect(source.size(), target);
    if (size.isEmpty())
        return {};
    return QPixmap::fromImage(source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QSize CPictureStatic::clientSize() const
{
    const QWidget* widget = GetSafeHwnd();
    return widget ? widget->contentsRect().size() : QSize();
}

bool CPictureStatic::LoadBitmapFile(const QString& path)
{
    // No repaint yet: the one at the end shows the outcome, whether the load succeeds or fails.
    Clear(false);
    QImage bitmap;
    // Only a regular file is read: opening a pipe or a device would wait for a writer that never comes.
    QFile file(path);
    const bool loaded = AfxOpenRegularFile(file) && bitmap.load(&file, "BMP") && !bitmap.isNull();
    if (loaded) {
        m_bitmap = bitmap;
        m_display = ScaleBitmap(m_bitmap, clientSize());
    }
    repaint();
    return loaded;
}

void CPictureStatic::ShrinkTo(int width, int height)
{
    if (m_bitmap.isNull() || width <= 0 || height <= 0)
        return;
    if (m_bitmap.width() < width && m_bitmap.height() < height)
        return;
    const QSize size = FitRect(m_bitmap.size(), QSize(width, height));
    if (!size.isEmpty())
        m_bitmap = m_bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CPictureStatic::Clear(bool repaintNow)
{
    m_bitmap = QImage();
    m_display = QPixmap();
    if (repaintNow)
        repaint();
}

void CPictureStatic::repaint() const
{
    if (QWidget* widget = GetSafeHwnd())
        widget->repaint();
}

// The picture shown stays while it fits the new size and touches its right or bottom edge;
// otherwise it is fitted again from the loaded bitmap.
void CPictureStatic::resized()
{
    if (m_bitmap.isNull())
        return;
    const QSize client = clientSize();
    const QSize shown = m_display.size();
    const bool fits = !m_display.isNull() && shown.width() <= client.width() && shown.height() <= client.height();
    const bool smallerBothWays = shown.width() < client.width() && shown.height() < client.height();
    // A 200 by 150 picture stays in a client of 200 by 180, but at 260 by 180 it is smaller both
    // ways and is fitted again.
    if (fits && !smallerBothWays)
        return;
    m_display = ScaleBitmap(m_bitmap, client);
}

void CPictureStatic::paint(QPainter& painter) const
{
    const QWidget* widget = GetSafeHwnd();
    if (!widget)
        return;
    const QRect client = widget->contentsRect();
    const QColor face = widget->palette().color(QPalette::Button);
    const QSize shown = m_display.size();
    if (!shown.isEmpty())
        painter.drawPixmap(client.topLeft(), m_display);
    const QRect rightStrip(
        client.left() + shown.width(), client.top(), client.width() - shown.width(), client.height());
    const QRect bottomStrip(
        client.left(), client.top() + shown.height(), client.width(), client.height() - shown.height());
    painter.fillRect(rightStrip, face);
    // Without a picture the shown size is 0 by 0 and both strips are the whole client area, so one
    // fill is enough.
    if (bottomStrip != rightStrip)
        painter.fillRect(bottomStrip, face);
}
