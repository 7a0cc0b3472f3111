#include "platform/afx/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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
    EXPECT_TRUE(ini.WriteString("General", "MDBFile", "/srv/office/vc_db.sqlite;"));
    EXPECT_TRUE(ini.WriteString("Other", "Caption", QString::fromUtf8("תרגום")));
    EXPECT_EQ(ini.ReadString("General", "MDBFile", {}), "/srv/office/vc_db.sqlite;");
    EXPECT_EQ(ini.ReadString("Other", "Caption", {}), QString::fromUtf8("תרגום"));
    EXPECT_FALSE(ini.HasKey("Other", "MDBFile"));
}

TEST(IniFileTest, ValueWithLineBreakIsRefused)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("varox.ini"));
    EXPECT_TRUE(ini.WriteString("General", "LastQuery", "SELECT 1"));
    EXPECT_FALSE(ini.WriteString("General", "LastQuery", "SELECT 1\nFirstRun=0"));
    EXPECT_EQ(ini.ReadString("General", "LastQuery", {}), "SELECT 1");
    EXPECT_FALSE(ini.HasKey("General", "FirstRun"));
}

TEST(IniFileTest, NumbersReadAsTheLeadingInteger)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("varox.ini"));
    ini.WriteString("General", "OnLoad", "2 screens");
    ini.WriteString("General", "Debug", "yes");
    EXPECT_EQ(ini.ReadInt("General", "OnLoad", 0), 2);
    EXPECT_EQ(ini.ReadInt("General", "Debug", 5), 0);
}
