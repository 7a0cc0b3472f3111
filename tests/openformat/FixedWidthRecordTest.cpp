#include "openformat/FixedWidthRecord.h"
#include "openformat/OpenFormatRecords.h"

#include "common/UnicodeTextFile.h"
#include "platform/afx/OneLineText.h"

#include <gtest/gtest.h>

namespace {

struct NumericCase {
    double value;
    int decimals;
    bool isSigned;
    int width;
    const char* expected;
};

TEST(FixedWidthRecordTest, NumbersAreExactZeroPaddedAndSigned)
{
    const NumericCase cases[] = {
        { 17, 0, false, 3, "017" },
        { 1.5, 2, true, 15, "+00000000000150" },
        { 0, 0, false, 9, "000000000" },
        { 0, 2, true, 15, "+00000000000000" },
        // Amounts come from the double exactly: a float would write 999999.99 as 1000000.00.
        { 999999.99, 2, true, 15, "+00000099999999" },
        { 12345678.91, 2, true, 15, "+00001234567891" },
        { -12.345, 2, true, 15, "-00000000001235" },
        { 0.005, 2, true, 15, "+00000000000001" },
        { 9.995, 2, false, 6, "001000" },
        // A negative value loses its sign in an unsigned field, keeps it when it rounds to zero.
        { -5, 0, false, 3, "005" },
        { -0.001, 2, true, 15, "-00000000000000" },
        { 0.0004, 4, true, 17, "+0000000000000004" },
        { 1000, 4, true, 17, "+0000000010000000" },
        // Digits that do not fit keep the leftmost ones.
        { 987, 0, false, 2, "98" },
    };
    for (const NumericCase& c : cases)
        EXPECT_EQ(FixedWidthRecord::FormatNumeric(c.value, c.decimals, c.isSigned, c.width), QByteArray(c.expected))
            << c.value << " decimals " << c.decimals;
}

TEST(FixedWidthRecordTest, TextIsPaddedAndCutInCodePageBytes)
{
    EXPECT_EQ(FixedWidthRecord::FormatAlpha(QStringLiteral("ABCD"), 6), QByteArray("ABCD  "));
    EXPECT_EQ(FixedWidthRecord::FormatAlpha(QString(), 4), QByteArray("0   "));
    EXPECT_EQ(FixedWidthRecord::FormatAlpha(QStringLiteral("ABCDEFG"), 3), QByteArray("ABC"));
    // Hebrew is one byte a letter in Windows-1255: the field holds exactly as many letters as its width.
    const QByteArray hebrew = FixedWidthRecord::FormatAlpha(QStringLiteral("שלום עולם"), 6);
    EXPECT_EQ(hebrew.size(), 6);
    EXPECT_EQ(hebrew, CUnicodeTextFile::Encode(QStringLiteral("שלום ע")));
    EXPECT_EQ(uchar(hebrew.at(0)), 0xF9); // shin
    // A character the code page lacks takes one byte ("#"), so the width still holds.
    EXPECT_EQ(FixedWidthRecord::FormatAlpha(QStringLiteral("a😀b"), 4), QByteArray("a#b "));

    FixedWidthRecord record;
    record.Alpha(QStringLiteral("X"), 2).Digits(QStringLiteral("51-234567-8"), 9).Digits(QString(), 4).Blank(3);
    EXPECT_EQ(record.Bytes(), QByteArray("X 5123456780000   "));
}

TEST(FixedWidthRecordTest, TextBytesAreTheConvertersBytes)
{
    // Plain text, Hebrew with points, a presentation form, accents composed or apart, characters the code
    // page lacks, the shekel sign, and control characters, which the field holds as spaces (a CR LF as one).
    const char16_t* texts[] = { u"Acme Ltd 12", u"תרגום חוזה", u"שָׁלוֹם", u"\uFB2A\uFB4B", u"e\u0301 é", u"日本 😀",
        u"₪ 100", u"a\tb\r\n", u"Ünïcode ß" };
    EXPECT_EQ(FixedWidthRecord::FormatAlpha(QStringLiteral("a\tb\r\n"), 5), QByteArray("a b  "));
    for (const char16_t* text : texts) {
        const QString value = QString::fromUtf16(text);
        const QByteArray bytes = CUnicodeTextFile::Encode(AfxOneLineText(value));
        EXPECT_EQ(FixedWidthRecord::FormatAlpha(value, int(bytes.size()) + 2), bytes + "  ") << value.toStdString();
    }
}

TEST(FixedWidthRecordTest, PaymentTextsMapToCodes)
{
    struct BankCase {
        const char16_t* bank;
        int code;
    };
    // A short text is a bank's number; a longer one names the bank by its keywords, the last in their order
    // deciding. The bank table's names come before both (BankNamesTest).
    const BankCase banks[] = {
        { u"12", 12 },
        { u" 9", 9 },
        { u"abc", 0 },
        { u"בין", 0 },
        { u"", 0 },
        { u"1234", 0 },
        { u"בנק הפועלים", 12 },
        { u"Bank Leumi", 10 },
        { u"BANK LEUMI", 10 },
        { u"בנק לאומי בינלאומי", 31 },
        { u"מזרחי טפחות", 20 },
        { u"Mizrahi", 20 },
        { u"בנק ערבי", 34 },
        { u"בנק יהב", 4 },
        { u"בנק קוסמוס", 0 },
    };
    for (const BankCase& c : banks)
        EXPECT_EQ(OpenFormatRecords::BankCode(QString::fromUtf16(c.bank)), c.code)
            << QString::fromUtf16(c.bank).toStdString();

    EXPECT_EQ(OpenFormatRecords::PayTypeCode(QStringLiteral("המחאה")), 2);
    EXPECT_EQ(OpenFormatRecords::PayTypeCode(QStringLiteral("כרטיס אשראי")), 3);
    EXPECT_EQ(OpenFormatRecords::PayTypeCode(QStringLiteral("העברה בנקאית")), 4);
    EXPECT_EQ(OpenFormatRecords::PayTypeCode(QStringLiteral("מזומן")), 1);
    EXPECT_EQ(OpenFormatRecords::PayTypeCode(QString()), 1);

    EXPECT_EQ(OpenFormatRecords::CardCode(QStringLiteral("VISA")), 2);
    EXPECT_EQ(OpenFormatRecords::CardCode(QStringLiteral("ישראכרט")), 1);
    EXPECT_EQ(OpenFormatRecords::CardCode(QStringLiteral("American Express")), 4);
    EXPECT_EQ(OpenFormatRecords::CardCode(QString()), 0);

    EXPECT_EQ(OpenFormatRecords::LeadingNumber(QStringLiteral(" 123-45")), 123);
    EXPECT_EQ(OpenFormatRecords::LeadingNumber(QStringLiteral("A123")), 0);

    // A control character stored in a text is a space before anything is read from it: it neither hides a number
    // nor joins two words into a keyword of another bank.
    EXPECT_EQ(OpenFormatRecords::LeadingNumber(QStringLiteral("\u0001123")), 123);
    EXPECT_EQ(OpenFormatRecords::LeadingNumber(QStringLiteral("\u007F\u001B45678-9")), 45678);
    EXPECT_EQ(OpenFormatRecords::BankCode(QStringLiteral("\u000152")), 52);
}

TEST(FixedWidthRecordTest, EveryRecordHasItsLength)
{
    OpenFormatHeader header;
    header.vatNumber = QStringLiteral("512345678");
    header.primaryId = QStringLiteral("202612161030004");
    header.businessName = QStringLiteral("תרגומים בע\"מ שם ארוך מאוד שחורג מחמישים התווים של השדה בקובץ");
    header.address = QStringLiteral("רחוב הרצל 1, תל אביב, 61000");
    header.from = QDate(2026, 1, 1);
    header.to = QDate(2026, 12, 31);
    header.processed = QDateTime(QDate(2026, 12, 16), QTime(10, 30));
    OpenFormatDocument document;
    document.customerName = QString(80, u'א');
    OpenFormatLine line;
    line.description = QString(40, u'ב');
    line.quantity = 123456789.1234;
    line.price = -99999999.99;
    OpenFormatPayment payment;
    payment.bank = QStringLiteral("בנק ירושלים בע\"מ");

    EXPECT_EQ(OpenFormatRecords::A100(header, 1).size(), OpenFormatRecords::kA100Length);
    EXPECT_EQ(OpenFormatRecords::C100(header, 2, document).size(), OpenFormatRecords::kC100Length);
    EXPECT_EQ(OpenFormatRecords::D110(header, 3, line).size(), OpenFormatRecords::kD110Length);
    EXPECT_EQ(OpenFormatRecords::D120(header, 4, payment).size(), OpenFormatRecords::kD120Length);
    EXPECT_EQ(OpenFormatRecords::Z900(header, 5).size(), OpenFormatRecords::kZ900Length);
    const QByteArray a000 = OpenFormatRecords::A000(header, 5);
    ASSERT_EQ(a000.size(), OpenFormatRecords::kA000Length);
    // Street, city and postal code come from the comma-separated address.
    EXPECT_EQ(a000.mid(264, 50), FixedWidthRecord::FormatAlpha(QStringLiteral("רחוב הרצל 1"), 50));
    EXPECT_EQ(a000.mid(324, 30), FixedWidthRecord::FormatAlpha(QStringLiteral("תל אביב"), 30));
    EXPECT_EQ(a000.mid(354, 8), QByteArray("61000   "));
    // Empty company and deduction numbers are nine zeros.
    EXPECT_EQ(a000.mid(186, 18), QByteArray(18, '0'));
}

// The business address is street, city and postal code separated by commas, any of the last two left out. A postal
// code is five or seven digits, and a city is never written in its place; a control character stored in the
// address hides neither a comma nor a digit.
TEST(FixedWidthRecordTest, AddressSplitsIntoStreetCityAndPostalCode)
{
    struct Case {
        const char16_t* address;
        const char16_t* street;
        const char16_t* city;
        QByteArray postalCode;
    };
    const Case cases[] = {
        { u"רחוב הרצל 1", u"רחוב הרצל 1", u"", "        " },
        { u"רחוב הרצל 1, חיפה", u"רחוב הרצל 1", u"חיפה", "        " },
        { u"הרצל 5, נתניה", u"הרצל 5", u"נתניה", "        " }, // five letters: a city
        { u"הרצל 5, נתניה, 42504", u"הרצל 5", u"נתניה", "42504   " },
        { u"הרצל 5, נתניה, 4250405", u"הרצל 5", u"נתניה", "4250405 " },
        { u"הרצל 5, נתניה, 425040", u"הרצל 5", u"נתניה", "        " }, // six digits: no postal code
        { u"הרצל 5, נתניה,", u"הרצל 5", u"נתניה", "        " },
        { u"הרצל 5, דירה 3, נתניה", u"הרצל 5, דירה 3", u"נתניה", "        " },
        { u"הרצל 5, נתניה, \u000142504", u"הרצל 5", u"נתניה", "42504   " },
        { u"הרצל 5\u001B, נתניה\r\n, 4250405\n", u"הרצל 5", u"נתניה", "4250405 " },
    };
    OpenFormatHeader header;
    for (const Case& c : cases) {
        header.address = QString::fromUtf16(c.address);
        const QByteArray a000 = OpenFormatRecords::A000(header, 2);
        ASSERT_EQ(a000.size(), OpenFormatRecords::kA000Length) << header.address.toStdString();
        EXPECT_EQ(a000.mid(264, 50), FixedWidthRecord::FormatAlpha(QString::fromUtf16(c.street), 50))
            << header.address.toStdString();
        const QString city = QString::fromUtf16(c.city);
        EXPECT_EQ(a000.mid(324, 30), city.isEmpty() ? QByteArray(30, ' ') : FixedWidthRecord::FormatAlpha(city, 30))
            << header.address.toStdString();
        EXPECT_EQ(a000.mid(354, 8), c.postalCode) << header.address.toStdString();
    }
}

} // namespace
