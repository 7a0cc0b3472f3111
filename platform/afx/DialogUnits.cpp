#include "platform/afx/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return { (width / 26 + 1) / 2, fm.height() };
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
