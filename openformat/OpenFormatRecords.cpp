/*
 * Turns the header, document, line and payment structs into rows of bytes by appending fields to a
 * FixedWidthRecord in a fixed order. The data-file records begin through recordStart; the summary
 * rows from A000 and Count build their own start. Free texts from the database are reduced to
 * codes, numbers and address parts on the way. C100Net and D110Total read amounts back out of
 * finished rows by position, so they depend on the widths used in C100 and D110. Nothing is kept
 * between calls: the caller supplies record numbers and totals.
 */
#include "openformat/OpenFormatRecords.h"

#include "openformat/FixedWidthRecord.h"
#include "platform/afx/OneLineText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// A date as the number yyyymmdd, which as N 8 is the date's "yyyyMMdd". A missing date is the first of
// January 1970.
double dateNumber(const QDate& date)
{
    // An invalid QDate reports 0 for year, month and day, which would put a zero date in the
    // field. The sum places the parts by decimal position: 5 March 2024 is 20240000 + 300 + 5 =
    // 20240305.
    const QDate day = date.isValid() ? date : QDate(1970, 1, 1);
    return day.year() * 10000.0 + day.month() * 100 + day.day();
}

// The fields every data-file record starts with: code, record number and the business's VAT number.
FixedWidthRecord recordStart(const char* code, int recordNumber, const OpenFormatHeader& header)
{
    // These three widths put a record's own first field at offset 22, and the offsets in C100Net
    // and D110Total include them.
    FixedWidthRecord record;
    record.Alpha(QString::fromLatin1(code), 4).Number(recordNumber, 9).Digits(header.vatNumber, 9);
    return record;
}

// The code passed in is the result when no keyword is found. The search does not stop at a match,
// so the order of the table's rows is part of its meaning: a row for a more specific name has to
// stand after the rows it must override.
int lastKeywordCode(
    const QString& text, std::initializer_list<std::pair<std::initializer_list<const char16_t*>, int>> table, int code)
{
    for (const auto& [keywords, value] : table)
        for (const char16_t* keyword : keywords)
            if (text.contains(QStringView(keyword)))
                code = value;
    return code;
}

// Lowers just A to Z, which is enough for the keyword tables: their Latin keywords are lower-case,
// the search is case-sensitive, and Hebrew letters have no case.
QString lowerAscii(QString text)
{
    text = AfxOneLineText(text);
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

struct BusinessAddress {
    QString street;
    QString city;
    QString postalCode;
};

// The business address, written as street, city and postal code separated by commas ("הרצל 5, נתניה, 4250405";
// the postal code or the city and postal code may be left out). A postal code is five or seven digits; a text
// after the last comma with no letter in it stands in the postal code's place and is never the city, and one of
// other digits is dropped. Read on one line, so a control character never hides a comma or a digit.
BusinessAddress splitAddress(const QString& stored)
{
    // The whole text starts out as the street, and the parts are then cut from its end. An address
    // without a comma therefore stays a street with an empty city and postal code.
    BusinessAddress address { AfxOneLineText(stored), {}, {} };
    QString& street = address.street;
    qsizetype comma = street.lastIndexOf(u',');
    if (comma < 0)
        return address;
    const QString tail = street.mid(comma + 1).trimmed();
    // An empty tail passes this test too, so a trailing comma is simply removed. In "הרצל 5, 123"
    // the tail is dropped for its length, leaving the street "הרצל 5" and no city.
    if (std::none_of(tail.cbegin(), tail.cend(), [](QChar c) { return c.isLetter(); })) {
        const bool digits = std::all_of(tail.cbegin(), tail.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digits && (tail.size() == 5 || tail.size() == 7))
            address.postalCode = tail;
        street.truncate(comma);
        // The street is shorter now, so the comma before the city has to be searched for again; -1
        // means that only a street is left.
        comma = street.lastIndexOf(u',');
    }
    // Just the last remaining part becomes the city; earlier commas stay in the street.
    if (comma >= 0) {
        address.city = street.mid(comma + 1).trimmed();
        street.truncate(comma);
    }
    return address;
}

} // namespace

QString OpenFormatRecords::SoftwareName()
{
    return QStringLiteral("טסל ורוקס");
}

QString OpenFormatRecords::SoftwareHouseName()
{
    return QStringLiteral("ורוקס");
}

double OpenFormatRecords::RoundCents(double value)
{
    // The scaled digits are taken as an amount without a sign, so the sign is put back from the
    // value itself.
    const double cents = FixedWidthRecord::ScaledDigits(value, 2).toDouble() / 100.0;
    return value < 0 ? -cents : cents;
}

qint64 OpenFormatRecords::LeadingNumber(const QString& stored)
{
    const QString text = AfxOneLineText(stored);
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    qint64 number = 0;
    // The bound is tested before a digit is added, so at most 18 significant digits are taken and
    // the result fits a qint64; further digits are ignored. "12-345" gives 12.
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9' && number < 100000000000000000; ++i)
        number = number * 10 + (text.at(i).unicode() - u'0');
    return number;
}

// The whole text has to match. Any other text, an empty one included, gives 1.
int OpenFormatRecords::PayTypeCode(const QString& payType)
{
    if (payType == u"המחאה")
        return 2;
    if (payType == u"כרטיס אשראי")
        return 3;
    if (payType == u"העברה בנקאית")
        return 4;
    return 1;
}

// The bank's keywords, in Hebrew and in Latin letters; the last matching row decides. A short text is a bank's
// number, not its name, whatever it contains.
int OpenFormatRecords::BankCode(const QString& bank)
{
    const QString text = AfxOneLineText(bank).trimmed();
    // The length is measured after trimming, so " 012 " is bank 12, while a short text without
    // leading digits gives 0.
    if (text.size() <= 3)
        return int(LeadingNumber(text));
    // Row order matters here: "Mercantile Discount" matches "disc" (11) and then "mer" (17), so it
    // gives 17.
    return lastKeywordCode(lowerAscii(text),
        { { { u"פועלים", u"poal" }, 12 }, { { u"איגוד", u"אגוד", u"igud" }, 13 }, { { u"דיסק", u"disc" }, 11 },
            { { u"אוצר", u"otzar", u"ozar" }, 14 }, { { u"יהב", u"yahav" }, 4 }, { { u"ירוש", u"erus" }, 54 },
            { { u"לאומי", u"leum" }, 10 }, { { u"מזרחי", u"miz" }, 20 }, { { u"מסד", u"mas" }, 46 },
            { { u"מרכנ", u"mer" }, 17 }, { { u"ערב", u"ara" }, 34 }, { { u"בינ", u"בין", u"ben" }, 31 } },
        0);
}

// The issuer rows can override the brand rows before them: "Leumi Visa" matches "vis" (2) and then
// "leum" (6), and gives 6. A text without a keyword gives 0.
int OpenFormatRecords::CardCode(const QString& cardType)
{
    return lastKeywordCode(lowerAscii(cardType),
        { { { u"ישרא", u"isr", u"master" }, 1 }, { { u"כא", u"vis" }, 2 }, { { u"נרס", u"din" }, 3 },
            { { u"אקס", u"amex", u"ameri", u"expr" }, 4 }, { { u"לאומי", u"leum" }, 6 } },
        0);
}

QByteArray OpenFormatRecords::A100(const OpenFormatHeader& header, int recordNumber)
{
    FixedWidthRecord record = recordStart("A100", recordNumber, header);
    record.Alpha(header.primaryId, 15).Alpha(QString::fromLatin1(SystemConstant()), 8).Blank(50);
    return record.Bytes();
}

QByteArray OpenFormatRecords::Z900(const OpenFormatHeader& header, int recordNumber)
{
    // The record number is written twice, as this record's own number and as the file's total. The
    // two agree because the closing record counts itself, so it must be the last one numbered.
    FixedWidthRecord record = recordStart("Z900", recordNumber, header);
    record.Alpha(header.primaryId, 15)
        .Alpha(QString::fromLatin1(SystemConstant()), 8)
        .Number(recordNumber, 15)
        .Blank(50);
    return record.Bytes();
}

QByteArray OpenFormatRecords::C100(const OpenFormatHeader& header, int recordNumber, const OpenFormatDocument& document)
{
    // One date fills three fields of the record, so they cannot differ.
    const double date = dateNumber(document.date);
    const auto orBlank = [](const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    FixedWidthRecord record = recordStart("C100", recordNumber, header);
    // The net appears twice, before and after a discount field that is written as zero. The widths
    // add up to kC100Length; changing one ahead of the second net also moves the offset C100Net
    // reads.
    record.Number(document.type, 3)
        .Number(double(document.number), 20)
        .Number(date, 8)
        .Digits(QStringLiteral("0000"), 4)
        .Alpha(orBlank(document.customerName), 50)
        .Alpha(orBlank(document.customerStreet), 50)
        .Blank(10)
        .Alpha(orBlank(document.customerCity), 30)
        .Blank(8)
        .Blank(30)
        .Blank(2)
        .Alpha(orBlank(document.customerPhone), 15)
        .Number(0, 9)
        .Number(date, 8)
        .Signed(document.foreignAmount, 15, 2)
        .Alpha(orBlank(document.currencyCode), 3)
        .Signed(document.net, 15, 2)
        .Signed(0, 15, 2)
        .Signed(document.net, 15, 2)
        .Signed(document.vat, 15, 2)
        .Signed(document.total, 15, 2)
        .Signed(0, 12, 2)
        .Number(double(document.customerCode), 15)
        .Number(0, 10)
        .Alpha(document.cancelled ? QStringLiteral("1") : QStringLiteral("0"), 1)
        .Number(date, 8)
        .Blank(7)
        .Blank(9) // user name
        .Number(0, 7) // link field
        .Blank(13);
    return record.Bytes();
}

QByteArray OpenFormatRecords::D110(const OpenFormatHeader& header, int recordNumber, const OpenFormatLine& line)
{
    const double price = line.price;
    const double total = line.total;
    // The discount is whatever separates the line total from price times quantity, both rounded to
    // two decimals first. Price 50, quantity 2 and total 90 give -10.
    double discount = total - RoundCents(price) * RoundCents(line.quantity);
    // Clears the tiny remainder that binary floating point can leave, far below one agora, so that
    // a line without a discount states zero.
    if (discount > -0.001 && discount < 0.001)
        discount = 0;

    FixedWidthRecord record = recordStart("D110", recordNumber, header);
    // The VAT percentage goes out in hundredths, so 17 becomes 1700. The fields ahead of the total
    // fix the offset used by D110Total, and the widths together make kD110Length.
    record.Number(line.documentType, 3)
        .Number(double(line.workNumber), 20)
        .Number(line.lineNumber, 4)
        .Number(line.baseType, 3)
        .Number(double(line.baseNumber), 20)
        .Number(1, 1)
        .Number(double(line.workNumber), 20)
        .Alpha(line.description.isEmpty() ? QStringLiteral("הזמנת עבודה") : line.description, 30)
        .Blank(80)
        .Alpha(line.unit, 20)
        .Signed(line.quantity, 17, 4)
        .Signed(price, 15, 2)
        .Signed(discount, 15, 2)
        .Signed(total, 15, 2)
        .Number(line.vatPercent * 100, 4)
        .Blank(7)
        .Number(dateNumber(line.date), 8) // the date of the line's document
        .Number(0, 7) // link field
        .Blank(28);
    return record.Bytes();
}

namespace {
// An S w.2 field of a record: its sign and digits, in hundredths.
qint64 signedField(const QByteArray& record, qsizetype from, qsizetype width)
{
    // The first character is the sign and the rest are digits with an implied decimal point:
    // "-00000000012345" gives -12345 agorot, or -123.45 shekels.
    const QByteArray field = record.mid(from, width);
    const qint64 digits = field.mid(1).toLongLong();
    return field.startsWith('-') ? -digits : digits;
}
}

qint64 OpenFormatRecords::C100Net(const QByteArray& record)
{
    // Counted from zero, 317 is the second net field, the one after the discount.
    return signedField(record, 317, 15);
}

qint64 OpenFormatRecords::D110Total(const QByteArray& record)
{
    // The total follows the price (240) and the discount (255), each 15 wide.
    return signedField(record, 270, 15);
}

QByteArray OpenFormatRecords::D120(const OpenFormatHeader& header, int recordNumber, const OpenFormatPayment& payment)
{
    const auto orBlank = [](const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    FixedWidthRecord record = recordStart("D120", recordNumber, header);
    // A linked bank number wins; the bank text is consulted only when that number is not positive.
    // Branch and account keep just their leading digits, so an empty text is written as 0.
    record.Number(payment.type, 3)
        .Number(double(payment.number), 20)
        .Number(payment.lineNumber, 4)
        .Number(PayTypeCode(payment.payType), 1)
        .Number(double(payment.bankNumber > 0 ? payment.bankNumber : BankCode(payment.bank)), 10)
        .Number(double(LeadingNumber(orBlank(payment.branch))), 10)
        .Number(double(LeadingNumber(orBlank(payment.account))), 15)
        .Digits(payment.cheque, 10) // a mandatory number: "A123" is cheque 123
        .Number(dateNumber(payment.date), 8)
        .Signed(payment.amount, 15, 2)
        .Number(CardCode(payment.cardType), 1)
        .Blank(20)
        .Number(1, 1)
        .Blank(7)
        .Number(dateNumber(payment.documentDate), 8)
        .Number(0, 7) // link field
        .Blank(60);
    return record.Bytes();
}

QByteArray OpenFormatRecords::A000(const OpenFormatHeader& header, int totalRecords)
{
    // The address is split here because street, city and postal code have separate fields; a part
    // that was not found is written as a blank.
    const BusinessAddress address = splitAddress(header.address);
    const auto orBlank = [](const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; };

    FixedWidthRecord record;
    // There is no record number in this row, so recordStart does not fit. The total has to be
    // known beforehand, which means building the row after the data file's records are counted.
    record.Alpha(QStringLiteral("A000"), 4)
        .Blank(5)
        .Number(totalRecords, 15)
        .Digits(header.vatNumber, 9)
        .Alpha(header.primaryId, 15)
        .Alpha(QString::fromLatin1(SystemConstant()), 8)
        .Alpha(QString::fromLatin1(RegistrationNumber()), 8)
        .Alpha(SoftwareName(), 20)
        .Alpha(orBlank(header.softwareVersion), 20)
        .Digits(QString::fromLatin1(SoftwareHouseVatNumber()), 9)
        .Alpha(SoftwareHouseName(), 20)
        .Number(2, 1)
        .Alpha(orBlank(header.dataPath), 50)
        .Number(0, 1)
        .Number(0, 1)
        .Digits(header.companyId, 9)
        .Digits(header.deductionId, 9)
        .Blank(10)
        .Alpha(orBlank(header.businessName), 50)
        .Alpha(orBlank(address.street), 50)
        .Blank(10)
        .Alpha(orBlank(address.city), 30)
        .Alpha(orBlank(address.postalCode), 8)
        .Number(0, 4)
        .Number(dateNumber(header.from), 8)
        .Number(dateNumber(header.to), 8)
        .Digits(header.processed.toString(QStringLiteral("yyyyMMdd")), 8)
        .Digits(header.processed.toString(QStringLiteral("HHmm")), 4)
        .Number(0, 1)
        .Number(1, 1)
        .Alpha(QStringLiteral("WINRAR"), 20)
        .Alpha(QStringLiteral("ILS"), 3)
        .Alpha(QStringLiteral("0"), 1)
        .Blank(46);
    return record.Bytes();
}

QByteArray OpenFormatRecords::Count(const char* code, int count)
{
    FixedWidthRecord record;
    // A four-character code and a count padded to 15 make a row of 19 characters.
    record.Alpha(QString::fromLatin1(code), 4).Number(count, 15);
    return record.Bytes();
}
