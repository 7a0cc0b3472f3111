/*
 * Remembers one number per field id and compares later values with it exactly.
 */
#include "common/WrittenValues.h"

void WrittenValues::Written(int id, double value)
{
    m_values.insert(id, value);
}

bool WrittenValues::Changed(int id, double value) const
{
    const auto it = m_values.constFind(id);
    return it == m_values.constEnd() || *it != value;
}
