#pragma once

#include "common/EditBehavior.h"

#include <QChar>

// The rules of a numeric field: an optional sign, at most a given number of whole digits and of
// decimals, the decimal point of the user's locale. No group separators are ever inserted; typed,
// pasted or set ones are dropped. The locale's characters are read when the behaviour is made, from
// the default locale (QLocale()), which is the system's unless the program set another.
class CNumericBehavior : public CEditBehavior {
public:
    // Option word bit: negative values are not allowed.
    static constexpr quint32 CannotBeNegative = 0x1000;

    // A negative maxWholeDigits means that negative values are not allowed; its absolute value is
    // the digit count.
    CNumericBehavior(CFilterEdit* edit, int maxWholeDigits, int maxDecimalPlaces);

    QString FilterText(const QString& text) const override;
    bool OnChar(QChar c) override;
    bool OnKeyDown(QKeyEvent* event) override;

    // Stores the count; when it changed, the current text is re-filtered at once.
    void SetMaxDecimalPlaces(int count);
    int GetMaxDecimalPlaces() const { return m_maxDecimalPlaces; }
    int GetMaxWholeDigits() const { return m_maxWholeDigits; }
    void AllowNegative(bool allow = true);
    bool IsNegativeAllowed() const { return !(m_flags & CannotBeNegative); }

    QChar GetNegativeSign() const { return m_negativeSign; }
    QChar GetDecimalPoint() const { return m_decimalPoint; }
    QChar GetGroupSeparator() const { return m_groupSeparator; }

    // How many group separators stand in the text before the position.
    int GroupSeparatorsBefore(const QString& text, int position) const;

private:
    bool onNegativeSign(const QString& text, int start, int end);
    bool onDecimalPoint(const QString& text, int start, int end);
    bool onDigit(QChar digit, const QString& text, int start, int end);
    void overwrite(QChar digit, const QString& text, int start, int end);
    void readLocale();

    int m_maxWholeDigits;
    int m_maxDecimalPlaces;
    QChar m_negativeSign = u'-';
    QChar m_decimalPoint = u'.';
    QChar m_groupSeparator = u',';
};
