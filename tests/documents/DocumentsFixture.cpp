/*
 * Gives the document tests a folder with templates, a logo and a business row, and the means to
 * add rows and to read or compare finished pages. SetUp runs before each test; the Add methods
 * merge a test's columns over their defaults and pass them to Insert, which returns the key that
 * Link and the build need. Page decodes a written page for text checks, and ExpectGolden compares
 * its raw bytes with a stored file.
 */
#include "tests/documents/DocumentsFixture.h"

#include "common/UnicodeTextFile.h"
#include "documents/DocumentPages.h"
#include "resources/main/MainResources.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringDecoder>

void DocumentsTest::SetUp()
{
    // Comes first, as the steps below use the folder, the settings file and the database of the
    // base class.
    VaroxTest::SetUp();
    RegisterMainResources();
    // WriteTemplate opens its file inside this folder, so the folder has to exist before the first
    // template is written.
    QDir(m_dir.path()).mkdir(QStringLiteral("templates"));
    WriteTemplate(QStringLiteral("heb template 1.htm"),
        QStringLiteral("<div class='lh'>[שם העסק] - [סוג עסק]\r\n [מספר עסק]<br>[קובץ לוגו]תאריך: [תאריך]</div>\r\n"));
    WriteTemplate(QStringLiteral("eng template 1.htm"),
        QStringLiteral("<div class='lh'>[שם העסק בלועזית]<br>[קובץ לוגו]Date: [תאריך]</div>\r\n"));
    SetIni(QStringLiteral("IRSPermit"), QStringLiteral("953816"));
    // Tests change this row with an UPDATE that has no WHERE, so they count on it being there.
    Insert(QStringLiteral("TblSetup"),
        { { QStringLiteral("Setup_Name"), QStringLiteral("אורן תרגומים") },
            { QStringLiteral("Setup_EngName"), QStringLiteral("Oren Translations") },
            { QStringLiteral("Setup_BusinessType"), QStringLiteral("עוסק מורשה") },
            { QStringLiteral("Setup_BusinessNumber"), QStringLiteral("512345678") },
            { QStringLiteral("Setup_Logo"), QStringLiteral("logo.png") } });
    // The logo's picture, beside the pages that show it: a page leaves out a logo whose picture is not there.
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(Path(QStringLiteral("logo.png"))));
}

long DocumentsTest::Insert(const QString& table, const QVariantMap& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    // The map is walked once, in key order, so the column names, the question marks and the bound
    // values line up. Two columns give "(A,B) VALUES (?,?)". An empty map would give no valid
    // statement.
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')), params);
    // SQLite keeps here the largest key an AUTOINCREMENT table has given out. When a caller sets
    // the key itself, as with Invoice_Code 5, that key comes back as long as no larger one was
    // used before.
    return Scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), { table }).toLongLong();
}

void DocumentsTest::WriteTemplate(const QString& name, const QString& text)
{
    CUnicodeTextFile file;
    // A failed ASSERT_TRUE leaves this helper but not the test that called it, which goes on
    // without the template.
    ASSERT_TRUE(file.Open(Path(QStringLiteral("templates/") + name),
        CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
    file.WriteString(text);
}

long DocumentsTest::AddCustomer(const QString& name, const QVariantMap& more)
{
    QVariantMap values { { QStringLiteral("Customer_Name"), name },
        { QStringLiteral("Customer_Address"), QStringLiteral("רחוב הרצל 10") },
        { QStringLiteral("Customer_Address2"), QStringLiteral("תל אביב 6100101") },
        { QStringLiteral("Customer_BusinessID"), QStringLiteral("513000111") } };
    values.insert(more);
    return Insert(QStringLiteral("TblCustomer"), values);
}

long DocumentsTest::AddWork(long customerCode, const QString& issued, const QVariantMap& columns)
{
    // The key is cast because QVariant has no constructor for long. The time is added to the bare
    // date: "2026-12-01" is stored as "2026-12-01 00:00:00".
    QVariantMap values { { QStringLiteral("Work_CustomerCode"), qlonglong(customerCode) },
        { QStringLiteral("Work_IssueDate"), issued + QStringLiteral(" 00:00:00") } };
    values.insert(columns);
    return Insert(QStringLiteral("TblWork"), values);
}

long DocumentsTest::AddDocument(const QString& table, long customerCode, const QVariantMap& columns)
{
    QVariantMap values { { QStringLiteral("Invoice_CustomerCode"), qlonglong(customerCode) },
        { QStringLiteral("Invoice_StatusCode"), 1 }, { QStringLiteral("Invoice_VatValue"), 18.0 },
        { QStringLiteral("Invoice_Curr1_Code"), 1 },
        { QStringLiteral("Invoice_IssueDate"), QStringLiteral("2026-12-14 00:00:00") },
        { QStringLiteral("Invoice_DueDate"), QStringLiteral("2027-01-31 00:00:00") } };
    values.insert(columns);
    return Insert(table, values);
}

void DocumentsTest::Link(const QString& linkTable, long documentCode, long workCode)
{
    Insert(linkTable,
        { { QStringLiteral("InvoiceWork_InvoiceCode"), qlonglong(documentCode) },
            { QStringLiteral("InvoiceWork_WorkCode"), qlonglong(workCode) } });
}

QString DocumentsTest::Page(const QString& path) const
{
    QFile file(path);
    // A missing page reads as empty text, so a check that something is absent would pass on it;
    // pair such a check with one that finds something.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << path.toStdString() << " has no byte-order mark";
    QStringDecoder decode(QStringDecoder::Utf16LE);
    return decode(bytes.mid(2));
}

void DocumentsTest::ExpectGolden(const QString& path, const QString& expectedFile) const
{
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray actual = written.readAll();
    const QString expectedPath = QDir(QStringLiteral(DOCUMENTS_TEST_DATA)).filePath(expectedFile);
    // Unset or not a number counts as 0. In this mode the method returns before comparing, so
    // whatever the build wrote becomes the expected page and has to be looked at by hand.
    if (qEnvironmentVariableIntValue("VAROX_UPDATE_GOLDEN") == 1) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual);
        return;
    }
    QFile expected(expectedPath);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expectedPath.toStdString();
    const QByteArray wanted = expected.readAll();
    // The bytes decide, so the mark and the line ends count too; the text is decoded just for the
    // failure message. Each page gets its own decoder, because a decoder keeps state between
    // calls.
    if (actual != wanted) {
        QStringDecoder decodeActual(QStringDecoder::Utf16LE);
        QStringDecoder decodeWanted(QStringDecoder::Utf16LE);
        ADD_FAILURE() << expectedFile.toStdString()
                      << " differs.\nwritten:  " << QString(decodeActual(actual.mid(2))).toStdString()
                      << "\nexpected: " << QString(decodeWanted(wanted.mid(2))).toStdString();
    }
}

void DocumentsTest::ExpectGoldenPages(const QString& original, const QString& copy, const QString& mail) const
{
    // A fatal failure inside ExpectGolden ends that call alone, so the other pages are still
    // compared.
    ExpectGolden(DocumentPages::OriginalPath(), original);
    ExpectGolden(DocumentPages::CopyPath(), copy);
    ExpectGolden(DocumentPages::MailPath(), mail);
}
