#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/DocumentLists.h"
#include "billing/lists/InvoiceDealListDlg.h"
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
// Another program (a real second process) takes the write lock as a dialog opened from a form closes, so the
// form cannot tell then whether what that dialog wrote is its own. The other program then lets the lock go
// having changed nothing, still holds it at the form's first Save, or changes the form's record before it lets
// go: how each Save of the form ends.
enum class Other { LetsGo, HoldsAtSave, Changes };

// The form's Save after the other program's part: the save goes through (true), or the form stays open with what
// was typed in typedId.
bool SaveAfter(Other then, DbClientProcess& other, CDialog& d, int saveId, int typedId, const QString& change)
{
    if (then == Other::Changes) {
        EXPECT_EQ(other.Send(change), QStringLiteral("ok"));
        EXPECT_EQ(other.Send(QStringLiteral("commit")), QStringLiteral("ok"));
    } else if (then == Other::LetsGo) {
        EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
    }
    const QString typed = d.Text(typedId);
    if (then != Other::LetsGo) {
        EXPECT_EQ(d.Click(saveId), 0) << "the dialog closed";
        EXPECT_EQ(d.Text(typedId), typed);
    }
    if (then == Other::Changes)
        return false;
    if (then == Other::HoldsAtSave) {
        EXPECT_EQ(other.Send(QStringLiteral("rollback")), QStringLiteral("ok"));
    }
    EXPECT_EQ(d.Click(saveId), IDOK);
    return true;
}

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

    // A refused save leaves the dialog open with what was typed; the user closes it.
    static int ExpectKeptOpen(CDialog& d, int saveId, int typedId, const QString& typed)
    {
        EXPECT_EQ(d.Click(saveId), 0) << "the dialog closed";
        EXPECT_EQ(d.Text(typedId), typed);
        return d.Click(IDCANCEL);
    }

    // A work of the customer with number 1, billed by an unprinted tax invoice of 100 + 17.
    void AddBilledWork()
    {
        m_work = AddWork(m_customer);
        Exec(QStringLiteral("UPDATE TblWork SET Work_StatusCode = 1, Work_Num = 1, Work_Desc = 'חוזה', "
                            "Work_FinalCost = 100"));
        m_invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 100, 17, 117);
        Link(QStringLiteral("TblInvoiceWork"), m_invoice, m_work);
        CDocumentLists::InstallLinks();
    }

    // Opens the work from the works list; the form runs script, then the new description is typed and saved.
    void EditWork(const std::function<void(CWorkDlg&)>& script)
    {
        driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
            script(d);
            d.Type(IDC_WORK_COMMENT, QStringLiteral("חוזה שכירות"));
            return d.Click(IDC_DETAILS_SAVE);
        });
        CWorkListDlg list;
        list.m_nWorkCode = m_work;
        list.DoModal();
    }

    // The billed work's tax invoice paid by a receipt of the same work: linked to it and in the paid status.
    void AddPaidInvoice()
    {
        AddBilledWork();
        m_receipt = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, 100, 17, 117);
        Link(QStringLiteral("TblInvoiceRecWork"), m_receipt, m_work);
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_RecCode = ?, Invoice_StatusCode = (SELECT Status_Code "
                            "FROM TblInvoiceStatus WHERE Status_Default = 2)"),
            { qlonglong(m_receipt) });
    }

    // Opens the tax invoice from its list; its form runs script.
    void OpenInvoice(const std::function<int(CInvoiceDlg&)>& script)
    {
        driver.Answer<CInvoiceDlg>(script);
        CInvoiceListDlg list;
        list.m_nCode = int(m_invoice);
        list.DoModal();
    }

    // A round of a form for each part the other program plays, with the program's wait shortened: round sets the
    // database up, opens the form and saves it through SaveAfter, with the other program taking the write lock as
    // the form's own step ends. Each round shows no message but the busy one (the lock held at the Save) or the
    // refusal (the other program's change).
    void ForEachPartOfTheOther(const std::function<void(Other, DbClientProcess&)>& round)
    {
        const QString busy = DbOperation::CauseText(AdoError::Cause::Busy);
        const int patience = CADODatabase::BusyTimeout();
        CADODatabase::SetBusyTimeout(500);
        DbClientProcess other;
        ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
        for (const Other then : { Other::LetsGo, Other::HoldsAtSave, Other::Changes }) {
            SCOPED_TRACE(int(then));
            driver.ClearLog();
            const QString message = then == Other::HoldsAtSave ? busy
                : then == Other::Changes                       ? RecordVersion::ChangedText()
                                                               : QString();
            if (!message.isEmpty())
                AnswerMessage(message);
            round(then, other);
            EXPECT_EQ(Messages(), message.isEmpty() ? QStringList() : QStringList { message });
        }
        CADODatabase::SetBusyTimeout(patience);
    }

    long m_customer = 0;
    long m_receipt = 0;
    long m_work = 0;
    long m_invoice = 0;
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
        return ExpectKeptOpen(d, IDC_DOC_SAVE, IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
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
        return ExpectKeptOpen(d, IDC_DETAILS_SAVE, IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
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
            if (c.refused)
                return ExpectKeptOpen(d, IDC_DETAILS_SAVE, IDC_CUST_NAME, QStringLiteral("אורן תרגומים בע\"מ"));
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

// What the work's form does through the documents it opens is its own: a receipt made from its tax invoice,
// the invoice printed (which writes the work's VAT percent and rate), the invoice cancelled (which frees the
// work); and another PC's print writes only those two columns, which the form neither shows nor saves. The
// typed comment is stored each time (the comment, which no document shows: a cancelled document keeps the
// work's description on its copy).
TEST_F(StaleRecordSaveTest, AWorkFormSavesAfterItsOwnDocumentStepsAndAnotherPcsPrint)
{
    RecordPrints();
    Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 18 WHERE Value_Desc = 'VAT'"));
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    enum class Step { Receipt, Print, Cancel, PrintElsewhere };
    for (const Step step : { Step::Receipt, Step::Print, Step::Cancel, Step::PrintElsewhere }) {
        SCOPED_TRACE(int(step));
        Exec(QStringLiteral("DELETE FROM TblWork"));
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceWork"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceRec"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceRecWork"));
        driver.ClearLog();
        AddBilledWork();
        if (step == Step::Receipt) {
            driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_TAX_CREATE_RECEIPT); });
            driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) { return d.Click(IDCANCEL); });
        } else if (step == Step::Print) {
            driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); });
            AnswerMessage(QStringLiteral("הדפסת החשבונית תסגור אותה"));
        } else if (step == Step::Cancel) {
            driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_DELETE); });
            AnswerMessage(QStringLiteral("תסומן כמבוטלת"));
        }
        EditWork([&](CWorkDlg& d) {
            if (step == Step::PrintElsewhere)
                EXPECT_EQ(other.Send(QStringLiteral("UPDATE TblWork SET Work_VATValue = 17, Work_CurrencyValue = 1")),
                    QStringLiteral("ok"));
            else
                d.Click(IDC_WORK_TAX_OPEN);
            if (step == Step::Receipt) {
                // The form shows the receipt it now has.
                EXPECT_EQ(d.Text(IDC_WORK_RECEIPT_NUM).isEmpty(), false);
                EXPECT_TRUE(d.IsEnabled(IDC_WORK_RECEIPT_OPEN));
            }
        });
        EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText())) << Messages().join(u'|').toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_Comment FROM TblWork")).toString(), QStringLiteral("חוזה שכירות"));
        const bool printed = step == Step::Print || step == Step::PrintElsewhere;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_VATValue FROM TblWork")).toDouble(), printed ? 17 : 0);
        if (step == Step::Cancel) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT s.Status_Name FROM TblInvoice i JOIN TblInvoiceStatus s ON "
                                            "s.Status_Code = i.Invoice_StatusCode"))
                          .toString(),
                QStringLiteral("מבוטל"));
        }
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRecWork")).toInt(), step == Step::Receipt ? 1 : 0);
    }
}

// PC B changes the description the form shows while PC A has it open: A's save is refused, and its form
// stays open with what A typed.
TEST_F(StaleRecordSaveTest, AnotherPcsChangeOfAShownFieldIsStillRefused)
{
    AddBilledWork();
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    QStringList afterOtherPc;
    driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
        afterOtherPc = ChangeElsewhere(other, QStringLiteral("UPDATE TblWork SET Work_Comment = 'דחוף'"), "ok");
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
        return ExpectKeptOpen(d, IDC_DETAILS_SAVE, IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
    });
    AnswerMessage(RecordVersion::ChangedText());
    CWorkListDlg list;
    list.m_nWorkCode = m_work;
    list.DoModal();
    ExpectRefused(afterOtherPc);
}

// PC A opens a new work for a customer, PC B deletes the customer (it has no works yet), A saves: nothing is
// stored, and one message says why; the form stays open.
TEST_F(StaleRecordSaveTest, ANewWorkIsNotSavedForACustomerDeletedMeanwhile)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
        EXPECT_EQ(other.Send(QStringLiteral("DELETE FROM TblCustomer")), QStringLiteral("ok"));
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה"));
        return ExpectKeptOpen(d, IDC_DETAILS_SAVE, IDC_WORK_DESC, QStringLiteral("חוזה"));
    });
    AnswerMessage(QStringLiteral("הלקוח אינו קיים עוד במערכת."));
    CWorkListDlg list;
    list.m_nCustomerCode = m_customer;
    list.m_bAddOnOpen = true;
    list.DoModal();
    EXPECT_EQ(Messages(), QStringList { QStringLiteral("הלקוח אינו קיים עוד במערכת.") });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWork")).toInt(), 0);
}

// The receipt of a tax invoice, opened from the invoice's form and cancelled there, frees the invoice and
// leaves it unpaid: that write is the form's own. The form shows the invoice unpaid and without a receipt,
// and the subject typed afterwards is stored with the link and status the cancel left.
TEST_F(StaleRecordSaveTest, ATaxInvoiceSavesAfterItsReceiptIsCancelledFromIt)
{
    AddPaidInvoice();
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) { return d.Click(IDC_DOC_DELETE); });
    AnswerMessage(QStringLiteral("הקבלה תסומן כמבוטלת"));
    OpenInvoice([](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_DOC_STATUS), QStringLiteral("שולם"));
        d.Click(IDC_TAX_SHOW_REC);
        EXPECT_EQ(d.Text(IDC_DOC_STATUS), QStringLiteral("לא שולם"));
        EXPECT_EQ(d.Text(IDC_TAX_REC_NUMBER), QString());
        EXPECT_FALSE(d.IsEnabled(IDC_TAX_SHOW_REC));
        EXPECT_TRUE(d.IsEnabled(IDC_TAX_CREATE_RECEIPT));
        d.Type(IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
        return d.Click(IDC_DOC_SAVE);
    });
    EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText())) << Messages().join(u'|').toStdString();
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_RecCode, Invoice_StatusCode FROM TblInvoice")),
        (QVariantList { QStringLiteral("נושא חדש"), 0, 1 }));
    EXPECT_EQ(Row(QStringLiteral("SELECT s.Status_Name FROM TblInvoiceRec r JOIN TblInvoiceStatus s ON "
                                 "s.Status_Code = r.Invoice_StatusCode")),
        (QVariantList { QStringLiteral("מבוטל") }));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceWork")).toInt(), 1);
}

// The same of a deal invoice: its receipt cancelled from its form frees it, the form offers a receipt again,
// and the typed subject is stored.
TEST_F(StaleRecordSaveTest, ADealInvoiceSavesAfterItsReceiptIsCancelledFromIt)
{
    const long work = AddWork(m_customer);
    const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), m_customer, 100, 17, 117);
    Link(QStringLiteral("TblInvoiceDealWork"), deal, work);
    const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, 100, 17, 117,
        QStringLiteral("Invoice_InvoiceDealCode = ") + QString::number(deal));
    Link(QStringLiteral("TblInvoiceRecWork"), receipt, work);
    Exec(QStringLiteral("UPDATE TblInvoiceDeal SET Invoice_RecCode = ?"), { qlonglong(receipt) });
    CDocumentLists::InstallLinks();
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        EXPECT_FALSE(d.m_arrFollowUpKeys.contains(QStringLiteral("InvoiceRec")));
        d.Click(IDC_DEAL_SHOW_REC);
        EXPECT_EQ(d.Text(IDC_DEAL_REC_NUMBER), QString());
        EXPECT_FALSE(d.IsEnabled(IDC_DEAL_SHOW_REC));
        EXPECT_TRUE(d.m_arrFollowUpKeys.contains(QStringLiteral("InvoiceRec")));
        d.Type(IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
        return d.Click(IDC_DOC_SAVE);
    });
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) { return d.Click(IDC_DOC_DELETE); });
    AnswerMessage(QStringLiteral("הקבלה תסומן כמבוטלת"));
    CInvoiceDealListDlg list;
    list.m_nCode = int(deal);
    list.DoModal();
    EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText())) << Messages().join(u'|').toStdString();
    EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_RecCode FROM TblInvoiceDeal")),
        (QVariantList { QStringLiteral("נושא חדש"), 0 }));
}

// Another PC's change of a field the invoice's form shows is still refused, whether it came before the
// receipt was opened from the form or while the receipt was open: the save writes nothing, and the
// receipt's cancel and the other PC's comment stand.
TEST_F(StaleRecordSaveTest, AnotherPcsChangeAroundTheReceiptOpenedFromATaxInvoiceIsRefused)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    const QString change = QStringLiteral("UPDATE TblInvoice SET Invoice_Comment = 'דחוף'");
    for (const bool whileOpen : { false, true }) {
        SCOPED_TRACE(whileOpen);
        for (const char* table : { "TblWork", "TblInvoice", "TblInvoiceWork", "TblInvoiceRec", "TblInvoiceRecWork",
                 "TblInvoiceRev", "TblInvoiceRecRev" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        driver.ClearLog();
        AddPaidInvoice();
        driver.Answer<CInvoiceRecDlg>([&](CInvoiceRecDlg& d) {
            if (whileOpen) {
                EXPECT_EQ(other.Send(change), QStringLiteral("ok"));
            }
            return d.Click(IDC_DOC_DELETE);
        });
        AnswerMessage(QStringLiteral("הקבלה תסומן כמבוטלת"));
        AnswerMessage(RecordVersion::ChangedText());
        QStringList afterBoth;
        OpenInvoice([&](CInvoiceDlg& d) {
            if (!whileOpen) {
                EXPECT_EQ(other.Send(change), QStringLiteral("ok"));
            }
            d.Click(IDC_TAX_SHOW_REC);
            afterBoth = Contents(m_skipped);
            d.Type(IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
            return ExpectKeptOpen(d, IDC_DOC_SAVE, IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
        });
        EXPECT_EQ(Messages(),
            (QStringList { QStringLiteral("הקבלה תסומן כמבוטלת. האם להמשיך?"), RecordVersion::ChangedText() }));
        EXPECT_EQ(Contents(m_skipped), afterBoth);
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_Comment, Invoice_RecCode FROM TblInvoice")),
            (QVariantList { QString(), QStringLiteral("דחוף"), 0 }));
    }
}

// PC A has an unprinted tax invoice of two works (100 each: 200 / 34 / 234) open and shows one of them in its
// form. Meanwhile PC B adds a third work to the invoice, removes the other one, or raises the other one to 150,
// each with the invoice re-totalled. A closes the work's form and saves the invoice with a new subject: the save
// is refused and the form stays open; B's change stands, with a total that is the sum of the linked works. A's
// own change of the shown work's amount, saved in the work's form, is the invoice's own: it saves.
TEST_F(StaleRecordSaveTest, AnotherPcsChangeOfTheWorksWhileOneIsShownRefusesTheDocumentsSave)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    enum class Change { AddWork, RemoveWork, RaiseWork, OwnRaise };
    for (const Change change : { Change::AddWork, Change::RemoveWork, Change::RaiseWork, Change::OwnRaise }) {
        SCOPED_TRACE(int(change));
        for (const char* table : { "TblWork", "TblInvoice", "TblInvoiceWork" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        driver.ClearLog();
        QList<long> works;
        for (int i = 0; i < 3; ++i) {
            works << AddWork(m_customer);
            Exec(QStringLiteral("UPDATE TblWork SET Work_StatusCode = 1, Work_Num = ?, Work_FinalCost = 100, "
                                "Work_CalculatedCost = 100 WHERE Work_Code = ?"),
                { i + 1, qlonglong(works.last()) });
        }
        m_invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 200, 34, 234);
        Link(QStringLiteral("TblInvoiceWork"), m_invoice, works[0]);
        Link(QStringLiteral("TblInvoiceWork"), m_invoice, works[1]);
        CDocumentLists::InstallLinks();
        const QString invoice = QString::number(m_invoice);
        QStringList afterOtherPc;
        driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
            const long otherWork = d.m_nWorkCode == works[0] ? works[1] : works[0];
            const QString retotal = QStringLiteral("UPDATE TblInvoice SET Invoice_FinalCost_Curr1 = %1, Invoice_Vat = "
                                                   "%1 * 0.17, Invoice_WithVat = %1 * 1.17");
            QStringList lines;
            if (change == Change::AddWork)
                lines << QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) "
                                        "VALUES (%1, %2)")
                             .arg(invoice)
                             .arg(works[2])
                      << retotal.arg(300);
            else if (change == Change::RemoveWork)
                lines << QStringLiteral("DELETE FROM TblInvoiceWork WHERE InvoiceWork_WorkCode = %1").arg(otherWork)
                      << retotal.arg(100);
            else if (change == Change::RaiseWork)
                lines << QStringLiteral("UPDATE TblWork SET Work_FinalCost = 150 WHERE Work_Code = %1").arg(otherWork)
                      << retotal.arg(250);
            if (change == Change::OwnRaise) {
                d.Type(IDC_WORK_REQUESTED, QStringLiteral("150"));
                return d.Click(IDC_DETAILS_SAVE);
            }
            EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
            for (const QString& line : lines)
                EXPECT_EQ(other.Send(line), QStringLiteral("ok")) << line.toStdString();
            afterOtherPc = ChangeElsewhere(other, QStringLiteral("commit"), QStringLiteral("ok"));
            return d.Click(IDCANCEL);
        });
        if (change != Change::OwnRaise)
            AnswerMessage(RecordVersion::ChangedText());
        OpenInvoice([&](CInvoiceDlg& d) {
            d.SelectRow(IDC_DOC_WORKS, 0);
            d.Click(IDC_DOC_SHOW_WORK);
            d.Type(IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
            if (change == Change::OwnRaise)
                return d.Click(IDC_DOC_SAVE);
            return ExpectKeptOpen(d, IDC_DOC_SAVE, IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
        });
        if (change == Change::OwnRaise) {
            EXPECT_FALSE(Messages().contains(RecordVersion::ChangedText())) << Messages().join(u'|').toStdString();
            EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_FinalCost_Curr1, Invoice_WithVat FROM "
                                         "TblInvoice")),
                (QVariantList { QStringLiteral("נושא חדש"), 250.0, 292.5 }));
        } else {
            ExpectRefused(afterOtherPc);
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_FinalCost_Curr1 - (SELECT sum(Work_FinalCost) FROM TblWork "
                                        "JOIN TblInvoiceWork ON InvoiceWork_WorkCode = Work_Code) FROM TblInvoice"))
                      .toDouble(),
            0);
    }
}

// PC A types a new description (or comment) in a work's form and opens the work's tax invoice from it; PC B
// changes that field meanwhile. When the invoice closes, the form still shows what A typed; A's save is
// refused with the form open, and B's text is stored.
TEST_F(StaleRecordSaveTest, AnotherPcsChangeWhileTheWorksInvoiceIsOpenNeverReplacesTheTypedText)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    const std::pair<const char*, int> fields[]
        = { { "Work_Desc", IDC_WORK_DESC }, { "Work_Comment", IDC_WORK_COMMENT } };
    for (const auto& [column, id] : fields) {
        SCOPED_TRACE(column);
        for (const char* table : { "TblWork", "TblInvoice", "TblInvoiceWork" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        driver.ClearLog();
        AddBilledWork();
        const QString typed = QStringLiteral("כתב A");
        QStringList afterOtherPc;
        driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
            afterOtherPc = ChangeElsewhere(
                other, QStringLiteral("UPDATE TblWork SET %1 = 'כתב B'").arg(QLatin1String(column)), "ok");
            return d.Click(IDCANCEL);
        });
        driver.Answer<CWorkDlg>([&, id = id](CWorkDlg& d) {
            d.Type(id, typed);
            d.Click(IDC_WORK_TAX_OPEN);
            EXPECT_EQ(d.Text(id), typed);
            return ExpectKeptOpen(d, IDC_DETAILS_SAVE, id, typed);
        });
        AnswerMessage(RecordVersion::ChangedText());
        CWorkListDlg list;
        list.m_nWorkCode = m_work;
        list.DoModal();
        ExpectRefused(afterOtherPc);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM TblWork").arg(QLatin1String(column))).toString(),
            QStringLiteral("כתב B"));
    }
}

// The work's form opens its tax invoice, and the same work, opened from the invoice's works, is changed and
// saved there: the form's save is refused, and the message names this program's other window, not another
// computer.
TEST_F(StaleRecordSaveTest, TheSameWorkSavedInAnotherWindowRefusesTheFormInItsOwnWords)
{
    AddBilledWork();
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
        d.Click(IDC_WORK_TAX_OPEN);
        return ExpectKeptOpen(d, IDC_DETAILS_SAVE, IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
    });
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        d.SelectRow(IDC_DOC_WORKS, 0);
        d.Click(IDC_DOC_SHOW_WORK);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_REQUESTED, QStringLiteral("150"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    AnswerMessage(RecordVersion::ChangedHereText());
    CWorkListDlg list;
    list.m_nWorkCode = m_work;
    list.DoModal();
    EXPECT_EQ(Messages(), QStringList { RecordVersion::ChangedHereText() });
    EXPECT_EQ(Row(QStringLiteral("SELECT Work_Desc, Work_FinalCost FROM TblWork")),
        (QVariantList { QStringLiteral("חוזה"), 150.0 }));
}

// The work's form opens its tax invoice, which makes a receipt of it ("צור קבלה"); the other program takes the
// write lock as the receipt closes. Once the lock is free, the form's save stores the typed description with the
// receipt that now holds the work, and no message speaks of another computer; a Save while the lock is held says
// the database is busy and keeps the form open; the other program's change of the work is refused as always.
TEST_F(StaleRecordSaveTest, AWorkFormWhoseReceiptMetABusyDatabaseSavesOnceItIsFree)
{
    ForEachPartOfTheOther([this](Other then, DbClientProcess& other) {
        for (const char* table : { "TblWork", "TblInvoice", "TblInvoiceWork", "TblInvoiceRec", "TblInvoiceRecWork" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        AddBilledWork();
        driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_TAX_CREATE_RECEIPT); });
        driver.Answer<CInvoiceRecDlg>([&](CInvoiceRecDlg& d) {
            const int closed = d.Click(IDCANCEL);
            EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
            return closed;
        });
        driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
            d.Click(IDC_WORK_TAX_OPEN);
            d.Type(IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
            if (!SaveAfter(then, other, d, IDC_DETAILS_SAVE, IDC_WORK_DESC,
                    QStringLiteral("UPDATE TblWork SET Work_Comment = 'דחוף'")))
                return d.Click(IDCANCEL);
            return IDOK;
        });
        CWorkListDlg list;
        list.m_nWorkCode = m_work;
        list.DoModal();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceRecWork")).toInt(), 1);
        EXPECT_EQ(Row(QStringLiteral("SELECT Work_Desc, Work_Comment FROM TblWork")),
            (then == Other::Changes ? QVariantList { QStringLiteral("חוזה"), QStringLiteral("דחוף") }
                                    : QVariantList { QStringLiteral("חוזה שכירות"), QString() }));
    });
}

// An unprinted tax invoice of two works (100 each) shows one of them ("הצג עבודה"), whose form raises it to 150 and
// saves, which re-totals the invoice; the other program takes the write lock as the work's form closes. Once the lock
// is free, the invoice's save stores the typed subject, and its total is the sum of its works (250 + 17%); a Save
// while the lock is held says the database is busy and keeps the form open; the other program's change of the
// invoice is refused as always.
TEST_F(StaleRecordSaveTest, ATaxInvoiceWhoseShownWorkMetABusyDatabaseSavesOnceItIsFree)
{
    ForEachPartOfTheOther([this](Other then, DbClientProcess& other) {
        for (const char* table : { "TblWork", "TblInvoice", "TblInvoiceWork" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        m_invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 200, 34, 234);
        for (int i = 0; i < 2; ++i) {
            const long work = AddWork(m_customer);
            Exec(QStringLiteral("UPDATE TblWork SET Work_StatusCode = 1, Work_Num = ?, Work_FinalCost = 100, "
                                "Work_CalculatedCost = 100 WHERE Work_Code = ?"),
                { i + 1, qlonglong(work) });
            Link(QStringLiteral("TblInvoiceWork"), m_invoice, work);
        }
        CDocumentLists::InstallLinks();
        driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
            d.Type(IDC_WORK_REQUESTED, QStringLiteral("150"));
            const int closed = d.Click(IDC_DETAILS_SAVE);
            EXPECT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
            return closed;
        });
        OpenInvoice([&](CInvoiceDlg& d) {
            d.SelectRow(IDC_DOC_WORKS, 0);
            d.Click(IDC_DOC_SHOW_WORK);
            d.Type(IDC_DOC_SUBJECT, QStringLiteral("נושא חדש"));
            if (!SaveAfter(then, other, d, IDC_DOC_SAVE, IDC_DOC_SUBJECT,
                    QStringLiteral("UPDATE TblInvoice SET Invoice_Comment = 'דחוף'")))
                return d.Click(IDCANCEL);
            return IDOK;
        });
        // The work's own re-total stands either way; only the typed subject waits on the other program.
        EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_Comment, Invoice_FinalCost_Curr1, Invoice_WithVat "
                                     "FROM TblInvoice")),
            (then == Other::Changes ? QVariantList { QString(), QStringLiteral("דחוף"), 250.0, 292.5 }
                                    : QVariantList { QStringLiteral("נושא חדש"), QString(), 250.0, 292.5 }));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_FinalCost_Curr1 - (SELECT sum(Work_FinalCost) FROM TblWork "
                                        "JOIN TblInvoiceWork ON InvoiceWork_WorkCode = Work_Code) FROM TblInvoice"))
                      .toDouble(),
            0);
    });
}
