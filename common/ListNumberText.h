#pragma once

#include <QUtf8StringView>
#include <QtGlobal>

// A whole number's decimal text, made in place: a list fill writes a code or a count on every one of
// tens of thousands of rows, and none of them needs an allocation.
class ListNumberText {
public:
    explicit ListNumberText(qint64 value);

    QUtf8StringView View() const { return QUtf8StringView(m_text + m_start, qsizetype(sizeof m_text) - m_start); }

private:
    char m_text[20] = {}; // the longest: "-9223372036854775808"
    qsizetype m_start = sizeof m_text;
};
