/*
 * Checks how a CSV file becomes a header, rows and fields, using tables of cases. Two tests pass
 * bare strings to the static functions that cut a header and pick a field; the last writes bytes
 * to a file and reads them through CsvFile. Both cutters split at every comma, even inside quotes,
 * so a header column at index i matches field i + 1, and a change to one must be made in the
 * other.
 */
#include "tests/importwizard/ImportWizardFixture.h"

#include "importwizard/CsvFile.h"
#include "importwizard/WizardPage3.h"

namespace {
struct HeaderCase {
    const char* line;
    QStringList columns;
};

struct FieldCase {
    const char* line;
    // Counted from 1; 0 or a number past the last column gives an empty text.
    int n;
    const char* field;
};

struct ReadCase {
    const char* what;
    QByteArray bytes;
    QString header;
    QStringList rows;
};
}

// Just one empty piece is dropped from the end: "Name,Phone,," has four pieces and keeps three,
// while "" has one and keeps none.
TEST(CsvRulesTest, HeaderIsCutAtEveryCommaWithoutAFinalEmptyColumn)
{
    const HeaderCase cases[] = {
        { "Name,Phone,City", { "Name", "Phone", "City" } },
        { "Name,,City", { "Name", "", "City" } },
        { "Name,Phone,", { "Name", "Phone" } },
        { "Name,Phone,,", { "Name", "Phone", "" } },
        { "\"Company Name\",\"First, Last\"", { "Company Name", "First", " Last" } },
        { "Name", { "Name" } },
        { ",", { "" } },
        { "", {} },
    };
    for (const HeaderCase& c : cases)
        EXPECT_EQ(CsvFile::SplitHeader(QString::fromUtf8(c.line)), c.columns) << c.line;
}

TEST(CsvRulesTest, FieldIsTheTextBetweenItsCommasWithoutQuotes)
{
    const FieldCase cases[] = {
        { "Cohen Ltd,04-8123456,Haifa", 1, "Cohen Ltd" },
        { "Cohen Ltd,04-8123456,Haifa", 3, "Haifa" }, // the last column needs no comma after it
        { "Cohen Ltd,04-8123456,Haifa", 4, "" },
        { "Cohen Ltd,04-8123456,Haifa", 0, "" }, // a field without a column
        { "Cohen Ltd,,Haifa", 2, "" },
        { "Cohen Ltd,04-8123456,", 3, "" },
        { " padded , kept ", 2, " kept " },
        { "\"Cohen, Ltd\",Haifa", 1, "Cohen" }, // quotes do not protect a comma
        { "\"Cohen, Ltd\",Haifa", 2, " Ltd" },
        { "\"Cohen, Ltd\",Haifa", 3, "Haifa" },
        { "\"\"\"quoted\"\"\"", 1, "quoted" },
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(CWizardPage3::GetCsvField(QString::fromUtf8(c.line), c.n), QString::fromUtf8(c.field))
            << c.line << " field " << c.n;
}

// A row holding only blanks, commas and quotes counts as blank. With no byte-order mark the bytes
// decide the encoding: F9 can't occur in UTF-8.
TEST_F(ImportWizardTest, FileIsReadInItsEncodingWithoutLineEndsOrBlankLines)
{
    // The quote inside the name stays in the row's text; it goes only when a field is cut out.
    const QByteArray utf8Text = QStringLiteral("שם,עיר\nכהן בע\"מ,חיפה\n").toUtf8();
    const ReadCase cases[] = {
        { "UTF-8", utf8Text, QStringLiteral("שם,עיר"), { QStringLiteral("כהן בע\"מ,חיפה") } },
        { "UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8Text, QStringLiteral("שם,עיר"),
            { QStringLiteral("כהן בע\"מ,חיפה") } },
        // "שם,עיר" and "כהן,חיפה" in Windows-1255.
        { "Windows-1255", "\xF9\xED,\xF2\xE9\xF8\r\n\xEB\xE4\xEF,\xE7\xE9\xF4\xE4\r\n", QStringLiteral("שם,עיר"),
            { QStringLiteral("כהן,חיפה") } },
        { "CR LF and a last line without its end", "Name,City\r\nCohen,Haifa\r\nLevi,Eilat", "Name,City",
            { "Cohen,Haifa", "Levi,Eilat" } },
        { "blank lines and a spreadsheet's empty rows",
            "Name,City\r\n\r\n  \r\n,,\r\n\"\",\" \"\r\nCohen,Haifa\r\n\r\n", "Name,City", { "Cohen,Haifa" } },
    };
    for (const ReadCase& c : cases) {
        CsvFile file;
        // A failed read ends the whole test, so later cases don't run.
        ASSERT_EQ(file.Read(WriteFile(QStringLiteral("read.csv"), c.bytes)), CsvFile::Status::Ok) << c.what;
        EXPECT_EQ(file.Header(), c.header) << c.what;
        QStringList rows;
        for (const CsvFile::Row& row : file.Rows())
            rows << row.text;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}
