/*
 * Turns "2024-03-05 00:00:00" into "05/03/2024" by moving bytes, after testing only the length,
 * both dashes and the year.
 */
#include "common/ListDateText.h"

#include <algorithm>

ListDateText::ListDateText(QUtf8StringView stored)
{
    const char* in = stored.data();
    if (stored.size() < 10 || in[4] != '-' || in[7] != '-' || QUtf8StringView(in, 4) == "1970")
        return;
    m_text[0] = in[8], m_text[1] = in[9], m_text[2] = '/', m_text[3] = in[5], m_text[4] = in[6], m_text[5] = '/';
    std::copy(in, in + 4, m_text + 6);
    m_size = 10;
}
