/*
 * Runs three billing writes while the process's file size limit stands in for a full disk. Each
 * case must return failure, show exactly one message and leave the database summary equal to the
 * one taken before the first case. The limit covers only the write itself, so checks and reports
 * run with it lifted.
 */
#include "tests/billing/lists/BillingFixture.h"

#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceStore.h"

#include <csignal>
#include <sys/resource.h>

// The disk is full when a billing write commits: the user is told once, and nothing is written.
namespace {
// While it lives, this program cannot write past the first byte of any file, as on a full disk (the
// system's signal for it is ignored, so the write just fails).
class FullDisk {
public:
    FullDisk()
    {
        // Ignored before the limit drops: by default SIGXFSZ ends the process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        // The copy keeps the hard limit, so the destructor may raise the soft one again without
        // privileges.
        rlimit full = m_limit;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        // The reverse order of the constructor: with the signal restored first, a write in between
        // could still kill the process.
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_limit {};
    void (*m_signal)(int) = nullptr;
};

class FullDiskTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        m_invoice = AddDocument(QStringLiteral("TblInvoice"), m_customer, 100, 17, 117);
        m_receipt = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, 100, 17, 117);
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Sum) VALUES (?, 117)"), { qlonglong(m_receipt) });
    }

    // Everything the three writes below could change.
    QString State()
    {
        // In SQL one NULL part makes the whole string NULL, so this needs the receipt and invoice
        // that SetUp adds.
        return Scalar(QStringLiteral("SELECT (SELECT count(*) FROM TblInvoiceRec) || '/' || (SELECT group_concat("
                                     "Invoice_StatusCode) FROM TblInvoiceRec) || '/' || (SELECT Invoice_StatusCode || "
                                     "':' || Invoice_RecCode FROM TblInvoice) || '/' || (SELECT count(*) FROM TblPay) "
                                     "|| '/' || (SELECT count(*) FROM TblInvoiceRecRev)"))
            .toString();
    }

    long m_customer = 0, m_invoice = 0, m_receipt = 0;
};
}

TEST_F(FullDiskTest, AFailedWriteIsToldOnceAndWritesNothing)
{
    const QString before = State();
    CInvoiceStore receipts(DocumentListKind::Receipt());
    const struct {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        { "saving the receipt",
            [&] {
                InvoiceRecord r = Record(m_customer, 117, 17, 117);
                r.code = m_receipt;
                // Code 1 is meant to be the payment SetUp entered; a payment not of this receipt
                // would be refused before the disk mattered.
                r.payCodes = QStringLiteral("0,1");
                r.statusCode = 2;
                return receipts.SaveInvoice(r, false) != 0;
            } },
        { "cancelling the receipt", [&] { return receipts.CancelDocuments(QString::number(m_receipt)); } },
        { "a receipt for the tax invoice",
            [&] { return CFollowUpDocuments::CreateReceiptFromTax(QString::number(m_invoice)) != 0; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.ClearLog();
        AnswerMessage(QString());
        bool written = true;
        {
            // Process-wide, so it must end before the expectations, whose output may itself go to
            // a file.
            FullDisk full;
            written = c.write();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(Messages().size(), 1);
        EXPECT_FALSE(Messages().value(0).contains(QStringLiteral("אמצעי תשלום"))) << "a failure, not a refusal";
        EXPECT_EQ(State(), before);
    }
}
