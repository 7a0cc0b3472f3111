#include "tests/printing/PrintingFixture.h"

#include "common/UnicodeTextFile.h"
#include "platform/web/PrintSetup.h"
#include "resources/main/MainResources.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

void PrintingTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
    SetIni(QStringLiteral("PausePrint"), 0);
    m_printed = Path(QStringLiteral("printed.pdf"));
    AfxPrinter().setOutputFormat(QPrinter::PdfFormat);
    AfxPrinter().setOutputFileName(m_printed);
    AfxSetPrintDialogHandler([this](QPrinter&) {
        ++m_printDialogs;
        return m_acceptPrintDialog;
    });
}

void PrintingTest::TearDown()
{
    AfxSetPrintDialogHandler(nullptr);
    VaroxTest::TearDown();
}

void PrintingTest::WritePages(const QString& mark)
{
    for (const char* name : { "orig.htm", "copy.htm", "m.htm" }) {
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(Path(QLatin1String(name)),
            CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
        ASSERT_TRUE(file.WriteString(QStringLiteral("<html><head><meta http-equiv='content-type' "
                                                    "content='text/html;charset=windows-1255' /></head>"
                                                    "<body dir=rtl><p>%1 %2</p></body></html>")
                                         .arg(QLatin1String(name), mark)));
        file.Close();
    }
}

QByteArray PrintingTest::FileBytes(const QString& relative) const
{
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintingTest::WriteLetterhead()
{
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("templates")));
    for (const auto& [name, text] : { std::pair { "heb", QStringLiteral("<div>[שם העסק] תאריך: [תאריך]</div>") },
             std::pair { "eng", QStringLiteral("<div>[שם העסק בלועזית] Date: [תאריך]</div>") } }) {
        CUnicodeTextFile letterhead;
        ASSERT_TRUE(letterhead.Open(Path(QStringLiteral("templates/%1 template 1.htm").arg(QLatin1String(name))),
            CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
        letterhead.WriteString(text);
        letterhead.Close();
    }
}

QString PrintingTest::PageText(const QString& relative) const
{
    const QByteArray bytes = FileBytes(relative);
    if (!bytes.startsWith("\xFF\xFE"))
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), bytes.size() / 2 - 1);
}

CPrintHandOff::Builder PrintingTest::RecordingBuilder(bool result)
{
    return [this, result](long code, int english, int mode) {
        const long printed
            = Scalar(QStringLiteral("SELECT Invoice_Printed FROM TblInvoice WHERE Invoice_Code = ?"), { qint64(code) })
                  .toLongLong();
        m_builds.append({ code, english, mode, printed });
        if (result)
            WritePages(QStringLiteral("mode %1").arg(mode));
        return result;
    };
}

long PrintingTest::AddTaxInvoice(long customer, int statusCode)
{
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_StatusCode, Invoice_Printed, "
                        "Invoice_IssueDate, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue, "
                        "Invoice_Curr1_Code, Invoice_Curr2_Code) VALUES (%1, %2, 0, '2026-12-16 00:00:00', 1000, 170, "
                        "1170, 17, 1, 1)")
             .arg(customer)
             .arg(statusCode));
    return LastCode(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"));
}

void PrintingTest::AddContact(long customer, const QString& name, const QVariant& email)
{
    Exec(QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_Email, Contact_CustomerCode) VALUES (?, ?, %1)")
             .arg(customer),
        { name, email });
}

bool PrintingTest::WaitShown()
{
    return WaitUntil([this] { return !QFile::exists(Path(QStringLiteral("orig.htm"))); });
}

bool PrintingTest::Printed() const
{
    return QFileInfo(m_printed).size() > 0;
}
