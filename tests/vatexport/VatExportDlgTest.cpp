#include "tests/vatexport/VatExportFixture.h"

#include "common/DbOperation.h"
#include "platform/afx/Clock.h"
#include "resources/vatexport/resource.h"
#include "tests/support/CompanionAbout.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/ForeignDatabaseFile.h"
#include "vatexport/VatExportDlg.h"
#include "vatexport/VrxVatExportApp.h"

#include <QComboBox>
#include <QFile>

namespace {

QStringList comboItems(CVatExportDlg& d, int id)
{
    auto* combo = qobject_cast<QComboBox*>(d.ControlWidget(id));
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items += combo->itemText(i);
    return items;
}

} // namespace

// The program's window menu holds its About item, which opens the About box with the program's icon and name; the
// window shows the same icon.
TEST_F(VatExportTest, WindowMenuOpensTheAboutBox)
{
    ExpectAboutOffered(WindowMenuOf<CVatExportDlg>(driver), QStringLiteral("VrxVatExport"));
}

// The month before today is chosen; in January that is December of the previous year; when that month
// has no documents, the newest month that has some.
TEST_F(VatExportTest, PreselectedMonthFollowsTheClock)
{
    const qint64 customer = AddCustomer(QStringLiteral("1"));
    for (const char* date : { "2025-10-04 10:00:00", "2026-09-30 10:00:00", "2026-11-01 00:00:00",
             "2026-12-31 23:59:59", "2027-01-02 10:00:00" })
        AddDocument(QStringLiteral("TblInvoice"), customer, QString::fromLatin1(date), 100, 18);
    struct Case {
        QDate today;
        const char* chosen;
    } cases[] = {
        { QDate(2026, 12, 16), "11/2026" }, { QDate(2027, 1, 15), "12/2026" }, { QDate(2026, 10, 20), "9/2026" },
        { QDate(2026, 11, 1), "1/2027" }, // October 2026 has none (October 2025 is another year): the newest
    };
    for (const Case& c : cases) {
        Clock::Set(QDateTime(c.today, QTime(9, 0)));
        QString chosen;
        QStringList months;
        driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
            chosen = d.Text(IDC_VAT_MONTH);
            months = comboItems(d, IDC_VAT_MONTH);
            return d.Click(IDCANCEL);
        });
        CVatExportDlg dlg;
        dlg.DoModal();
        EXPECT_EQ(chosen, QLatin1String(c.chosen)) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(months,
            QStringList({ QStringLiteral("1/2027"), QStringLiteral("12/2026"), QStringLiteral("11/2026"),
                QStringLiteral("9/2026"), QStringLiteral("10/2025") }));
    }
}

TEST_F(VatExportTest, KindsFollowTheSettingsAndChangingTheKindRefillsTheMonths)
{
    SetIni(QStringLiteral("WorkInvoice"), 2);
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    const qint64 customer = AddCustomer(QStringLiteral("1"));
    AddDocument(QStringLiteral("TblInvoiceRec"), customer, QStringLiteral("2026-08-10 10:00:00"), 100, 18);
    AddDocument(QStringLiteral("TblInvoice"), customer, QStringLiteral("2026-07-10 10:00:00"), 100, 18);

    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        EXPECT_EQ(comboItems(d, IDC_VAT_KIND),
            QStringList(
                { QStringLiteral("חשבוניות מס"), QStringLiteral("חשבונות עסקה"), QStringLiteral("חשבוניות מס/קבלה") }));
        EXPECT_EQ(d.Text(IDC_VAT_KIND), QStringLiteral("חשבוניות מס/קבלה"));
        EXPECT_EQ(d.GetTableForKind(), QStringLiteral("TblInvoiceRec"));
        EXPECT_EQ(comboItems(d, IDC_VAT_MONTH), QStringList({ QStringLiteral("8/2026") }));
        d.SelectComboItem(IDC_VAT_KIND, 0);
        EXPECT_EQ(comboItems(d, IDC_VAT_MONTH), QStringList({ QStringLiteral("7/2026") }));
        d.SelectComboItem(IDC_VAT_KIND, 1);
        EXPECT_EQ(d.GetTableForKind(), QStringLiteral("TblInvoiceDeal"));
        EXPECT_TRUE(comboItems(d, IDC_VAT_MONTH).isEmpty());
        return d.Click(IDCANCEL);
    });
    CVatExportDlg dlg;
    dlg.DoModal();

    // A setting outside 0 to 2 chooses no kind: the tax invoices are read.
    SetIni(QStringLiteral("WorkInvoice"), 7);
    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        EXPECT_EQ(d.Text(IDC_VAT_KIND), QString());
        EXPECT_EQ(d.GetTableForKind(), QStringLiteral("TblInvoice"));
        EXPECT_EQ(d.Text(IDC_VAT_MONTH), QStringLiteral("7/2026"));
        return d.Click(IDCANCEL);
    });
    CVatExportDlg again;
    again.DoModal();
}

// A database with damaged pages: the program says so when it starts and still shows its months, but a tax file
// from it could lack records, so a run is refused (the message, which names the repair, is not said twice) and
// writes nothing: no file, and nothing to the database.
TEST_F(VatExportTest, ADamagedDatabaseIsSaidSoAtTheStartAndNoFileIsMadeFromIt)
{
    AddDocument(QStringLiteral("TblInvoice"), AddCustomer(QStringLiteral("513456780")),
        QStringLiteral("2026-11-10 10:00:00"), 100, 18);
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblBank")));
    const QByteArray before = DatabaseBytes(DatabasePath());
    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    ASSERT_TRUE(damaged.contains(QStringLiteral("תיקון בסיס הנתונים")));
    AnswerMessage(damaged);
    QString status;
    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        EXPECT_EQ(d.Text(IDC_VAT_MONTH), QStringLiteral("11/2026"));
        d.Click(IDOK);
        status = d.Text(IDC_VAT_STATUS);
        return d.Click(IDCANCEL);
    });
    CVrxVatExportApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(Messages(), QStringList { damaged }); // said at the start, not again by the refused run
    EXPECT_EQ(status, QStringLiteral("הקובץ לא נכתב"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
    EXPECT_EQ(DatabaseBytes(DatabasePath()), before);
}

// A file that is no database of the program (a text file, an empty file, another program's database) at the database
// setting: the program says so, naming the file and the setting that names it, as the main program does, and sends no
// one to the repair; no file is written, and nothing is written to the database file or beside it.
TEST_F(VatExportTest, AFileThatIsNoDatabaseIsSaidSoAndNoFileIsMade)
{
    for (const ForeignDatabaseFile& file : MakeForeignDatabaseFiles(Path(QStringLiteral("office")))) {
        SCOPED_TRACE(file.kind);
        SetIni(QStringLiteral("MDBFile"), file.path + u';');
        const QString told = DbOperation::NotDatabaseText(file.path);
        AnswerMessage(told);
        AnswerMessage(told);
        driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
            EXPECT_TRUE(d.Text(IDC_VAT_MONTH).isEmpty());
            return d.Click(IDCANCEL);
        });
        CVrxVatExportApp app;
        EXPECT_FALSE(app.InitInstance());
        // When the program starts, and when it reads its months.
        EXPECT_EQ(Messages(), (QStringList { told, told }));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
        EXPECT_TRUE(file.Unchanged());
        driver.ClearLog();
    }
}
