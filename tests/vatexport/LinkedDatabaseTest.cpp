#include "tests/vatexport/VatExportFixture.h"

#include "resources/vatexport/resource.h"
#include "tests/support/LinkedDatabase.h"
#include "vatexport/VatExportDlg.h"
#include "vatexport/VrxVatExportApp.h"

#include <QFile>

// A sound database reached through a symbolic link (a link to the file, or the file in a linked folder) is exported
// as any other: the program's start does not call it damaged, and the run writes the month's file.
TEST_F(VatExportTest, ADatabaseReachedThroughALinkIsExported)
{
    AddDocument(QStringLiteral("TblInvoice"), AddCustomer(QStringLiteral("513456780")),
        QStringLiteral("2026-11-05 10:00:00"), 1000, 180);
    for (const QString& path : LinkedDatabasePaths(DatabasePath(), Path(QString()))) {
        SCOPED_TRACE(path.toStdString());
        SetIni(QStringLiteral("MDBFile"), path + u';');
        QFile::remove(Path(QStringLiteral("pcn874.txt")));
        QString status;
        driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
            d.SelectComboItem(IDC_VAT_KIND, 0);
            d.SelectComboText(IDC_VAT_MONTH, QStringLiteral("11/2026"));
            d.Click(IDOK);
            status = d.Text(IDC_VAT_STATUS);
            return d.Click(IDCANCEL);
        });
        CVrxVatExportApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(status, QStringLiteral("הקובץ מוכן"));
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        EXPECT_TRUE(ResultBytes().contains("S"));
    }
}
