#pragma once

#include "common/FilterEdit.h"
#include "common/NumericBehavior.h"

// A validating edit for amounts, rates and percentages: it never holds anything but a well-formed
// number (see CNumericBehavior). A dialog binds it with DDX_Control and then sets the decimals and
// the sign; it reads and writes the value through data exchange of the text.
class CNumericEdit : public CFilterEdit {
public:
    // A negative maxWholeDigits means that negative values are not allowed; its absolute value is
    // the digit count.
    explicit CNumericEdit(int maxWholeDigits = 9, int maxDecimals = 4);

    QString FilterText() const override;

    void SetMaxDecimalPlaces(int count) { m_behavior.SetMaxDecimalPlaces(count); }
    void AllowNegative(bool allow = true) { m_behavior.AllowNegative(allow); }
    CNumericBehavior& GetBehavior() { return m_behavior; }
    const CNumericBehavior& GetBehavior() const { return m_behavior; }

protected:
    bool OnKeyDown(QKeyEvent* event) override;
    bool OnChar(QChar c) override;
    int RefilteredPosition(const QString& before, const QString& after, int position) const override;

private:
    CNumericBehavior m_behavior;
};
