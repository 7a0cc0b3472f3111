#include "platform/afx/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The height is that of a line of the texts the dialogs show: Hebrew, which may come from a
    // fallback face taller than the font's own (an 8-unit label must hold a line with its descenders).
    const int hebrewLine
        = fm.boundingRect(QRect(), Qt::TextSingleLine, QStringLiteral("אבגדהוזחטיךכלםמןנסעףפץצקרשת")).height();
    return { (width / 26 + 1) / 2, std::max(fm.height(), hebrewLine) };
}

QRect DluToPixels(const QRect& dlu, const QSize& base)
{
    const int x = dlu.x() * base.width() / 4;
    const int y = dlu.y() * base.height() / 8;
    const int w = dlu.width() * base.width() / 4;
    const int h = dlu.height() * base.height() / 8;
    return { x, y, w, h };
}

QSize DluToPixels(const QSize& dlu, const QSize& base)
{
    return { dlu.width() * base.width() / 4, dlu.height() * base.height() / 8 };
}

QFont DialogFont(const QString& faceName, int pointSize)
{
    QFont font;
    if (faceName.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || faceName.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0)
        font.setFamilies(QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans"));
    else
        font.setFamilies(QStringList() << faceName << QStringLiteral("DejaVu Sans"));
    font.setPointSize(pointSize);
    return font;
}
