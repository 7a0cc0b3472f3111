#include "common/ListNumberText.h"

ListNumberText::ListNumberText(qint64 value)
{
    // Digits from the right; the magnitude as unsigned, so that the smallest number has one too.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        m_text[--m_start] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        m_text[--m_start] = '-';
}
