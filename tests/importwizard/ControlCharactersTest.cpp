#include "tests/importwizard/ImportWizardFixture.h"

#include "common/DbOperation.h"
#include "openformat/FixedWidthRecord.h"
#include "openformat/OpenFormatExport.h"
#include "tests/support/FixedWidthFile.h"

#include <QDir>
#include <QFile>

// A CR inside a line, a tab, a vertical tab or a form feed inside a field of the file is stored as a space: the
// customer's texts stand on one line, and the open-format file made from them keeps every record one line of its
// width, each field where the record's layout puts it.
TEST_F(ImportWizardTest, ControlCharactersInsideFieldsAreStoredAsSpaces)
{
    const QString path = WriteFile(QStringLiteral("pasted.csv"),
        "Company Name,First Name,Last Name,Phone,Street,City\r\n"
        "Cohen\rLtd,Dana,Le\tvi,04\t8123456,Herzl\v5\t,Hai\ffa\r\n");
    ASSERT_TRUE(ImportAll(path));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_Name || '|' || Customer_Address || '|' || Customer_Address2 || "
                                    "'|' || Customer_Phone FROM TblCustomer"))
                  .toString(),
        QStringLiteral("Cohen Ltd|Herzl 5|Hai fa|04 8123456"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Contact_Name FROM TblContact")).toString(), QStringLiteral("Le vi Dana"));

    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber) VALUES ('ורוקס', '512345678')"));
    Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                        "Invoice_FinalCost_Curr1, Invoice_WithVat) SELECT Customer_Code, '2026-05-01 00:00:00', 2, "
                        "300, 300 FROM TblCustomer"));
    OpenFormatHeader header;
    DbOperation db;
    ASSERT_TRUE(db.Open(true));
    ASSERT_TRUE(OpenFormatExport::ReadBusinessDetails(db, header));
    header.primaryId = QStringLiteral("202612161030003");
    header.from = QDate(2026, 1, 1);
    header.to = QDate(2026, 12, 31);
    header.processed = FixedNow();
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("run"))));
    OpenFormatExport run(header, false, false);
    ASSERT_TRUE(run.Run(db, Path(QStringLiteral("run"))));

    QFile data(Path(QStringLiteral("run/bkmvdata.txt")));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = CrLfRecords(data.readAll());
    ExpectRecordLengths(records,
        { { "A100", OpenFormatRecords::kA100Length }, { "C100", OpenFormatRecords::kC100Length },
            { "Z900", OpenFormatRecords::kZ900Length } });
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[1].mid(57, 50), FixedWidthRecord::FormatAlpha(QStringLiteral("Cohen Ltd"), 50));
    EXPECT_EQ(records[1].mid(107, 50), FixedWidthRecord::FormatAlpha(QStringLiteral("Herzl 5"), 50));
    EXPECT_EQ(records[1].mid(167, 30), FixedWidthRecord::FormatAlpha(QStringLiteral("Hai fa"), 30));
    EXPECT_EQ(records[1].mid(237, 15), FixedWidthRecord::FormatAlpha(QStringLiteral("04 8123456"), 15));
}
