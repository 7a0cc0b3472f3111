#include "platform/afx/OneLineText.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The text on one line, and where a position of the text stands in it.
QString oneLine(const QString& text, int* position)
{
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); });
    if (first == text.cend())
        return text;
    QString line;
    line.reserve(text.size());
    line.append(QStringView(text.cbegin(), first));
    const int at = position ? *position : 0;
    for (qsizetype i = first - text.cbegin(); i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isControl(c.unicode())) {
            line.append(c);
            continue;
        }
        line.append(u' ');
        // A CR LF is one line break: one space.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            if (position && i + 1 < at)
                --*position;
            ++i;
        }
    }
    return line;
}

// Drops the half of a pair of UTF-16 units that a cut at the edit's length left, moving the position with it.
void dropHalfCharacters(QString& input, int& pos)
{
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        const QChar c = input[i];
        const bool paired = c.isHighSurrogate() ? i + 1 < input.size() && input[i + 1].isLowSurrogate()
            : c.isLowSurrogate()                ? i > 0 && input[i - 1].isHighSurrogate()
                                                : true;
        if (paired)
            continue;
        input.remove(i, 1);
        if (pos > i)
            --pos;
    }
}

class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        input = oneLine(input, &pos);
        dropHalfCharacters(input, pos);
        return Acceptable;
    }
};

} // namespace

QString AfxOneLineText(const QString& text)
{
    return oneLine(text, nullptr);
}

void AfxKeepOnOneLine(QLineEdit* edit)
{
    edit->setValidator(new OneLineValidator(edit));
}
