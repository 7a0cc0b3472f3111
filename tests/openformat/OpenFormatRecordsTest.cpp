/*
 * Builds one record of each kind (A000, A100, C100, D110, D120 and Z900) from fixed input and
 * compares slices of them with a table of positions and expected bytes. One header is shared by
 * all six records, while the document, the line and the payment each feed a single one. The
 * expected bytes are written out by hand or padded by small helpers, so a field that moves,
 * changes width or is filled differently shows up under its own name. The last checks go the other
 * way and read amounts back out of built C100 and D110 records. No database or output file is
 * needed.
 */
#include "openformat/OpenFormatRecords.h"

#include "common/UnicodeTextFile.h"

#include <gtest/gtest.h>

namespace {

// A field of a built record: where it starts (counted from 1, as the layout counts), how wide it is, and
// what it must hold.
struct Field {
    // The key into the map of built records. A key that is not there gives an empty record, so its
    // row fails instead of being skipped.
    const char* record;
    // Used only in the failure messages, so it may repeat within a record, as the two "branch"
    // rows of D120 do.
    const char* name;
    int start;
    // Counted in bytes of the built record, not in characters of the text.
    int length;
    // The complete content with its padding, sign and leading zeros, exactly as long as the length
    // above.
    QByteArray value;
};

// The values are chosen with their expected bytes in the table: a change here needs the matching
// A000 and A100 rows changed too.
OpenFormatHeader Header()
{
    OpenFormatHeader header;
    header.vatNumber = QStringLiteral("512345678");
    header.primaryId = QStringLiteral("202612161030003");
    header.businessName = QStringLiteral("תרגומים בע\"מ");
    // One string that fills three fields: the commas part it into street, city and postal code,
    // and the blanks after them are dropped, so the last part comes out as 58000 and three spaces.
    header.address = QStringLiteral("הרצל 1, חולון, 58000");
    // The dashes must not reach the record: 51-234567-8 is expected as the nine digits 512345678.
    header.companyId = QStringLiteral("51-234567-8");
    // A blank number is expected as nine zeros, not as spaces, because the field is numeric.
    header.deductionId = QStringLiteral(" ");
    header.softwareVersion = QStringLiteral("1.10");
    header.dataPath = QStringLiteral("/srv/openfrmt/51234567.26/12161030");
    header.from = QDate(2026, 1, 1);
    header.to = QDate(2026, 12, 31);
    // The time is written to the minute, so the two period dates and this moment take 8 + 8 + 12 =
    // 28 bytes in A000.
    header.processed = QDateTime(QDate(2026, 12, 16), QTime(10, 30));
    return header;
}

// A count below zero gives an empty array, so a text already wider than its field is not cut here;
// the length check in the loop then reports it.
QByteArray Spaces(int count)
{
    return QByteArray(count, ' ');
}

QByteArray Zeros(int count)
{
    return QByteArray(count, '0');
}

TEST(OpenFormatRecordsTest, EveryFieldStandsAtItsPosition)
{
    const OpenFormatHeader header = Header();

    OpenFormatDocument document;
    document.type = 305;
    document.number = 1001;
    // A date without a time: the C100 field that holds both expects 0000 after the day.
    document.date = QDate(2026, 3, 2);
    document.customerName = QStringLiteral("דפוס השרון");
    document.customerStreet = QStringLiteral("הרצל 5");
    document.customerCity = QStringLiteral("חיפה");
    document.customerPhone = QStringLiteral("04-1234567");
    document.customerCode = 17;
    document.foreignAmount = 40;
    document.currencyCode = QStringLiteral("USD");
    // This has no exact binary form, so cutting instead of rounding on the way to agorot could
    // lose the last one; 99999999 is expected.
    document.net = 999999.99;
    document.vat = 170000;
    document.total = 1169999.99;
    document.cancelled = true;

    OpenFormatLine line;
    // Expected twice in D110, as the document number and as the catalogue number, while the
    // invoice 1001 stands in the base document fields.
    line.workNumber = 101;
    line.date = QDate(2026, 2, 27);
    line.lineNumber = 3;
    line.baseType = 305;
    line.baseNumber = 1001;
    line.description = QStringLiteral("תרגום חוזה");
    line.unit = QStringLiteral("תרגום מילים");
    line.quantity = 200;
    // The price field keeps two decimals, so 0.123 is written as 0.12. Then 200 × 0.12 = 24.00,
    // and the 0.60 missing from the total of 24.60 is expected in the discount field with a plus
    // sign.
    line.price = 0.123;
    line.total = 24.6;
    line.vatPercent = 17;

    OpenFormatPayment payment;
    payment.type = 400;
    payment.number = 5;
    payment.lineNumber = 2;
    payment.documentDate = QDate(2026, 4, 12);
    payment.payType = QStringLiteral("המחאה");
    payment.bank = QStringLiteral("ban");
    payment.branch = QStringLiteral("123");
    // Only the digits before the dash are expected, 45678 padded with zeros to 15; the 9 after it
    // is left out.
    payment.account = QStringLiteral("45678-9");
    payment.cheque = QStringLiteral("1001");
    // A month after the document date, so the two date fields of D120 cannot be swapped unnoticed.
    payment.date = QDate(2026, 5, 12);
    // A negative amount keeps the field's width: the minus stands where the plus would, giving
    // -00000000013450.
    payment.amount = -134.5;
    payment.cardType = QStringLiteral("VISA");

    // The second argument is the record's own number, except in A000, where it is the total. For
    // Z900 it is both, since the closing record is the last one: 18 is expected in its number and
    // in its total.
    const QMap<QByteArray, QByteArray> records {
        { "A000", OpenFormatRecords::A000(header, 18) },
        { "A100", OpenFormatRecords::A100(header, 1) },
        { "C100", OpenFormatRecords::C100(header, 6, document) },
        { "D110", OpenFormatRecords::D110(header, 12, line) },
        { "D120", OpenFormatRecords::D120(header, 16, payment) },
        { "Z900", OpenFormatRecords::Z900(header, 18) },
    };
    // Pads by the encoded size, since the layout counts bytes. The text goes through the encoder
    // directly, so these rows check place and padding but not the encoding itself.
    const auto text = [](const QString& value, int width) {
        QByteArray bytes = CUnicodeTextFile::Encode(value);
        return bytes + Spaces(width - int(bytes.size()));
    };

    const Field fields[] = {
        { "A000", "blank", 5, 5, Spaces(5) },
        { "A000", "total records", 10, 15, "000000000000018" },
        { "A000", "VAT number", 25, 9, "512345678" },
        { "A000", "primary identifier", 34, 15, "202612161030003" },
        { "A000", "system constant", 49, 8, "&OF1.31&" },
        { "A000", "registration number", 57, 8, "00953816" },
        { "A000", "software version", 85, 20, text(QStringLiteral("1.10"), 20) },
        { "A000", "software house VAT number", 105, 9, "731946208" },
        { "A000", "software type", 134, 1, "2" },
        { "A000", "data path", 135, 50, text(QStringLiteral("/srv/openfrmt/51234567.26/12161030"), 50) },
        { "A000", "company number", 187, 9, "512345678" },
        { "A000", "deduction file", 196, 9, Zeros(9) },
        { "A000", "business name", 215, 50, text(QStringLiteral("תרגומים בע\"מ"), 50) },
        { "A000", "street", 265, 50, text(QStringLiteral("הרצל 1"), 50) },
        { "A000", "city", 325, 30, text(QStringLiteral("חולון"), 30) },
        { "A000", "postal code", 355, 8, "58000   " },
        { "A000", "tax year", 363, 4, "0000" },
        { "A000", "period and process date and time", 367, 28, "2026010120261231202612161030" },
        { "A000", "language and character set", 395, 2, "01" },
        { "A000", "compression program", 397, 20, text(QStringLiteral("WINRAR"), 20) },
        { "A000", "currency and branches", 417, 4, "ILS0" },
        { "A000", "reserved", 421, 46, Spaces(46) },

        { "A100", "record number", 5, 9, "000000001" },
        { "A100", "VAT number", 14, 9, "512345678" },
        { "A100", "primary identifier", 23, 15, "202612161030003" },
        { "A100", "system constant", 38, 8, "&OF1.31&" },
        { "A100", "reserved", 46, 50, Spaces(50) },

        { "C100", "record number", 5, 9, "000000006" },
        { "C100", "document type", 23, 3, "305" },
        { "C100", "document number", 26, 20, "00000000000000001001" },
        { "C100", "document date and time", 46, 12, "202603020000" },
        { "C100", "customer name", 58, 50, text(QStringLiteral("דפוס השרון"), 50) },
        { "C100", "house number", 158, 10, Spaces(10) },
        { "C100", "city", 168, 30, text(QStringLiteral("חיפה"), 30) },
        { "C100", "postal code, country and its code", 198, 40, Spaces(40) },
        { "C100", "telephone", 238, 15, text(QStringLiteral("04-1234567"), 15) },
        { "C100", "customer VAT number", 253, 9, Zeros(9) },
        { "C100", "value date", 262, 8, "20260302" },
        { "C100", "foreign amount", 270, 15, "+00000000004000" },
        { "C100", "currency", 285, 3, "USD" },
        { "C100", "amount before discount", 288, 15, "+00000099999999" },
        { "C100", "discount", 303, 15, "+00000000000000" },
        { "C100", "amount after discount", 318, 15, "+00000099999999" },
        { "C100", "VAT", 333, 15, "+00000017000000" },
        { "C100", "total", 348, 15, "+00000116999999" },
        { "C100", "tax withheld", 363, 12, "+00000000000" },
        { "C100", "customer key", 375, 15, "000000000000017" },
        { "C100", "matching field", 390, 10, Zeros(10) },
        { "C100", "cancelled", 400, 1, "1" },
        { "C100", "document date", 401, 8, "20260302" },
        { "C100", "branch", 409, 7, Spaces(7) },
        { "C100", "user name", 416, 9, Spaces(9) },
        { "C100", "link field", 425, 7, Zeros(7) },
        { "C100", "reserved", 432, 13, Spaces(13) },

        { "D110", "record number", 5, 9, "000000012" },
        { "D110", "document type", 23, 3, "100" },
        { "D110", "document number", 26, 20, "00000000000000000101" },
        { "D110", "line number", 46, 4, "0003" },
        { "D110", "base document type", 50, 3, "305" },
        { "D110", "base document number", 53, 20, "00000000000000001001" },
        { "D110", "transaction kind", 73, 1, "1" },
        { "D110", "catalogue number", 74, 20, "00000000000000000101" },
        { "D110", "description", 94, 30, text(QStringLiteral("תרגום חוזה"), 30) },
        { "D110", "maker and serial number", 124, 80, Spaces(80) },
        { "D110", "unit", 204, 20, text(QStringLiteral("תרגום מילים"), 20) },
        { "D110", "quantity", 224, 17, "+0000000002000000" },
        { "D110", "unit price", 241, 15, "+00000000000012" },
        { "D110", "discount", 256, 15, "+00000000000060" },
        { "D110", "line total", 271, 15, "+00000000002460" },
        { "D110", "VAT rate", 286, 4, "1700" },
        { "D110", "branch", 290, 7, Spaces(7) },
        { "D110", "document date", 297, 8, "20260227" },
        { "D110", "link field", 305, 7, Zeros(7) },
        { "D110", "reserved", 312, 28, Spaces(28) },

        { "D120", "record number", 5, 9, "000000016" },
        { "D120", "document type", 23, 3, "400" },
        { "D120", "document number", 26, 20, "00000000000000000005" },
        { "D120", "line number", 46, 4, "0002" },
        { "D120", "payment means", 50, 1, "2" },
        // An unknown bank is the number 0, never its name.
        { "D120", "bank", 51, 10, Zeros(10) },
        { "D120", "branch", 61, 10, "0000000123" },
        { "D120", "account", 71, 15, "000000000045678" },
        { "D120", "cheque", 86, 10, "0000001001" },
        { "D120", "payment date", 96, 8, "20260512" },
        { "D120", "amount", 104, 15, "-00000000013450" },
        { "D120", "card company", 119, 1, "2" },
        { "D120", "card name", 120, 20, Spaces(20) },
        { "D120", "credit transaction kind", 140, 1, "1" },
        { "D120", "branch", 141, 7, Spaces(7) },
        { "D120", "document date", 148, 8, "20260412" },
        { "D120", "link field", 156, 7, Zeros(7) },
        { "D120", "reserved", 163, 60, Spaces(60) },

        { "Z900", "record number", 5, 9, "000000018" },
        { "Z900", "system constant", 38, 8, "&OF1.31&" },
        { "Z900", "total records", 46, 15, "000000000000018" },
        { "Z900", "reserved", 61, 50, Spaces(50) },
    };
    for (const Field& f : fields) {
        // The map returns a copy, which this reference keeps alive until the end of the loop's
        // turn.
        const QByteArray& record = records.value(f.record);
        // The layout counts from 1 and mid from 0, hence the minus one. A mismatch does not stop
        // the loop, so one run lists all the fields that are off.
        EXPECT_EQ(record.mid(f.start - 1, f.length), f.value) << f.record << " " << f.name << " at " << f.start;
        // Checks the table itself: without it, a record cut short could match an expected value
        // that is just as short.
        EXPECT_EQ(f.value.size(), f.length) << f.record << " " << f.name;
    }
    // The amounts the check of a document's lines reads back, with their sign.
    EXPECT_EQ(OpenFormatRecords::C100Net(records.value("C100")), 99999999);
    // The records above are already built, so this change touches only the D110 made on the next
    // line. Its -24.60 must come back as -2460 agorot.
    line.total = -24.6;
    EXPECT_EQ(OpenFormatRecords::D110Total(OpenFormatRecords::D110(header, 12, line)), -2460);
}

} // namespace
