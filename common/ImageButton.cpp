/*
 * Paints a push button in place of its widget: a filter object swallows the widget's paint events
 * and hands them to DrawItem, and passes resizes to RecalcLayout. SetBitmap prepares two forms of
 * the picture, a masked one for the enabled state and an ink shape that is tinted while disabled.
 * RecalcLayout turns the flags, the bitmap size and the widget size into stored rectangles, which
 * the drawing code then reads. SetFlags lays out nothing itself, so it belongs before SetBitmap.
 */
#include "common/ImageButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

// Draws the bound button and keeps its layout in step with its size.
class CImageButton::Hook : public QObject {
public:
    Hook(CImageButton* owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    {
    }

    const CImageButton* Owner() const { return m_owner; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QPainter painter(static_cast<QWidget*>(watched));
            m_owner->DrawItem(painter);
            // Returning true ends the event here; otherwise the widget would paint its own look
            // over this one.
            return true;
        }
        if (event->type() == QEvent::Resize)
            m_owner->RecalcLayout();
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned. The owner's destructor deletes the hook, so this pointer does not outlive its
    // target.
    CImageButton* m_owner;
};

namespace {
constexpr int kEdge = 6;
// Two less than kEdge, so the focus rectangle stands two pixels outside the text.
constexpr int kFocusEdge = 4;
constexpr int kMinCentred = 4;
constexpr int kNarrowEdge = 2;
constexpr qreal kSmallestCaption = 6;

// Red sits in the lowest byte, the reverse of QRgb: 0x0000FF gives (255, 0, 0), pure red.
QColor fromColorRef(quint32 color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QImage loadBitmapResource(int id)
{
    // The static initialiser runs once, on the first load. Prepending keeps folders that were
    // registered earlier, but the built-in pictures are searched before them.
    static const bool searchPathSet = [] {
        QStringList paths = QDir::searchPaths(QStringLiteral("bitmap"));
        paths.prepend(QStringLiteral(":/pictures"));
        QDir::setSearchPaths(QStringLiteral("bitmap"), paths);
        return true;
    }();
    Q_UNUSED(searchPathSet);
    return QImage(QStringLiteral("bitmap:%1.png").arg(id));
}

// The picture with the mask colour transparent.
QImage maskedPicture(const QImage& bitmap, const QColor& mask)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison on both sides, so a pixel matches by its colour alone.
    const QRgb key = mask.rgb() & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
    }
    return image;
}

// The shape a disabled picture is drawn with: the bitmap with its mask colour turned white, in one
// colour, every pixel that is not white being ink.
QImage disabledShape(const QImage& bitmap, const QColor& mask)
{
    QImage shape(bitmap.size(), QImage::Format_ARGB32);
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb key = mask.rgb() & RGB_MASK;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb rgb = in[x] & RGB_MASK;
            // Ink is opaque and the rest fully transparent; only this alpha matters, as tinted
            // replaces the colour.
            out[x] = rgb == key || rgb == RGB_MASK ? 0 : 0xFF000000;
        }
    }
    return shape;
}

QPixmap tinted(const QImage& shape, const QColor& color)
{
    QImage image = shape;
    QPainter painter(&image);
    // SourceIn keeps the alpha already in the image, so the fill colours the ink and leaves
    // transparent pixels alone. The caller's shape is untouched because painting detaches the
    // copy.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return QPixmap::fromImage(image);
}

// Right and bottom are exclusive, unlike QRect's own two-point form: edges 6 and 72 give a width
// of 66. Edges that cross give an empty rectangle, which drawCaption skips.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

void drawFrame(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.save();
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines just past the rectangle, so it is shrunk by
    // one to stay inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void drawFocusRect(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}
}

CImageButton::CImageButton() = default;

CImageButton::~CImageButton()
{
    // The hook is a child of the widget, so it may already be gone; the QPointer is then null and
    // the delete does nothing. If the widget lives on, this stops its events from reaching a dead
    // owner.
    delete m_hook.data();
}

const CImageButton* CImageButton::FromButton(const QWidget* button)
{
    // The hook is found among the widget's children. A null button gives an empty list and so a
    // null result.
    for (const QObject* child : button ? button->children() : QObjectList())
        if (const auto* hook = dynamic_cast<const Hook*>(child))
            return hook->Owner();
    return nullptr;
}

void CImageButton::PreSubclassWindow()
{
    // Binding again drops the earlier hook first, so one object never filters two widgets or draws
    // twice.
    delete m_hook.data();
    if (QWidget* widget = GetSafeHwnd()) {
        auto* hook = new Hook(this, widget);
        m_hook = hook;
        widget->installEventFilter(hook);
        // The widget may already have its final size, in which case no resize event would come to
        // start the layout.
        RecalcLayout();
        widget->update();
    }
}

void CImageButton::free()
{
    m_picture = QPixmap();
    m_disabledShape = QImage();
    m_bitmapSize = QSize();
    m_loaded = false;
}

bool CImageButton::SetBitmap(int bitmapId, quint32 mask)
{
    // The old picture goes before the new one is looked up, so after a failed load the button has
    // no picture.
    if (m_loaded)
        free();
    const QImage bitmap = loadBitmapResource(bitmapId);
    if (bitmap.isNull())
        return false;
    m_crMask = fromColorRef(mask);
    m_bitmapSize = bitmap.size();
    // The picture is one square cell of the bitmap's width.
    const int cell = bitmap.width();
    m_picture = QPixmap::fromImage(maskedPicture(bitmap, m_crMask).copy(0, 0, cell, cell));
    m_disabledShape = disabledShape(bitmap, m_crMask);
    m_loaded = true;
    // Needs m_bitmapSize and the flags, both of which must be set by now.
    RecalcLayout();
    if (QWidget* widget = GetSafeHwnd())
        widget->update();
    return true;
}

int CImageButton::SetFlags(unsigned flags)
{
    m_nFlags = flags;
    return 1;
}

void CImageButton::SetTextColor(quint32 color)
{
    m_crText = fromColorRef(color);
    if (QWidget* widget = GetSafeHwnd())
        widget->update();
}

// Example with flags 7, a 100 by 40 button and a 16 by 16 bitmap: left is 100 - 16 - 6 = 78 and
// top is (40 - 16) / 2 = 12. The text then spans 6 to 72 across and 6 to 34 down, the focus
// rectangle 4 to 74 and 4 to 36.
void CImageButton::RecalcLayout()
{
    const QWidget* widget = GetSafeHwnd();
    if (!widget)
        return;
    const int right = widget->width();
    const int bottom = widget->height();
    const int w = m_bitmapSize.width();
    const int h = m_bitmapSize.height();

    int left = kEdge;
    int top = kEdge;
    if (m_nFlags & PictureRight)
        left = right - w - kEdge;
    if (m_nFlags & PictureVCenter) {
        // A picture as tall as the button or taller keeps the top at kEdge. A small gap is held at
        // the minimum: 6 spare pixels would give 3, which becomes 4.
        if (const int d = bottom - h; d > 0)
            top = std::max(d / 2, kMinCentred);
    } else if (m_nFlags & PictureBottom) {
        top = std::max(bottom - h - kEdge, kEdge);
    }
    // Comes after the PictureRight step and overrides its left edge when both flags are set.
    if (m_nFlags & PictureHCenter) {
        if (const int d = right - w; d > 0)
            left = std::max(d / 2, kMinCentred);
    }
    m_rcPicture = QRect(left, top, w, h);

    // Cleared first, so that turning the caption off leaves no old rectangles behind.
    m_rcText = m_rcFocus = QRect();
    if (!(m_nFlags & ShowCaption))
        return;
    int textTop = kEdge, textBottom = bottom - kEdge, focusTop = kFocusEdge, focusBottom = bottom - kFocusEdge;
    // Without vertical centring the picture takes a band of its own and the caption gets the
    // height that remains: above a bottom picture, otherwise below it.
    if (!(m_nFlags & PictureVCenter)) {
        if (m_nFlags & PictureBottom) {
            textBottom = top - kEdge;
            focusBottom = top - kFocusEdge;
        } else {
            textTop = top + h + kEdge;
            focusTop = top + h + kFocusEdge;
        }
    }
    int textLeft = kEdge, textRight = right - kEdge, focusLeft = kFocusEdge, focusRight = right - kFocusEdge;
    if ((m_nFlags & PictureVCenter) && (m_nFlags & PictureRight)) {
        textRight = left - kEdge;
        focusRight = left - kFocusEdge;
    } else if (m_nFlags & PictureVCenter) {
        textLeft = left + w + kEdge;
        focusLeft = left + w + kFocusEdge;
    }
    m_rcText = fromEdges(textLeft, textTop, textRight, textBottom);
    m_rcFocus = fromEdges(focusLeft, focusTop, focusRight, focusBottom);
}

void CImageButton::DrawItem(QPainter& painter)
{
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    if (!button)
        return;
    const QPalette& palette = button->palette();
    const bool pressed = button->isDown();
    const bool focused = button->hasFocus();
    const bool enabled = button->isEnabled();
    painter.setFont(button->font());

    const QRect whole = button->rect();
    // With the focus, the face gives up one pixel on each side for the black frame drawn around
    // the whole button.
    const QRect face = focused ? whole.adjusted(1, 1, -1, -1) : whole;
    painter.fillRect(face, palette.color(QPalette::Button));
    if (!pressed)
        qDrawWinButton(&painter, face, palette, false, nullptr);
    if (enabled && focused)
        drawFrame(painter, whole, Qt::black);
    if (enabled && pressed)
        drawFrame(painter, face, Qt::black);
    if (focused)
        drawFocusRect(painter, (m_nFlags & FocusCaptionOnly) ? m_rcFocus : face.adjusted(3, 3, -3, -3));

    // While pressed, picture and caption move together one pixel right and down.
    const QPoint offset = pressed ? QPoint(1, 1) : QPoint(0, 0);
    drawPicture(painter, offset);
    drawCaption(painter, offset);
}

void CImageButton::drawPicture(QPainter& painter, const QPoint& offset) const
{
    if (!m_loaded)
        return;
    const QWidget* widget = GetSafeHwnd();
    const QPoint at = m_rcPicture.topLeft() + offset;
    if (widget->isEnabled()) {
        painter.drawPixmap(at, m_picture);
        return;
    }
    // Embossed: the shape in the highlight colour one pixel right and down, then in the shadow colour.
    painter.drawPixmap(at + QPoint(1, 1), tinted(m_disabledShape, widget->palette().color(QPalette::Light)));
    // Drawn second so that it covers the highlight, which stays visible only along the lower right
    // edges of the ink.
    painter.drawPixmap(at, tinted(m_disabledShape, widget->palette().color(QPalette::Dark)));
}

// Where a caption too wide for its rectangle goes, and in what size: first the whole width beside
// the picture, then a smaller size, so that the caption is never cut.
QRect CImageButton::GetCaptionRect(const QString& text, QFont& font) const
{
    const QWidget* widget = GetSafeHwnd();
    // The mnemonic marker is not drawn as a character, so measuring it would make the caption seem
    // too wide.
    const QString shown = AfxStripMnemonic(text);
    QRect rect = m_rcText;
    if (QFontMetrics(font).horizontalAdvance(shown) <= rect.width())
        return rect;
    // With flags 7 on a 100-pixel button and the picture at 78, the text width grows from 66 to 75
    // pixels before any shrinking.
    const bool besidePicture = m_loaded && (m_nFlags & PictureVCenter);
    if (besidePicture && (m_nFlags & PictureRight))
        rect.setCoords(kNarrowEdge, rect.top(), m_rcPicture.left() - kNarrowEdge, rect.bottom());
    else if (besidePicture)
        rect.setCoords(m_rcPicture.right() + kNarrowEdge, rect.top(), widget->width() - kNarrowEdge, rect.bottom());
    else
        rect.setCoords(kNarrowEdge, rect.top(), widget->width() - kNarrowEdge, rect.bottom());
    // Shrinks by half a point until the caption fits or the size is down to 6: a 9-point font
    // takes at most six steps. The metrics are rebuilt each time because they describe the font as
    // it was when they were made.
    while (QFontMetrics(font).horizontalAdvance(shown) > rect.width() && font.pointSizeF() > kSmallestCaption)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return rect;
}

void CImageButton::drawCaption(QPainter& painter, const QPoint& offset) const
{
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    if (!(m_nFlags & ShowCaption) || m_rcText.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QString text = button->text();
    // A copy, since GetCaptionRect may shrink it; the button's own font must keep its size for the
    // next paint.
    QFont font = button->font();
    const QRect rect = GetCaptionRect(text, font).translated(offset);
    painter.save();
    painter.setFont(font);
    if (button->isEnabled()) {
        painter.setPen(m_crText.isValid() ? m_crText : button->palette().color(QPalette::WindowText));
        painter.drawText(rect, flags, text);
    } else {
        painter.setPen(button->palette().color(QPalette::Base));
        // The light copy goes down first, one pixel right and down, and the disabled text over it
        // gives the engraved look.
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(button->palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect, flags, text);
    }
    painter.restore();
}
