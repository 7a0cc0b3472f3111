#include "billing/details/InvoiceDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "common/DbOperation.h"
#include "common/RecordVersion.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "resources/main/resource.h"
#include "tests/billing/lists/BillingFixture.h"
#include "tests/support/DbClientProcess.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

// A details dialog holds a record while another PC changes it: the dialog's save is refused with one
// message, the other PC's change stays, and nothing else is written. The other PC is a real process
// working through the program's own code (or, for a plain edit, through its database layer).
namespace {
class StaleRecordSaveTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // Every row of every table but the skipped ones, as text: what a refused save must leave as it found.
    QStringList Contents(const QStringList& skipped = {})
    {
        QStringList rows;
        DbOperation db;
        EXPECT_TRUE(db.Open(true));
        CADORecordset tables;
        EXPECT_TRUE(db.QueryQuiet(tables,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                           "ORDER BY name")));
        for (; !tables.IsEOF(); tables.MoveNext()) {
            const QString table = tables.GetFieldValue(0).toString();
            if (skipped.contains(table))
                continue;
            CADORecordset rs;
            EXPECT_TRUE(db.QueryQuiet(rs, QStringLiteral("SELECT * FROM ") + table));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                QStringList values { table };
                for (int i = 0; i < rs.GetFieldCount(); ++i)
                    values << rs.GetFieldValue(i).toString();
                rows << values.join(u'|');
            }
        }
        return rows;
    }

    // The other PC's change, made while the dialog is open; then the database as that change left it.
    QStringList ChangeElsewhere(DbClientProcess& other, const QString& line, const QString& answer)
    {
        EXPECT_EQ(other.Send(line), answer) << line.toStdString();
        return Contents(m_skipped);
    }

    // The dialog's save was refused with the one message, and the database stands as the other PC left it.
    void ExpectRefused(const QStringList& afterOtherPc)
    {
        EXPECT_EQ(Messages(), QStringList { RecordVersion::ChangedText() });
        EXPECT_EQ(Contents(m_skipped), afterOtherPc);
    }

    long m_customer = 0;
    QStringList m_skipped;
};
}

// PC A opens a tax invoice, PC B cancels it, A changes the subject and saves: the invoice stays cancelled
// with its one reversal row, and the customer's open invoices are not counted up again.
TEST_F(StaleRecordSaveTest, ATaxInvoiceCancelledElsewhereIsNotSavedOver)
{
    const long work = AddWork(m_customer);
    const long invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 100, 17, 117);
    Link(QStringLiteral("TblInvoiceWork"), invoice, work);
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = 1"));
    DbClientProcess other(QStringLiteral("varox-test-billing-writer"), { m_dir.path() });
    QStringList afterOtherPc;
    driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
        afterOtherPc = ChangeElsewhere(other, QStringLiteral("cancel TblInvoice %1").arg(invoice), "made 1");
        d.Type(IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
        return d.Click(IDC_DOC_SAVE);
    });
    AnswerMessage(RecordVersion::ChangedText());
    CInvoiceListDlg list;
    list.m_nCode = int(invoice);
    list.DoModal();

    ExpectRefused(afterOtherPc);
    EXPECT_EQ(
        Row(QStringLiteral("SELECT i.Invoice_StatusCode, i.Invoice_Desc, c.Customer_DueInvoices FROM TblInvoice i "
                           "JOIN TblCustomer c ON c.Customer_Code = i.Invoice_CustomerCode")),
        (QVariantList { 3, QString(), 0 }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRev")).toInt(), 1);
}

// PC A opens a work, PC B cancels it, A changes its description and saves: the work stays cancelled.
TEST_F(StaleRecordSaveTest, AWorkCancelledElsewhereIsNotSavedOver)
{
    const long work = AddWork(m_customer);
    Exec(QStringLiteral("UPDATE TblWork SET Work_StatusCode = 1, Work_Num = 1, Work_Desc = 'חוזה'"));
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_OpenWorks = 1"));
    DbClientProcess other(QStringLiteral("varox-test-billing-writer"), { m_dir.path() });
    QStringList afterOtherPc;
    driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
        afterOtherPc = ChangeElsewhere(other, QStringLiteral("cancelworks %1").arg(work), "made 1");
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(RecordVersion::ChangedText());
    CWorkListDlg list;
    list.m_nWorkCode = work;
    list.DoModal();

    ExpectRefused(afterOtherPc);
    EXPECT_EQ(Row(QStringLiteral("SELECT s.Status_Name, w.Work_Desc FROM TblWork w JOIN TblWorkStatus s ON "
                                 "s.Status_Code = w.Work_StatusCode")),
        (QVariantList { QStringLiteral("מבוטל"), QStringLiteral("חוזה") }));
}

// PC A opens a customer, PC B changes its phone, A renames it and saves: B's phone stays and the name is
// not changed. A change of a column the form neither shows nor saves (its stored count of open works)
// does not hold A's save back. (The form's price lists are rows of their own that the form writes as it
// works, not part of the customer's record.)
TEST_F(StaleRecordSaveTest, ACustomerChangedElsewhereIsNotSavedOver)
{
    m_skipped = QStringList { QStringLiteral("TblTariff") };
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    struct Case {
        const char* change;
        bool refused;
    };
    const Case cases[] = {
        { "UPDATE TblCustomer SET Customer_Phone = '03-5551234'", true },
        { "UPDATE TblCustomer SET Customer_OpenWorks = 4", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        driver.ClearLog();
        Exec(QStringLiteral("UPDATE TblCustomer SET Customer_Name = 'אורן תרגומים', Customer_Phone = ''"));
        QStringList afterOtherPc;
        driver.Answer<CCustomerDlg>([&](CCustomerDlg& d) {
            afterOtherPc = ChangeElsewhere(other, QLatin1String(c.change), "ok");
            d.Type(IDC_CUST_NAME, QStringLiteral("אורן תרגומים בע\"מ"));
            return d.Click(IDC_DETAILS_SAVE);
        });
        if (c.refused)
            AnswerMessage(RecordVersion::ChangedText());
        CCustomerListDlg list;
        list.m_nOpenCode = m_customer;
        list.DoModal();
        if (c.refused) {
            ExpectRefused(afterOtherPc);
            EXPECT_EQ(Row(QStringLiteral("SELECT Customer_Name, Customer_Phone FROM TblCustomer")),
                (QVariantList { QStringLiteral("אורן תרגומים"), QStringLiteral("03-5551234") }));
        } else {
            EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText()));
            EXPECT_EQ(Row(QStringLiteral("SELECT Customer_Name, Customer_OpenWorks FROM TblCustomer")),
                (QVariantList { QStringLiteral("אורן תרגומים בע\"מ"), 4 }));
        }
    }
}
