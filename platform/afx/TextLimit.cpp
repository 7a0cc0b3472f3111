#include "platform/afx/TextLimit.h"

#include "platform/afx/OneLineText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace {
constexpr int kLargestLimit = 32767;
const char kLimitProperty[] = "afxTextLimit";
// Where the last change of the text put what it inserted.
const char kChangeFromProperty[] = "afxChangeFrom";
const char kChangeEndProperty[] = "afxChangeEnd";

int effectiveLimit(int maxChars)
{
    return maxChars > 0 ? maxChars : kLargestLimit;
}

qsizetype windowsLength(const QString& text)
{
    return text.size() + text.count(u'\n');
}

// Cuts what the last change inserted from its end until the text fits; when the inserted part is
// too short for that, the end of the text goes.
void enforceLimit(QPlainTextEdit* edit)
{
    const int limit = edit->property(kLimitProperty).toInt();
    const QString text = edit->toPlainText();
    qsizetype excess = windowsLength(text) - limit;
    if (excess <= 0)
        return;
    const qsizetype from = std::clamp<qsizetype>(edit->property(kChangeFromProperty).toLongLong(), 0, text.size());
    qsizetype end = std::clamp<qsizetype>(edit->property(kChangeEndProperty).toLongLong(), from, text.size());
    if (windowsLength(text.mid(from, end - from)) < excess)
        end = text.size();
    qsizetype start = end;
    while (start > 0 && excess > 0) {
        --start;
        excess -= text[start] == u'\n' ? 2 : 1;
        if (text[start].isLowSurrogate() && start > 0 && text[start - 1].isHighSurrogate()) {
            --start;
            --excess;
        }
    }
    QTextCursor cursor(edit->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
}

void AfxLimitText(QWidget* widget, int maxChars)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // A cut at the length never leaves half a character: the one-line rule drops it.
        if (!line->validator())
            AfxKeepOnOneLine(line);
        line->setMaxLength(effectiveLimit(maxChars));
        return;
    }
    auto* plain = qobject_cast<QPlainTextEdit*>(widget);
    if (!plain)
        return;
    const bool connected = plain->property(kLimitProperty).isValid();
    plain->setProperty(kLimitProperty, effectiveLimit(maxChars));
    if (!connected) {
        QObject::connect(plain->document(), &QTextDocument::contentsChange, plain, [plain](int from, int, int added) {
            plain->setProperty(kChangeFromProperty, from);
            plain->setProperty(kChangeEndProperty, from + added);
        });
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] { enforceLimit(plain); });
    }
    // A lower limit than the text has: its end goes.
    plain->setProperty(kChangeFromProperty, 0);
    plain->setProperty(kChangeEndProperty, std::numeric_limits<int>::max());
    enforceLimit(plain);
}
