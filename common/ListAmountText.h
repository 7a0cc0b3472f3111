#pragma once

#include <QByteArray>
#include <QUtf8StringView>

// An amount as FloatToText writes it ("1234.50", "-0.05"), kept in place for a list fill of thousands of rows:
// no allocation for the amounts and rates a list shows; a value outside their range takes the general way.
class ListAmountText {
public:
    ListAmountText(double value, int decimals);

    QUtf8StringView View() const
    {
        return m_long.isNull() ? QUtf8StringView(m_text + m_start, qsizetype(sizeof m_text) - m_start)
                               : QUtf8StringView(m_long);
    }

private:
    char m_text[24] = {}; // below 10^15 with up to 3 decimals, a point and a sign
    qsizetype m_start = sizeof m_text;
    QByteArray m_long; // the text of a value outside that range
};
