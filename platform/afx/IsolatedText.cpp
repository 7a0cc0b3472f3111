#include "platform/afx/IsolatedText.h"

namespace {
QString wrapped(char16_t opening, const QString& text)
{
    if (text.isEmpty())
        return text;
    QString result;
    result.reserve(text.size() + 2);
    result += QChar(opening);
    result += text;
    result += QChar(IsolatedText::kPdi);
    return result;
}

// One part of a path, isolated left to right. A number in it starts with a left-to-right mark, so that
// it reads after the Hebrew word before it rather than joining that word's right-to-left run
// ("עבודה 59530.docx": the word, then the number, then the extension).
void appendPart(QString& result, QStringView part)
{
    if (part.isEmpty())
        return;
    result += QChar(IsolatedText::kLri);
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i].isDigit() && (i == 0 || !part[i - 1].isDigit()))
            result += QChar(IsolatedText::kLrm);
        result += part[i];
    }
    result += QChar(IsolatedText::kPdi);
}
}

QString IsolatedText::InOwnDirection(const QString& text)
{
    return wrapped(kFsi, text);
}

QString IsolatedText::LeftToRight(const QString& text)
{
    return wrapped(kLri, text);
}

QString IsolatedText::Path(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString result;
    result.reserve(path.size() + 8);
    result += QChar(kLri);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/' && path[i] != u'\\')
            continue;
        appendPart(result, QStringView(path).mid(start, i - start));
        if (i < path.size())
            result += path[i];
        start = i + 1;
    }
    result += QChar(kPdi);
    return result;
}

QString IsolatedText::RightToLeft(const QString& text)
{
    return wrapped(kRli, text);
}

QString IsolatedText::Stripped(const QString& text)
{
    QString result = text;
    result.removeIf([](QChar c) { return c == QChar(kLrm) || (c >= QChar(kLri) && c <= QChar(kPdi)); });
    return result;
}
