#pragma once

#include <QHash>

// The values a form wrote into its number fields itself. A field that still holds the value the form
// wrote there was not changed by the user: leaving it, or saving, recomputes nothing from it.
class WrittenValues {
public:
    void Written(int id, double value);
    // True when the field holds another value than the form wrote into it last, or the form wrote none.
    bool Changed(int id, double value) const;

private:
    QHash<int, double> m_values;
};
