#include "vendors/ExpenseFromWorks.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/ExpenseTypeCodes.h"
#include "common/Money.h"
#include "common/SubcontractorWorkRate.h"
#include "common/TextHelpers.h"
#include "works/WorkStore.h"

#include <algorithm>

namespace {
// One subcontractor's share of the works given: their codes and their sum in shekels.
struct Share {
    long contractor = 0;
    QList<long> works;
    Money net = Money::FromHundredths(0, Money::kHome);
};

// The works' sums in shekels, each converted at its own rate, one share per subcontractor in the order
// first met; empty after a failure, when a work already has its expense (another PC may have booked it
// since the list was read) or when a foreign work has no rate (the transaction undone, then its message shown).
QList<Share> ReadShares(DbOperation& db, const QString& list)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT TblWorkCont.Work_Code, TblWorkCont.Work_ContractorCode, TblWorkCont.Work_FinalCost, "
                           "TblWorkCont.Work_CurrencyCode, TblExpense.Expense_Code, ")
                + SubcontractorWorkRate::RateSql()
                + QStringLiteral(" AS WorkRate, (SELECT Currency_Name FROM TblCurrency WHERE Currency_Code = %1) AS "
                                 "Currency_Name FROM (TblWorkCont LEFT JOIN TblWork ON TblWorkCont.Work_WorkCode = "
                                 "TblWork.Work_Code) LEFT JOIN TblExpense ON TblWorkCont.Work_ExpenseCode = "
                                 "TblExpense.Expense_Code WHERE TblWorkCont.Work_Code in (")
                      .arg(DocumentAmounts::CurrencySql(QStringLiteral("TblWorkCont.Work_CurrencyCode")))
                + list + QStringLiteral(") ORDER BY TblWorkCont.Work_Code")))
        return {};
    QList<Share> shares;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0, contractor = 0, currency = 0, expense = 0;
        double cost = 0, rate = 0;
        QString currencyName;
        rs.ReadLongField(QStringLiteral("Expense_Code"), expense);
        if (expense != 0) {
            db.Refuse(CExpenseFromWorks::AlreadyBookedMessage());
            return {};
        }
        rs.ReadLongField(QStringLiteral("Work_Code"), code);
        rs.ReadLongField(QStringLiteral("Work_ContractorCode"), contractor);
        rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), cost);
        rs.ReadLongField(QStringLiteral("Work_CurrencyCode"), currency);
        rs.ReadDoubleField(QStringLiteral("WorkRate"), rate);
        rs.ReadTextField(QStringLiteral("Currency_Name"), currencyName);
        const Money shekels = SubcontractorWorkRate::Shekels(SubcontractorWorkRate::OwnCost(cost, currency), rate);
        if (!shekels.IsValid()) {
            db.Refuse(DocumentAmounts::MissingRateMessage(currencyName));
            return {};
        }
        auto share
            = std::find_if(shares.begin(), shares.end(), [&](const Share& s) { return s.contractor == contractor; });
        if (share == shares.end()) {
            shares.append(Share { contractor, {}, Money::FromHundredths(0, Money::kHome) });
            share = shares.end() - 1;
        }
        share->works << code;
        share->net += shekels;
    }
    return shares;
}
}

QString CExpenseFromWorks::AlreadyBookedMessage()
{
    return QStringLiteral("אין לבחור עבודות שיש להן הוצאה");
}

double CExpenseFromWorks::GetVatPercent()
{
    return CWorkStore::GetVatPercent();
}

long CExpenseFromWorks::CreateExpense(const QList<long>& workCodes)
{
    const QString list = CWorkStore::CodeList(workCodes);
    if (list.isEmpty())
        return 0;
    const double vatPercent = GetVatPercent();
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return 0;
    const QList<Share> shares = ReadShares(db, list);
    if (shares.isEmpty()) {
        db.Rollback();
        return 0;
    }
    // One work lends the expense its description; several are described together.
    const QString desc = workCodes.size() > 1
        ? QStringLiteral("עבודות תרגום ועריכה")
        : db.Scalar(QStringLiteral("SELECT Work_Desc FROM TblWorkCont WHERE Work_Code = ") + list, {}, QString())
              .toString();
    long code = 0;
    for (const Share& share : shares) {
        // The shekel net is the works' sum; its VAT is taken once, at the business's percent.
        const Money vat = share.net.Percent(vatPercent);
        const QString works = CWorkStore::CodeList(share.works);
        // The subcontractors' type row ships with every database and counts the whole VAT, so the expense
        // counts where the reports sum the recognised VAT.
        db.Execute(
            QStringLiteral("INSERT INTO TblExpense(Expense_Date, Expense_TypeCode, Expense_Vat, Expense_WithVat, "
                           "Expense_VendorCode, Expense_InvoiceNo, Expense_NotPaid, Expense_Desc) "
                           "SELECT max(Work_PayDate), %1, %2, %3, %4, '', 0, ? FROM TblWorkCont "
                           "WHERE Work_Code in (%5)")
                .arg(LongToText(ExpenseTypeCodes::kSubcontractors), vat.Text(), (share.net + vat).Text(),
                    LongToText(share.contractor), works),
            { desc });
        code = long(db.LastIdentity());
        if (code == 0) {
            db.Rollback();
            return 0;
        }
        if (!db.Execute(QStringLiteral("UPDATE TblWorkCont SET Work_ExpenseCode = %1 WHERE Work_Code in (%2)")
                            .arg(LongToText(code), works))) {
            db.Rollback();
            return 0;
        }
    }
    return db.Commit() ? code : 0;
}
