/*
 * Fits a path into a label by trying layouts in turn: lead and whole path together, then the lead
 * above a shortened path, then both on one line with the path cut to the width left. The first two
 * are measured against the label's contents and set only if they fit; the last is the fallback.
 */
#include "common/PathLabel.h"

#include "platform/afx/IsolatedText.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>

void CPathLabel::Show(QWidget* widget, const QString& lead, const QString& path)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label)
        return;
    const QString native = QDir::toNativeSeparators(path);
    // A path's folders read left to right whatever their names; a name alone reads in its own direction.
    const bool inFolder = native.contains(u'/') || native.contains(u'\\');
    const auto isolated = [inFolder](const QString& text) {
        return inFolder ? IsolatedText::Path(text) : IsolatedText::InOwnDirection(text);
    };
    label->setToolTip(native);
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    const auto fits = [&](const QString& text) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The tall rectangle lets wrapped text grow freely, so the height shows the lines it
        // needs.
        const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };

    const QString whole = lead + isolated(native);
    if (fits(whole)) {
        label->setText(whole);
        return;
    }
    const QString trimmedLead = lead.trimmed();
    if (!trimmedLead.isEmpty()) {
        const QString twoLines = trimmedLead + u'\n' + isolated(fm.elidedText(native, Qt::ElideMiddle, room.width()));
        if (fits(twoLines)) {
            label->setText(twoLines);
            return;
        }
    }
    // With 200 pixels of room and a lead of 60, the path gets 140; a lead wider than the room
    // gives 0, not a negative width.
    const int left = std::max(0, room.width() - fm.horizontalAdvance(lead));
    label->setText(lead + isolated(fm.elidedText(native, Qt::ElideMiddle, left)));
}
