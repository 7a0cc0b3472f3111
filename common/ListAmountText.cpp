/*
 * Formats an amount so that its text ends at the buffer's end; negative decimals, non-finite or
 * unscalable values and a zero without decimals go through FloatToText.
 */
#include "common/ListAmountText.h"

#include "common/TextHelpers.h"

#include <cmath>

ListAmountText::ListAmountText(double value, int decimals)
{
    quint64 scaled = 0;
    if (decimals < 0 || !std::isfinite(value) || !ScaledAndRounded(std::fabs(value), decimals, scaled)
        || (scaled == 0 && decimals == 0)) {
        m_long = FloatToText(value, decimals).toUtf8();
        return;
    }
    m_start = WriteScaledText(m_text + sizeof m_text, value < 0, scaled, decimals) - m_text;
}
