#pragma once

#include <QByteArray>
#include <QString>

// One record of a fixed-width file in Windows-1255: fields appended one after the other, each
// exactly its width in bytes.
//   A w    text, padded on the right with spaces, cut to w bytes (an empty text is "0"); a line break or another
//          control character in it is a space (AfxOneLineText), so that every record is one line
//   N w.d  unsigned number with d implied decimals, zero-padded on the left
//   S w.d  a sign (+ or -) and w-1 digits with d implied decimals
// Amounts are taken exactly from their double value, rounded half away from zero to d decimals.
class FixedWidthRecord {
public:
    FixedWidthRecord();

    FixedWidthRecord& Alpha(const QString& text, int width);
    FixedWidthRecord& Blank(int width);
    FixedWidthRecord& Number(double value, int width, int decimals = 0);
    FixedWidthRecord& Signed(double value, int width, int decimals);
    // Digits of a text (a number kept as text, such as a VAT number) as N w; no digits give zeros.
    FixedWidthRecord& Digits(const QString& text, int width);

    const QByteArray& Bytes() const { return m_bytes; }
    int Length() const { return int(m_bytes.size()); }

    static QByteArray FormatAlpha(const QString& text, int width);
    static QByteArray FormatNumeric(double value, int decimals, bool isSigned, int width);
    // The decimal digits of |value| rounded to the given decimals, without point and leading zeros.
    static QByteArray ScaledDigits(double value, int decimals);

private:
    QByteArray m_bytes;
};
