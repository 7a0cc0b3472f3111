/*
 * Keeps quotes as rows of TblWork marked by Work_IsOffer, the same table that holds works, and
 * moves them between the database and the quote form. LoadQuote fills the form and registers row
 * versions in it, and SaveQuote checks those versions before it writes anything. A work points to
 * its quote through its own Work_OfferCode, so linking a work or looking for one goes through the
 * work's row. The helpers that take a DbOperation run on the caller's connection and so belong to
 * the caller's transaction. CreateWorkFromQuote copies a quote into a new row in SQL, without the
 * form.
 */
#include "quotes/QuoteStore.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "customers/ContactListDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/TariffStore.h"
#include "platform/afx/Clock.h"
#include "platform/afx/WinApp.h"
#include "quotes/QuoteDlg.h"
#include "works/WorkCosting.h"
#include "works/WorkStore.h"

#include <QStringList>

namespace {
// The two fallbacks are kept apart so that a caller can tell an empty result from a failed read.
// GetNextQuoteNum depends on that; callers that pass the same value twice treat both cases alike.
QVariant readValue(const QString& sql, const QVariant& def, const QVariant& failure)
{
    return CWorkStore::ReadValue(sql, def, failure);
}

// The unit columns of both tabs, in the order of CWorkCosting's units: count then rate.
QStringList unitColumns()
{
    QStringList columns;
    // The first tab's units come first, then the second's, two names for each unit. LoadQuote
    // selects this list, and CreateWorkFromQuote uses it on both sides of its INSERT, so a unit
    // added to CWorkCosting is read and copied without a change here.
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
            columns << CWorkCosting::CountColumn(unit, tab == 1) << CWorkCosting::RateColumn(unit, tab == 1);
    return columns;
}

// A stored date without its time: the day begins at midnight.
QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}
}

long CQuoteStore::GetMinOffer()
{
    const QVariant value
        = readValue(QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = 'MinOffer'"), {}, {});
    // One less than the setting, because GetNextQuoteNum adds one to whatever it starts from. With
    // MinOffer 1000 this gives 999 and the first quote gets 1000; without the row it gives 0 and
    // the first quote gets 1.
    return value.isValid() ? long(value.toLongLong()) - 1 : 0;
}

// The result is only a proposal for the form. Nothing reserves it, so SaveQuote checks the number
// again through GetFreeQuoteNum when the new quote is stored.
long CQuoteStore::GetNextQuoteNum()
{
    const QVariant top = readValue(
        QStringLiteral("SELECT max(Work_Num) as WorkNum FROM TblWork WHERE Work_IsOffer = True"), 0, QVariant());
    // An invalid value is the failure fallback passed above. The other fallback, 0, is a valid
    // QVariant and goes on to the MinOffer start below.
    if (!top.isValid())
        return 0;
    long value = long(top.toLongLong());
    if (value == 0)
        value = GetMinOffer();
    return value + 1;
}

QString CQuoteStore::LoadDefaultComment()
{
    return readValue(QStringLiteral("SELECT TblValue.Value_StrValue FROM TblValue WHERE TblValue.Value_Desc = "
                                    "'OfferComment'"),
        QString(), QString())
        .toString();
}

// Reads one joined row: the quote, its customer, its currency name and the work made from it. The
// customer is an inner join, so the quote is found only together with its customer's row, while a
// missing work or currency still leaves a row to read.
bool CQuoteStore::LoadQuote(long code, CQuoteDlg& dlg)
{
    CWaitCursor wait;
    DbOperation db;
    CADORecordset rs;
    QStringList columns
        = { QStringLiteral("Work_CurrencyCode"), QStringLiteral("Work_Code"), QStringLiteral("Work_OrderNum"),
              QStringLiteral("Work_Num"), QStringLiteral("Work_Desc"), QStringLiteral("Work_CustomerCode"),
              QStringLiteral("Work_IncludesVAT"), QStringLiteral("Work_IssueDate"), QStringLiteral("Work_DueDate") };
    columns += unitColumns();
    columns += { QStringLiteral("Work_CalculatedCost"), QStringLiteral("Work_FinalCost"),
        QStringLiteral("Work_MinPayment"), QStringLiteral("Work_Comment"), QStringLiteral("Work_StatusCode"),
        QStringLiteral("Work_IsOffer"), QStringLiteral("Work_ExtraSum_Cost"), QStringLiteral("Work_MiscTitle"),
        QStringLiteral("Work_ExtraSum_Desc"), QStringLiteral("Work_TariffCode") };
    // The quote's own columns are named with their table: the works table is joined a second time for
    // the work made from the quote.
    for (QString& column : columns)
        column.prepend(QStringLiteral("TblWork."));
    // A quote with several works gives one row for each. Only the first row is read, and the order
    // by the work's code makes that the work with the lowest code.
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(", WorkTbl.Work_Num AS Work_OfferNum, WorkTbl.Work_Code AS Work_OfferCode, "
                         "TblCurrency.Currency_Name, TblCustomer.Customer_IsAbroad "
                         "FROM TblCustomer INNER JOIN ((TblWork LEFT JOIN TblWork AS WorkTbl ON TblWork.Work_Code = "
                         "WorkTbl.Work_OfferCode) LEFT JOIN TblCurrency ON %1 = "
                         "TblCurrency.Currency_Code) ON TblCustomer.Customer_Code = TblWork.Work_CustomerCode WHERE "
                         "TblWork.Work_IsOffer = True AND TblWork.Work_Code = ")
              .arg(DocumentAmounts::CurrencySql(QStringLiteral("TblWork.Work_CurrencyCode")))
        + LongToText(code) + QStringLiteral(" ORDER BY WorkTbl.Work_Code");
    // The version covers the quote's row and the works linked to it, so SaveQuote's check takes in
    // both. It is read before the data: a change that lands between the two reads then differs
    // from the stored version instead of passing unnoticed.
    dlg.m_version.AddRow(QStringLiteral("TblWork"), QStringLiteral("Work_Code"), code);
    dlg.m_version.AddRows(QStringLiteral("SELECT Work_Code FROM TblWork WHERE Work_OfferCode = ") + LongToText(code)
        + QStringLiteral(" ORDER BY Work_Code"));
    if (!db.Open() || !dlg.m_version.Read(db) || !db.Query(rs, sql))
        return false;
    if (rs.IsEOF())
        return true;
    // The linked work's number, as text; empty when there is no work or the work has no number.
    QString workNumText;
    rs.ReadTextField(QStringLiteral("Work_OfferNum"), workNumText);
    rs.ReadLongField(QStringLiteral("Work_Num"), dlg.m_nQuoteNum);
    rs.ReadTextField(QStringLiteral("Work_Desc"), dlg.m_strDesc);
    rs.ReadLongField(QStringLiteral("Work_CustomerCode"), dlg.m_nCustomerCode);
    dlg.m_strWorkNum = workNumText;
    // The left join leaves the work's columns Null for a quote without a work, so the field is
    // first put to 0, the value that stands for no work.
    dlg.m_nWorkCode = 0;
    rs.ReadLongField(QStringLiteral("Work_OfferCode"), dlg.m_nWorkCode);
    // A linked work without a number gets a text saying so. An empty text is thus left to mean
    // that there is no work at all.
    if (dlg.m_nWorkCode != 0 && dlg.m_strWorkNum.isEmpty())
        dlg.m_strWorkNum = QStringLiteral("ללא מספר");
    rs.ReadDateField(QStringLiteral("Work_IssueDate"), dlg.m_dtIssue);
    rs.ReadDateField(QStringLiteral("Work_DueDate"), dlg.m_dtDue);
    CWorkStore::ReadUnits(rs, dlg);
    rs.ReadDoubleField(QStringLiteral("Work_CalculatedCost"), dlg.m_fCalculatedCost);
    rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), dlg.m_fFinalCost);
    rs.ReadDoubleField(QStringLiteral("Work_MinPayment"), dlg.m_fMinPayment);
    rs.ReadTextField(QStringLiteral("Work_Comment"), dlg.m_strComment);
    rs.ReadLongField(QStringLiteral("Work_StatusCode"), dlg.m_nStatusCode);
    rs.ReadLongField(QStringLiteral("Work_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.ReadTextField(QStringLiteral("Currency_Name"), dlg.m_strCurrencyName);
    int flag = 0;
    rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), flag);
    dlg.m_bAbroad = flag != 0 ? 1 : 0;
    rs.ReadTextField(QStringLiteral("Work_ExtraSum_Desc"), dlg.m_strExtraSumDesc);
    rs.ReadTextField(QStringLiteral("Work_MiscTitle"), dlg.m_strMiscTitle);
    rs.ReadDoubleField(QStringLiteral("Work_ExtraSum_Cost"), dlg.m_fExtraSumCost);
    rs.ReadLongField(QStringLiteral("Work_TariffCode"), dlg.m_nTariffCode);
    // Cleared so that the customer's abroad flag, read into the same variable, cannot pass for the
    // VAT flag. The test against 0 matters too: SaveQuote stores yes as -1, while the form holds
    // 1.
    flag = 0;
    rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), flag);
    dlg.m_bIncludesVAT = flag != 0 ? 1 : 0;
    return true;
}

// The caller must already have checked that the name is free, as SaveQuote does with NameTaken.
// The rates, minimum payment and currency typed for the quote become the customer's own terms.
long CQuoteStore::CreateCustomer(DbOperation& db, const CQuoteDlg& dlg)
{
    CADORecordset rs;
    if (!db.OpenForSave(rs, QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"), 0))
        return 0;
    rs.WriteTextField(QStringLiteral("Customer_Name"), TrimAndCut(dlg.m_strNewCustomerName, 50));
    // The quote form has no values for these columns, so they are stored as empty texts rather
    // than left unset.
    for (const char* column : { "Customer_Address", "Customer_Address2", "Customer_Phone", "Customer_Fax" })
        rs.WriteTextField(QLatin1String(column), QString());
    rs.WriteIntField(QStringLiteral("Customer_Shotef"), 0);
    rs.WriteIntField(QStringLiteral("Customer_IsAbroad"), 0);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerWord"), dlg.m_fCostPerWord);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerHour"), dlg.m_fCostPerHour);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerPage"), dlg.m_fCostPerPage);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerSheet"), dlg.m_fCostPerSheet);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerChar"), dlg.m_fCostPerChar);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerWord_Edit"), dlg.m_fCostPerWordEdit);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerHour_Edit"), dlg.m_fCostPerHourEdit);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerPage_Edit"), dlg.m_fCostPerPageEdit);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerSheet_Edit"), dlg.m_fCostPerSheetEdit);
    rs.WriteDoubleField(QStringLiteral("Customer_CostPerChar_Edit"), dlg.m_fCostPerCharEdit);
    rs.WriteDoubleField(QStringLiteral("Customer_MinPayment"), dlg.m_fMinPayment);
    rs.WriteTextField(QStringLiteral("Customer_Comment"), QString());
    rs.WriteLongField(QStringLiteral("Customer_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.WriteTextField(QStringLiteral("Customer_Template"), QString());
    // A potential customer gets 2 and stays so until CreateWorkFromQuote makes a work from one of
    // its quotes, which sets the status to 0.
    rs.WriteIntField(QStringLiteral("Customer_Status"), dlg.m_bPotential ? 2 : 0);
    return long(db.FinishSave(rs, QStringLiteral("Customer_Code")));
}

// Adds a new contact row each time, since it opens the table with code 0. The customer must exist
// first, because its code goes into the contact.
long CQuoteStore::SaveContact(DbOperation& db, long customerCode, const CQuoteDlg& dlg)
{
    CADORecordset rs;
    if (!db.OpenForSave(rs, QStringLiteral("TblContact"), QStringLiteral("Contact_Code"), 0))
        return 0;
    // Stored as the contact form stores a contact elsewhere: the whole address, both lines.
    CContactListDlg::WriteContact(rs, customerCode, dlg.m_strContactName, dlg.m_strContactAddress,
        dlg.m_strContactAddress2, dlg.m_strContactPhone, dlg.m_strContactComment, dlg.m_strContactMobile,
        dlg.m_strContactEmail, dlg.m_strContactPosition);
    return long(db.FinishSave(rs, QStringLiteral("Contact_Code")));
}

// The order of the steps follows the codes they need: customer, then its price lists and contact,
// then the quote, then the link from the work. The form's customer, tariff and number are worked
// on in local copies until the commit.
long CQuoteStore::SaveQuote(CQuoteDlg& dlg)
{
    CWaitCursor wait;
    DbOperation db;
    // The version check runs inside the transaction, on the connection that does the writing, and
    // before the first write.
    if (!db.Open() || !db.BeginTransaction() || !dlg.m_version.StillAsRead(db))
        return 0;
    long customer = dlg.m_nCustomerCode;
    long tariff = dlg.m_nTariffCode;
    if (dlg.m_bNewCustomer) {
        bool taken = false;
        if (!CCustomerListDlg::NameTaken(db, dlg.m_strNewCustomerName, taken) || taken) {
            // The transaction is undone before the message is shown, so the database is not held
            // while the user reads it. A failed name check also ends here, but without the name
            // message.
            db.Rollback();
            if (taken)
                CCustomerListDlg::ShowNameTaken();
            return 0;
        }
        customer = CreateCustomer(db, dlg);
        if (customer == 0)
            return 0;
        // Must come before the lookup below, which finds a price list by the new customer's code
        // and the list's name.
        if (!CTariffStore::AttachPending(db, customer, dlg.PendingTariffs())) {
            db.ShowRecordError();
            return 0;
        }
        // A price list chosen while the customer was being typed has a code of this run only: the quote
        // keeps the row it became.
        for (const PendingTariff& pending : dlg.PendingTariffs())
            if (pending.code == tariff)
                tariff = long(db.Scalar(QStringLiteral("SELECT Tariff_Code FROM TblTariff WHERE Tariff_CustomerCode = ")
                                        + LongToText(customer) + QStringLiteral(" AND Tariff_Name = ?"),
                                    { pending.name }, 0)
                                  .toLongLong());
        // A code that is still negative matched no pending price list. It has no meaning in the
        // database, so the quote is stored with 0.
        if (tariff < 0)
            tariff = 0;
        if (dlg.m_bHasContact && SaveContact(db, customer, dlg) == 0)
            return 0;
    }
    // Only a new quote has its number checked. An existing quote would find its own row under that
    // number and be renumbered at every save.
    const long number = dlg.m_nQuoteCode == 0 ? GetFreeQuoteNum(db, dlg.m_nQuoteNum) : dlg.m_nQuoteNum;
    CADORecordset rs;
    // Code 0 opens a new row; any other code opens the quote's existing row.
    if (!db.OpenForSave(rs, QStringLiteral("TblWork"), QStringLiteral("Work_Code"), dlg.m_nQuoteCode))
        return 0;
    rs.WriteLongField(QStringLiteral("Work_Num"), number);
    rs.WriteTextField(QStringLiteral("Work_Desc"), dlg.m_strDesc);
    rs.WriteLongField(QStringLiteral("Work_CustomerCode"), customer);
    rs.WriteDateField(QStringLiteral("Work_IssueDate"), dlg.m_dtIssue);
    rs.WriteDateField(QStringLiteral("Work_DueDate"), dlg.m_dtDue);
    CWorkStore::WriteUnits(rs, dlg);
    rs.WriteDoubleField(QStringLiteral("Work_CalculatedCost"), dlg.m_fCalculatedCost);
    rs.WriteDoubleField(QStringLiteral("Work_FinalCost"), dlg.m_fFinalCost);
    rs.WriteDoubleField(QStringLiteral("Work_MinPayment"), dlg.m_fMinPayment);
    rs.WriteTextField(QStringLiteral("Work_Comment"), dlg.m_strComment);
    rs.WriteLongField(QStringLiteral("Work_TariffCode"), tariff);
    rs.WriteLongField(QStringLiteral("Work_StatusCode"), dlg.m_nStatusCode);
    // Marks the row as a quote, with -1 for yes. Without it the row would be missed by the queries
    // here that ask for Work_IsOffer = True, numbering included.
    rs.WriteIntField(QStringLiteral("Work_IsOffer"), -1);
    rs.WriteLongField(QStringLiteral("Work_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.WriteTextField(QStringLiteral("Work_ExtraSum_Desc"), dlg.m_strExtraSumDesc);
    rs.WriteTextField(QStringLiteral("Work_MiscTitle"), dlg.m_strMiscTitle);
    rs.WriteDoubleField(QStringLiteral("Work_ExtraSum_Cost"), dlg.m_fExtraSumCost);
    rs.WriteIntField(QStringLiteral("Work_IncludesVAT"), dlg.m_bIncludesVAT ? -1 : 0);
    const long code = long(db.FinishSave(rs, QStringLiteral("Work_Code")));
    if (code == 0)
        return 0;
    // The link is written last because it needs the quote's code, which a new quote has only after
    // FinishSave.
    if (dlg.m_bLinkWork && dlg.m_nWorkCode != 0)
        db.Execute(QStringLiteral("UPDATE TblWork SET Work_OfferCode = ") + LongToText(code)
            + QStringLiteral(" WHERE Work_Code = ") + LongToText(dlg.m_nWorkCode));
    if (!db.Commit())
        return 0;
    // The form is updated only after the commit. After a failed save it still holds the customer,
    // the pending tariff code and the number it had, so they fit a database in which nothing was
    // stored.
    dlg.m_nCustomerCode = customer;
    dlg.m_nTariffCode = tariff;
    dlg.m_nQuoteNum = number;
    return code;
}

// A free number is returned as it is, even below the highest one, so gaps can be filled. If 1042
// is asked for and taken while the highest is 1050, the result is 1051. Call it inside the
// transaction that stores the quote, as SaveQuote does.
long CQuoteStore::GetFreeQuoteNum(DbOperation& db, long number)
{
    const QVariant taken = db.Scalar(
        QStringLiteral("SELECT Work_Code FROM TblWork WHERE Work_IsOffer = True AND Work_Num = ") + LongToText(number));
    if (!taken.isValid())
        return number;
    return long(
        db.Scalar(QStringLiteral("SELECT max(Work_Num) FROM TblWork WHERE Work_IsOffer = True"), {}, qint64(number))
            .toLongLong()
        + 1);
}

bool CQuoteStore::DeleteQuote(long code)
{
    DbOperation db;
    db.SetTraced(false);
    if (!db.Open() || !db.BeginTransaction())
        return false;
    const QString n = LongToText(code);
    // Rows are chosen by Work_Code alone, and works share this table, so the caller must pass the
    // code of a quote. The results of both statements are left to Commit, whose answer is
    // returned.
    db.Execute(QStringLiteral("DELETE FROM TblWork WHERE Work_Code = ") + n);
    db.Execute(QStringLiteral("DELETE FROM TblWorkFile WHERE WorkFile_WorkCode = ") + n);
    return db.Commit();
}

bool CQuoteStore::DeletePendingTariffs()
{
    DbOperation db;
    return db.Open() && db.ExecuteOrWarn(QStringLiteral("DELETE FROM TblTariff WHERE Tariff_CustomerCode = 0"));
}

long CQuoteStore::GetClosedOfferStatus(QString& name)
{
    DbOperation db;
    CADORecordset rs;
    // A failed read and a missing status both give 0, so the caller cannot tell them apart. If
    // several rows have Status_Default 2, the first one returned is used.
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Status_Code, Status_Name FROM TblOfferStatus WHERE Status_Default = 2"))
        || rs.IsEOF())
        return 0;
    long code = 0;
    rs.ReadLongField(QStringLiteral("Status_Code"), code);
    rs.ReadTextField(QStringLiteral("Status_Name"), name);
    return code;
}

// Works and quotes take their statuses from different tables, although both store the code in
// Work_StatusCode. A quote's status code therefore means nothing on a work, and
// CreateWorkFromQuote uses this one instead of copying.
long CQuoteStore::GetDefaultWorkStatus()
{
    return long(
        readValue(QStringLiteral("SELECT Status_Code FROM TblWorkStatus WHERE Status_Default = 1"), 0, 0).toLongLong());
}

// Updates by Work_Code alone, so the code must be a quote's and the status one from
// TblOfferStatus, such as the code GetClosedOfferStatus gives.
bool CQuoteStore::SetQuoteStatus(long quoteCode, long statusCode)
{
    CWaitCursor wait;
    DbOperation db;
    return db.Open()
        && db.ExecuteOrWarn(QStringLiteral("UPDATE TblWork SET Work_StatusCode = ") + LongToText(statusCode)
            + QStringLiteral(" WHERE Work_Code = ") + LongToText(quoteCode));
}

// A return of 0 with refused false means a failure; with refused true it means that the quote
// already has a work.
long CQuoteStore::CreateWorkFromQuote(long quoteCode, bool& refused)
{
    refused = false;
    // Taken once, so that the issue date and the due date count from the same day even if midnight
    // passes during the run.
    const QDate today = Clock::Now().date();
    CWaitCursor wait;
    const QString quote = LongToText(quoteCode);
    // What the new work takes from the settings is read before the transaction, so that a message of a failed
    // read never waits with the database held. The number is a proposal: the insert takes a free one.
    const long status = GetDefaultWorkStatus();
    const long number = CWorkStore::GetNextWorkNum();
    const double vat = CWorkStore::GetVatPercent();
    // Begun before the quote is looked at: another PC may make the quote's work in between.
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return 0;
    long currency = 0;
    QDateTime issued, due;
    {
        CADORecordset existing, row;
        if (!db.Query(existing,
                QStringLiteral("SELECT Work_Code FROM TblWork WHERE Work_IsOffer = 0 AND Work_OfferCode = ") + quote))
            return 0;
        if (!existing.IsEOF()) {
            refused = true;
            db.Refuse(QStringLiteral("יש כבר עבודה להצעת המחיר הזו, לא תיווצר עכשיו עבודה חדשה."));
            return 0;
        }
        if (!db.Query(row,
                QStringLiteral("SELECT Work_CurrencyCode, Work_IssueDate, Work_DueDate FROM TblWork WHERE "
                               "Work_IsOffer = True AND Work_Code = ")
                    + quote))
            return 0;
        // A quote that is gone gives no work: nothing to copy is a failure, not a success.
        if (row.IsEOF()) {
            // The recordset is closed before the rollback, and the message comes after it, when
            // the transaction is no longer open.
            row.CloseRecordset();
            db.Rollback();
            db.ShowRecordError();
            return 0;
        }
        row.ReadLongField(QStringLiteral("Work_CurrencyCode"), currency);
        row.ReadDateField(QStringLiteral("Work_IssueDate"), issued);
        row.ReadDateField(QStringLiteral("Work_DueDate"), due);
    }
    // The rate of the quote's currency as read here: a failed read fails the insert, whose message shows once the
    // transaction is undone.
    const double rate = db.Scalar(QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = ")
                                  + LongToText(DocumentAmounts::Currency(currency)),
                              {}, 0)
                            .toDouble();
    // The work keeps the quote's lead time in whole days, counted from today.
    QVariant dueDay;
    // A quote issued on 1 March and due on 11 March has a span of 10 days, so a work made on 20
    // March is due on 30 March. Only the dates count, not the hours. If either date is missing,
    // dueDay stays an invalid QVariant and is bound as Null.
    if (issued.isValid() && due.isValid())
        dueDay = dayText(today.addDays(issued.date().daysTo(due.date())));

    // Columns whose values pass unchanged from the quote to the work. A new TblWork column that a
    // work should inherit has to be added here; those the work sets for itself belong in the list
    // below.
    const QStringList copied = unitColumns()
        + QStringList { QStringLiteral("Work_Desc"), QStringLiteral("Work_CustomerCode"),
              QStringLiteral("Work_CalculatedCost"), QStringLiteral("Work_FinalCost"),
              QStringLiteral("Work_MinPayment"), QStringLiteral("Work_Comment"), QStringLiteral("Work_OrderNum"),
              QStringLiteral("Work_CurrencyCode"), QStringLiteral("Work_IncludesVAT"),
              QStringLiteral("Work_ExtraSum_Cost"), QStringLiteral("Work_MiscTitle"),
              QStringLiteral("Work_ExtraSum_Desc"), QStringLiteral("Work_TariffCode") };
    // This list and the values after it must keep the same order, as SQL pairs them by position.
    // Both end with a comma because the copied columns follow. The two question marks stand for
    // the issue date and the due date, bound in that order at the insert.
    const QString set = QStringLiteral("Work_Num, Work_OfferCode, Work_IssueDate, Work_DueDate, Work_StatusCode, "
                                       "Work_IsOffer, Work_CurrencyValue, Work_VATValue, ");
    const QString values = LongToText(CWorkStore::GetFreeWorkNum(db, number, 0)) + QStringLiteral(", ") + quote
        + QStringLiteral(", ?, ?, ") + LongToText(status) + QStringLiteral(", 0, ") + FloatToText(rate, 2)
        + QStringLiteral(", ") + FloatToText(vat, 2) + QStringLiteral(", ");
    db.Execute(QStringLiteral("INSERT INTO TblWork (") + set + copied.join(QStringLiteral(", "))
            + QStringLiteral(") SELECT ") + values + copied.join(QStringLiteral(", "))
            + QStringLiteral(" FROM TblWork WHERE Work_Code = ") + quote,
        { dayText(today), dueDay });
    long work = 0, customer = 0;
    CADORecordset made;
    // Reads the new row back to learn its code, which also shows whether the insert made one.
    // Works already linked to the quote were ruled out above, so the highest code is the new
    // work's. The grouping is there because SQL needs it to select the customer beside Max.
    if (db.Query(made,
            QStringLiteral("SELECT Max(TblWork.Work_Code) AS Work_Code, TblWork.Work_CustomerCode FROM TblWork WHERE "
                           "TblWork.Work_IsOffer = FALSE AND TblWork.Work_OfferCode = ")
                + quote + QStringLiteral(" GROUP BY TblWork.Work_CustomerCode"))
        && !made.IsEOF()) {
        made.ReadLongField(QStringLiteral("Work_Code"), work);
        made.ReadLongField(QStringLiteral("Work_CustomerCode"), customer);
    }
    if (work == 0) {
        db.ShowRecordError();
        return 0;
    }
    // Runs after the insert and on the same connection, so that the recount includes the new work.
    CWorkStore::UpdateCustomerOpenWorks(db, { customer });
    db.Execute(
        QStringLiteral("UPDATE TblCustomer SET Customer_Status = 0 WHERE Customer_Code = ") + LongToText(customer));
    if (!db.Commit())
        return 0;
    return work;
}
