/*
 * Exercises IniFile against real files, each test in a temporary directory of its own that
 * vanishes with the test. Most checks write through IniFile and read back through it; where the
 * stored form matters, the raw bytes are fetched with contents or planted with writeBytes, going
 * round the class. The later tests put a second writer on the same path: a fresh IniFile for a
 * restart, another live IniFile for a foreign change, and two processes running at once. Values
 * are checked together with what surrounds them, so that a rewrite which loses a neighbouring key
 * or doubles a section is noticed.
 */
#include "platform/afx/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// expected bytes fails without a separate message about opening.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

TEST(IniFileTest, SectionsAndKeysCompareWithoutCase)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("varox.ini"));
    EXPECT_TRUE(ini.WriteString("General", "SecondDoc", "0"));
    EXPECT_EQ(ini.ReadInt("GENERAL", "seconddoc", 1), 0);
    // The section and the key are both spelled differently from the first write. The write must
    // find the existing entry and change its value alone: the byte check below still expects the
    // first spelling, SecondDoc, and no second line.
    EXPECT_TRUE(ini.WriteInt("general", "SECONDDOC", 1));
    EXPECT_EQ(ini.ReadInt("General", "SecondDoc", 5), 1);
    // One key, written in place, with the section name kept literally.
    EXPECT_EQ(contents(dir.filePath("varox.ini")), QByteArray("[General]\r\nSecondDoc=1\r\n"));
}

TEST(IniFileTest, MissingKeysGiveTheDefaultAndTextsStayAsWritten)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("varox.ini"));
    EXPECT_EQ(ini.ReadString("General", "HomePage", "none"), "none");
    EXPECT_EQ(ini.ReadInt("General", "Debug", 7), 7);
    // The slashes and the closing semicolon belong to the value; the read below expects the
    // semicolon back, so it must not be taken for the start of a comment.
    EXPECT_TRUE(ini.WriteString("General", "MDBFile", "/srv/office/vc_db.sqlite;"));
    EXPECT_TRUE(ini.WriteString("Other", "Caption", QString::fromUtf8("תרגום")));
    EXPECT_EQ(ini.ReadString("General", "MDBFile", {}), "/srv/office/vc_db.sqlite;");
    EXPECT_EQ(ini.ReadString("Other", "Caption", {}), QString::fromUtf8("תרגום"));
    // MDBFile exists, but under General: a key is looked for within its own section.
    EXPECT_FALSE(ini.HasKey("Other", "MDBFile"));
}

TEST(IniFileTest, ValueWithLineBreakIsRefused)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("varox.ini"));
    EXPECT_TRUE(ini.WriteString("General", "LastQuery", "SELECT 1"));
    // Written as it stands, the text after the line break would become a line of its own, a key
    // FirstRun with the value 0. The call has to return false and leave the earlier value in
    // place.
    EXPECT_FALSE(ini.WriteString("General", "LastQuery", "SELECT 1\nFirstRun=0"));
    EXPECT_EQ(ini.ReadString("General", "LastQuery", {}), "SELECT 1");
    EXPECT_FALSE(ini.HasKey("General", "FirstRun"));
}

TEST(IniFileTest, NumbersReadAsTheLeadingInteger)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("varox.ini"));
    // The digits at the front count and the rest is dropped, so "2 screens" reads as 2. "yes" has
    // no leading digits and reads as 0, not as the default 5: the default is for a missing key,
    // not for a text that is no number.
    ini.WriteString("General", "OnLoad", "2 screens");
    ini.WriteString("General", "Debug", "yes");
    EXPECT_EQ(ini.ReadInt("General", "OnLoad", 0), 2);
    EXPECT_EQ(ini.ReadInt("General", "Debug", 5), 0);
}

namespace {
// Replaces the whole content of the file. A failed ASSERT leaves this helper but not the calling
// test, which runs on after it with the failure recorded.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Splits each 16-bit unit into two bytes by hand, so the result does not depend on the byte order
// of the machine. The letter U+05EA becomes EA 05 in little-endian and 05 EA in big-endian order.
QByteArray utf16(const QString& text, bool littleEndian, bool mark)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    if (mark)
        bytes.prepend(littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2));
    return bytes;
}
}

// A file another editor saved in another encoding is read as what it is, and a rewrite (as at every
// start) keeps every value and never adds a second [General].
TEST(IniFileTest, FilesInOtherEncodingsAreReadAsSuchAndSurviveARewrite)
{
    const QString caption = QString::fromUtf8("תרגום");
    // "תרגום" in Windows-1255.
    const QByteArray captionAnsi("\xFA\xF8\xE2\xE5\xED");
    const QString text = QStringLiteral("[General]\r\nCaption=") + caption + QStringLiteral("\r\nOnLoad=1\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray startsWith; // of the rewritten file
    };
    // The expected starts show which encoding a rewrite chooses: Windows-1255 goes to UTF-8
    // without a mark, UTF-8 keeps its mark, and each UTF-16 form ends as little-endian with a
    // mark. The UTF-16 starts contain a zero byte, so their length of 5 is given; without it the
    // array would end at that zero.
    const Case cases[] = {
        { "Windows-1255", "[General]\r\nCaption=" + captionAnsi + "\r\nOnLoad=1\r\n", "[General]" },
        { "Windows-1255 beside UTF-8",
            "[General]\r\nCaption=" + captionAnsi + "\r\nOnLoad=1\r\nName=" + QString::fromUtf8("שם").toUtf8() + "\r\n",
            "[General]" },
        { "UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8(), "\xEF\xBB\xBF[General]" },
        { "UTF-16 with a mark", utf16(text, true, true), QByteArray("\xFF\xFE[\0G", 5) },
        { "UTF-16 without a mark", utf16(text, true, false), QByteArray("\xFF\xFE[\0G", 5) },
        { "UTF-16 big-endian", utf16(text, false, true), QByteArray("\xFF\xFE[\0G", 5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("varox.ini");
        writeBytes(path, c.bytes);
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("General", "Caption", {}), caption);
        EXPECT_EQ(ini.ReadInt("General", "OnLoad", 0), 1);
        // One new key and one existing key, so that both adding a line and replacing a value go
        // through the rewrite.
        EXPECT_TRUE(ini.WriteString("General", "Version", "1.10"));
        EXPECT_TRUE(ini.WriteInt("General", "OnLoad", 2));

        IniFile again(path); // the next start
        EXPECT_EQ(again.ReadString("General", "Caption", {}), caption);
        EXPECT_EQ(again.ReadString("General", "Version", {}), "1.10");
        EXPECT_EQ(again.ReadInt("General", "OnLoad", 0), 2);
        const QByteArray written = contents(path);
        EXPECT_TRUE(written.startsWith(c.startsWith));
        // Skips the two bytes of the mark and halves the remaining byte count to get UTF-16 units.
        // The U+FFFD check below relies on this decoding: a Windows-1255 byte left in a UTF-8 file
        // would turn into that replacement character.
        const QString decoded = written.startsWith("\xFF\xFE")
            ? QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2), (written.size() - 2) / 2)
            : QString::fromUtf8(written);
        EXPECT_EQ(decoded.count(QStringLiteral("[General]")), 1);
        EXPECT_FALSE(decoded.contains(QChar(0xFFFD)));
    }
}

// Reading a key before every statement must not read the whole file each time; a change by another
// program (another IniFile) is seen at the next read.
TEST(IniFileTest, ReadsComeFromTheCacheUntilTheFileChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("varox.ini");
    QByteArray large = "[General]\r\nDebug=0\r\n";
    for (int n = 0; n < 5000; ++n)
        large += "[Section" + QByteArray::number(n) + "]\r\nKey=" + QByteArray(40, 'v') + "\r\n";
    writeBytes(path, large);

    IniFile ini(path);
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(ini.ReadInt("General", "Debug", 5), 0);
    EXPECT_EQ(ini.FileReads(), 1);

    IniFile other(path);
    // The new value is as long as the old one, 0 against 1, so the file keeps its size and a
    // comparison of sizes alone would miss the change.
    ASSERT_TRUE(other.WriteInt("General", "Debug", 1));
    EXPECT_EQ(ini.ReadInt("General", "Debug", 5), 1);
    EXPECT_EQ(ini.FileReads(), 2);
    // Its own writes do not make it read the file again.
    ASSERT_TRUE(ini.WriteString("General", "LastQuery", "SELECT 1"));
    EXPECT_EQ(ini.ReadString("General", "LastQuery", {}), "SELECT 1");
    EXPECT_EQ(ini.FileReads(), 2);

    // An editor that rewrites the file in place.
    QByteArray edited = contents(path);
    edited.replace("Debug=1", "Debug=17");
    writeBytes(path, edited);
    EXPECT_EQ(ini.ReadInt("General", "Debug", 5), 17);
}

// Two programs writing the file at once: every key of both is there afterwards.
TEST(IniFileTest, TwoProgramsWritingAtOnceLoseNoKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("varox.ini");
    IniFile ini(path);
    // Written before the two processes start, so both add to a [General] that already exists, and
    // there is a non-ASCII value to lose if a rewrite goes wrong.
    ASSERT_TRUE(ini.WriteString("General", "Caption", QString::fromUtf8("תרגום")));
    constexpr int kKeys = 300;
    QProcess first;
    QProcess second;
    // Both are started before either is waited for, so that their writes can overlap. The prefixes
    // A and B keep the key names apart: a missing key is then a lost update and not one writer
    // replacing the other's value.
    first.start(QString::fromUtf8(VAROX_INI_WRITER), { path, "A", QString::number(kKeys) });
    second.start(QString::fromUtf8(VAROX_INI_WRITER), { path, "B", QString::number(kKeys) });
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    int missing = 0;
    for (int n = 0; n < kKeys; ++n) {
        // Key A7 must hold 7, and so on. The default of -1 equals no index, so an absent key
        // counts as missing just as a wrong value does, and the 600 lookups end in one figure.
        missing += ini.ReadInt("General", "A" + QString::number(n), -1) == n ? 0 : 1;
        missing += ini.ReadInt("General", "B" + QString::number(n), -1) == n ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ini.ReadString("General", "Caption", {}), QString::fromUtf8("תרגום"));
    EXPECT_EQ(QString::fromUtf8(contents(path)).count(QStringLiteral("[General]")), 1);
}
