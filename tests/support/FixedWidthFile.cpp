/*
 * Splits a file into records and checks each against the length for its code; both functions use
 * EXPECT checks, so they carry on after a failure and still return a result.
 */
#include "tests/support/FixedWidthFile.h"

#include <gtest/gtest.h>

QList<QByteArray> CrLfRecords(const QByteArray& file)
{
    // split gives at least one piece, so last() holds for an empty file too; "A\r\nB\r\n" gives
    // "A\r", "B\r" and an empty piece.
    QList<QByteArray> records = file.split('\n');
    EXPECT_TRUE(records.last().isEmpty()) << "the last line has no line end: " << records.last().toStdString();
    records.removeLast();
    for (QByteArray& record : records) {
        EXPECT_TRUE(record.endsWith('\r')) << "a line cut at an LF: " << record.toStdString();
        record.chop(record.endsWith('\r') ? 1 : 0);
        EXPECT_FALSE(record.contains('\r')) << "a CR inside a record: " << record.toStdString();
    }
    return records;
}

QMap<QByteArray, int> ExpectRecordLengths(const QList<QByteArray>& records, const QMap<QByteArray, int>& lengths)
{
    QMap<QByteArray, int> counts;
    for (const QByteArray& record : records) {
        const QByteArray code = record.left(4);
        EXPECT_TRUE(lengths.contains(code)) << "a record of no known code: " << record.toStdString();
        EXPECT_EQ(record.size(), lengths.value(code)) << record.toStdString();
        ++counts[code];
    }
    for (const QByteArray& code : lengths.keys())
        EXPECT_GT(counts.value(code), 0) << "no record " << code.toStdString();
    return counts;
}
