/*
 * Checks how CUnicodeTextFile turns text into bytes and bytes into lines, using real files in a
 * temporary directory. Written files are mostly compared byte for byte through a plain QFile, and
 * most files to be read are set down as raw bytes, so that writing and reading are tested apart. A
 * file that begins with FF FE is read as UTF-16 little endian, any other through a code page. A
 * written file is closed, or goes out of scope, before its content is looked at.
 */
#include "common/UnicodeTextFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr quint32 kRead = 0x4000;
constexpr quint32 kCreateUnicode = 0x21001;
// Keeps what an existing file holds and creates a missing one; the tests call SeekToEnd before
// they write.
constexpr quint32 kAppendUnicode = 0x23001;
constexpr quint32 kCreateCodePage = 0x1001;

// Puts the low byte first whatever the machine's own order: ש, U+05E9, becomes E9 05. A character
// beyond U+FFFF is two QChars and so gives four bytes.
QByteArray utf16Le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

const QByteArray kBom("\xFF\xFE", 2);

class UnicodeTextFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The local QFile closes as the function ends, so the bytes are on disk before the caller
    // opens the returned path.
    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray readBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every line ReadString gives, and that it then says false and leaves the text alone.
    static QStringList readLines(CUnicodeTextFile& file)
    {
        QStringList lines;
        QString line;
        while (file.ReadString(line)) {
            lines << line;
            // Keeps a reader that never reports the end from looping for ever; the check after the
            // loop then fails the test.
            if (lines.size() > 1000)
                break;
        }
        EXPECT_FALSE(file.ReadString(line));
        return lines;
    }

    QStringList readLines(const QString& filePath, quint32 flags = kRead, int codePage = -1) const
    {
        CUnicodeTextFile file;
        // The code page is set before Open, as in the UTF-8 test below.
        file.m_nCodePage = codePage;
        EXPECT_TRUE(file.Open(filePath, flags));
        return readLines(file);
    }

    // Each test has its own fixture and so its own directory, removed with it; file names can
    // repeat between tests.
    QTemporaryDir dir;
};

TEST_F(UnicodeTextFileTest, UnicodeWriteStartsWithBomThenLittleEndianUnits)
{
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(path("a.htm"), kCreateUnicode));
    EXPECT_TRUE(file.m_bUnicode);
    EXPECT_EQ(file.m_nFlags, kCreateUnicode | CUnicodeTextFile::typeBinary);
    EXPECT_TRUE(file.WriteString("abc"));
    file.Close();
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. It is 2 bytes of mark and 3 units of 2 bytes; WriteString adds no line
    // end.
    EXPECT_EQ(readBytes("a.htm"), QByteArray("\xFF\xFE\x61\x00\x62\x00\x63\x00", 8));
}

TEST_F(UnicodeTextFileTest, CreateEmptiesAnExistingFile)
{
    // The old content is longer than the 4 new bytes, so anything left of it would show.
    writeBytes("a.htm", QByteArray(100, 'x'));
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(path("a.htm"), kCreateUnicode));
    file.WriteString(QString::fromUtf8("ש"));
    file.Close();
    EXPECT_EQ(readBytes("a.htm"), QByteArray("\xFF\xFE\xE9\x05", 4));
}

TEST_F(UnicodeTextFileTest, AppendAfterSeekToEndWritesNoSecondBom)
{
    {
        // No Close here: the end of the block destroys the object, and its text must be complete
        // in the file before the second one opens it.
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(path("report1.htm"), kCreateUnicode));
        file.WriteString("<p>one</p>\r\n");
        file.WriteString(QString::fromUtf8("<p>שתיים</p>"));
    }
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(path("report1.htm"), kAppendUnicode));
    EXPECT_GT(file.SeekToEnd(), 0);
    file.WriteString("<p>three</p>");
    file.Close();
    EXPECT_EQ(readBytes("report1.htm"), kBom + utf16Le(QString::fromUtf8("<p>one</p>\r\n<p>שתיים</p><p>three</p>")));
}

TEST_F(UnicodeTextFileTest, AppendToAMissingFileCreatesItWithBom)
{
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(path("new.htm"), kAppendUnicode));
    // The end of a new file is still 0, yet the bytes below show the mark ahead of the first text.
    EXPECT_EQ(file.SeekToEnd(), 0);
    file.WriteString("x");
    file.Close();
    EXPECT_EQ(readBytes("new.htm"), kBom + utf16Le("x"));
}

TEST_F(UnicodeTextFileTest, ReadsUnicodeLinesWithoutBomAndLineEnds)
{
    // U+010A and U+050D have the bytes of LF and CR as their low byte: they are not line ends.
    const QString text = QString::fromUtf8("שלום עולם\r\nabc\u010A\u050Ddef\r\n\r\nlone LF\nlast");
    const QString name = writeBytes("t.htm", kBom + utf16Le(text));
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(name, kRead));
    EXPECT_TRUE(file.m_bUnicode);
    // With a marked file the flags end as typeBinary alone.
    EXPECT_EQ(file.m_nFlags, CUnicodeTextFile::typeBinary);
    EXPECT_EQ(readLines(file),
        QStringList(
            { QString::fromUtf8("שלום עולם"), QString::fromUtf8("abc\u010A\u050Ddef"), "", "lone LF", "last" }));
}

TEST_F(UnicodeTextFileTest, AnsiHebrewReadsAsItsUnicodeTwin)
{
    // "שָׁלוֹם €" in Windows-1255: letters, points (kept as separate characters) and the euro.
    const QByteArray ansi("\xF9\xC8\xD1\xEC\xE5\xC9\xED \x80\r\n\xF2\xE5\xEC\xED\r\n", 17);
    const QString expected1 = QString::fromUtf8("\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u20AC");
    const QString expected2 = QString::fromUtf8("עולם");
    const QString ansiPath = writeBytes("ansi.htm", ansi);

    // The same two lines written as UTF-16 must read back exactly like the code page file.
    CUnicodeTextFile twin;
    ASSERT_TRUE(twin.Open(path("twin.htm"), kCreateUnicode));
    twin.WriteString(expected1 + "\r\n" + expected2 + "\r\n");
    twin.Close();

    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(ansiPath, kRead));
    EXPECT_FALSE(file.m_bUnicode);
    EXPECT_EQ(readLines(file), QStringList({ expected1, expected2 }));
    EXPECT_EQ(readLines(path("twin.htm")), QStringList({ expected1, expected2 }));
}

TEST_F(UnicodeTextFileTest, CodePageLineEnds)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // Only an LF ends a line, and only the one CR right before it goes with it: "a\r\r\n" keeps
    // its first CR. An empty file gives no line at all, while "\r\n\n" gives two empty ones.
    const Case cases[] = {
        { "one\r\ntwo", { "one", "two" } }, // the last line without a line end comes whole
        { "one\ntwo\n", { "one", "two" } },
        { "\r\n\n", { "", "" } },
        { "a\rb\r", { "a\rb" } }, // a lone CR does not end a line
        { "a\r\r\n", { "a\r" } },
        { "", {} },
        { "x", { "x" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readLines(writeBytes("c.txt", c.bytes)), c.lines) << c.bytes.toStdString();
}

TEST_F(UnicodeTextFileTest, LongCodePageLineComesWhole)
{
    // E0 is א in Windows-1255, one byte to a character, so 5000 bytes must come back as one line
    // of 5000 characters, with "end" as the second.
    const QByteArray longLine(5000, '\xE0');
    EXPECT_EQ(
        readLines(writeBytes("long.htm", longLine + "\r\nend")), QStringList({ QString(5000, QChar(0x05D0)), "end" }));
}

TEST_F(UnicodeTextFileTest, CodePageWriteTurnsUnrepresentableCharactersIntoHash)
{
    CUnicodeTextFile file;
    ASSERT_TRUE(file.Open(path("ansi.txt"), kCreateCodePage));
    EXPECT_FALSE(file.m_bUnicode);
    // é is not in the code page, also when typed as e + combining acute; 😀 is one character.
    EXPECT_TRUE(file.WriteString(QString::fromUtf8("a\u20AC\u00E9e\u0301\U0001F600\u05E9\u05C1 \uFB2A\r\n")));
    file.Close();
    // In order: a, the euro as 80, one # each for é, e with its accent, and the emoji, then F9 D1
    // for ש with its point. The single character U+FB2A is taken apart into the same F9 D1 rather
    // than replaced. With the space and the line end that makes 12 bytes.
    EXPECT_EQ(readBytes("ansi.txt"), QByteArray("a\x80###\xF9\xD1 \xF9\xD1\r\n", 12));
}

TEST_F(UnicodeTextFileTest, Utf8CodePageReadsAndWrites)
{
    const QString text = QString::fromUtf8("שלום é");
    CUnicodeTextFile out;
    out.m_nCodePage = CUnicodeTextFile::codePageUtf8;
    ASSERT_TRUE(out.Open(path("u8.txt"), kCreateCodePage));
    out.WriteString(text + "\r\n");
    out.Close();
    // No mark is written in UTF-8, so the reader below has to be given the code page again. Here é
    // survives, where the code page of the test above turned it into #.
    EXPECT_EQ(readBytes("u8.txt"), text.toUtf8() + "\r\n");
    EXPECT_EQ(readLines(path("u8.txt"), kRead, CUnicodeTextFile::codePageUtf8), QStringList({ text }));
}

TEST_F(UnicodeTextFileTest, IsFileUnicodeLooksAtTheFirstTwoBytes)
{
    EXPECT_TRUE(CUnicodeTextFile::IsFileUnicode(writeBytes("bom.htm", kBom)));
    EXPECT_TRUE(CUnicodeTextFile::IsFileUnicode(writeBytes("bomtext.htm", kBom + utf16Le("a"))));
    // The mark in big endian order does not count, nor does its first byte alone; a missing file
    // is simply not Unicode.
    EXPECT_FALSE(CUnicodeTextFile::IsFileUnicode(writeBytes("be.htm", QByteArray("\xFE\xFF\x00\x61", 4))));
    EXPECT_FALSE(CUnicodeTextFile::IsFileUnicode(writeBytes("one.htm", QByteArray("\xFF", 1))));
    EXPECT_FALSE(CUnicodeTextFile::IsFileUnicode(writeBytes("empty.htm", QByteArray())));
    EXPECT_FALSE(CUnicodeTextFile::IsFileUnicode(path("missing.htm")));
}

TEST_F(UnicodeTextFileTest, OpenFailsWhereTheFileCannotBeOpened)
{
    CUnicodeTextFile file;
    EXPECT_FALSE(file.Open(path("missing.htm"), kRead));
    EXPECT_FALSE(file.Open(path("missing.htm"), CUnicodeTextFile::modeWrite));
    // Neither reading nor modeWrite by itself may create the file.
    EXPECT_FALSE(QFile::exists(path("missing.htm")));
    EXPECT_FALSE(file.Open(path("no/such/folder/x.htm"), kCreateUnicode));
    EXPECT_FALSE(file.Open(dir.path(), kRead));
    // After the failed opens the object can still be called: reading returns false without
    // touching the caller's text, and writing returns false.
    QString line = "unchanged";
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_EQ(line, "unchanged");
    EXPECT_FALSE(file.WriteString("x"));
}

} // namespace
