#include "tests/support/VaroxFixture.h"

#include "common/DbOperation.h"

#include <QStringList>

namespace {
class BillingTablesTest : public VaroxTest {
protected:
    QStringList Columns(const QString& table)
    {
        QStringList columns;
        const int count = Scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?)"), { table }).toInt();
        for (int i = 0; i < count; ++i)
            columns << Scalar(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE cid = ?"), { table, i })
                           .toString();
        return columns;
    }
    // A write the table's rules refuse.
    void ExpectRefused(const QString& sql)
    {
        DbOperation op;
        ASSERT_TRUE(op.Open(true));
        EXPECT_FALSE(op.Execute(sql)) << sql.toStdString();
    }
};

const char* const kDocumentTables[] = { "TblInvoiceDeal", "TblInvoice", "TblInvoiceRec" };
}

// Documents issued from works or from other documents leave most columns out: every number and flag
// must then read 0, every text empty, and the re-totalling's "not printed" test must find the row.
TEST_F(BillingTablesTest, ARowInsertedWithFewColumnsReadsZeroAndEmpty)
{
    for (const char* name : kDocumentTables) {
        const QString table = QString::fromLatin1(name);
        Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode) VALUES (7)").arg(table));
        const QString row = QStringLiteral(" FROM %1 WHERE Invoice_CustomerCode = 7").arg(table);
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT count(*)") + row
                + QStringLiteral(" AND Invoice_Printed = FALSE AND Invoice_Archived = 0 AND Invoice_UseCurr = 0"
                                 " AND Invoice_Num = 0 AND Invoice_DealTypeCode = 0 AND Invoice_StatusCode = 0"
                                 " AND Invoice_ExtraSum_Type = 0 AND Invoice_ExtraSum_Cost = 0"
                                 " AND Invoice_FinalCost_Curr2 = 0 AND Invoice_Vat_Curr2 = 0"
                                 " AND Invoice_WithVat_Curr2 = 0 AND Invoice_CurrencyValue = 0"
                                 " AND Invoice_Curr2_Code = 0 AND Invoice_LastRateUpdate = 0"
                                 " AND Invoice_Desc = '' AND Invoice_Comment = '' AND Invoice_ExtraSum_Desc = ''"))
                .toInt(),
            1)
            << name;
        // Works' documents are in the home currency.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Curr1_Code") + row).toInt(), 1) << name;
    }
    Exec(QStringLiteral("INSERT INTO TblInvoiceDeal (Invoice_CustomerCode) VALUES (8)"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_TaxInvoiceCode + Invoice_RecCode FROM TblInvoiceDeal "
                                    "WHERE Invoice_CustomerCode = 8"))
                  .toInt(),
        0);
}

// Amounts keep their decimals: a column of numeric affinity would turn 1053.00 into an integer and
// let 17/100 divide as integers.
TEST_F(BillingTablesTest, AmountsAreRealNumbers)
{
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, "
                        "Invoice_VatValue) VALUES (900, 153, 1053, 17)"));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT Invoice_VatValue / 100 FROM TblInvoice")).toDouble(), 0.17);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT typeof(Invoice_WithVat) FROM TblInvoice")).toString(), u"real");
}

// A reversal row holds the document's own columns but its key, so a cancel can copy them by name.
TEST_F(BillingTablesTest, ReversalTablesCarryTheDocumentColumns)
{
    const struct {
        const char* document;
        const char* reversal;
        int copied;
    } kinds[] = { { "TblInvoiceDeal", "TblInvoiceDealRev", 28 }, { "TblInvoice", "TblInvoiceRev", 28 },
        { "TblInvoiceRec", "TblInvoiceRecRev", 27 } };
    for (const auto& kind : kinds) {
        QStringList document = Columns(QString::fromLatin1(kind.document));
        QStringList reversal = Columns(QString::fromLatin1(kind.reversal));
        document.removeAll(QStringLiteral("Invoice_Code"));
        reversal.removeAll(QStringLiteral("InvoiceRev_Code"));
        EXPECT_EQ(reversal.size(), kind.copied) << kind.reversal;
        document.sort();
        reversal.sort();
        EXPECT_EQ(reversal, document) << kind.reversal;
    }
}

TEST_F(BillingTablesTest, AReversalTableHoldsOneRowPerDocument)
{
    for (const char* table : { "TblInvoiceDealRev", "TblInvoiceRev", "TblInvoiceRecRev" }) {
        const QString insert = QStringLiteral("INSERT INTO %1 (Invoice_Num, Invoice_WithVat) VALUES (5, -1170)")
                                   .arg(QString::fromLatin1(table));
        Exec(insert);
        ExpectRefused(insert);
        ExpectRefused(QStringLiteral("INSERT INTO %1 (Invoice_WithVat) VALUES (-1)").arg(QString::fromLatin1(table)));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toInt(), 1)
            << table;
    }
}

// The details dialogs offer the income types with the default first; the VAT export falls back on the
// default type of each kind.
TEST_F(BillingTablesTest, ANewDatabaseHasOneDefaultDealTypeOfEachKind)
{
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DealType_ID FROM TblDealType WHERE DealType_IsIncome = 1 "
                                    "ORDER BY DealType_IsDefault DESC"))
                  .toString(),
        u"S");
    for (int income : { 0, 1 })
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblDealType WHERE DealType_IsDefault = 1 AND "
                                        "DealType_IsIncome = ?"),
                      { income })
                      .toInt(),
            1)
            << income;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblDealType WHERE length(DealType_ID) <> 1")).toInt(), 0);
}

TEST_F(BillingTablesTest, APaymentBelongsToNoReceiptUntilAttached)
{
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_Sum) VALUES (117.5)"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Pay_InvoiceCode + Pay_Provisional + Pay_BankCode FROM TblPay")).toInt(), 0);
    ExpectRefused(QStringLiteral("UPDATE TblPay SET Pay_Provisional = 1")); // a Yes/No column holds -1 or 0
    ExpectRefused(QStringLiteral("INSERT INTO TblInvoice (Invoice_ExtraSum_Type) VALUES (4)"));
}
