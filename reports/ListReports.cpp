#include "reports/ListReports.h"

#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "reports/InvoicesReport.h"
#include "reports/ReportSql.h"
#include "reports/ReportWriter.h"

bool CListReports::BuildCustomersReport()
{
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    return m_writer.WriteReport(QStringLiteral("Customer"), QString(),
        QStringLiteral("SELECT TblCustomer.Customer_Fax, TblCustomer.Customer_Phone, TblCustomer.Customer_Address2, "
                       "TblCustomer.Customer_Address, IIf([Customer_Status]=0,'פעיל',IIf([Customer_Status]=1,'לא "
                       "פעיל','פוטנציאלי')) AS Status_Name, TblCustomer.Customer_Name FROM TblCustomer ORDER BY "
                       "TblCustomer.Customer_Name"),
        QStringLiteral("דו''ח לקוחות"), 0, 6, true, true, &d3, &d2, &d1, &d0, &d4, &d5, false);
}

bool CListReports::BuildContactsReport()
{
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    return m_writer.WriteReport(QStringLiteral("Contact"), QString(),
        QStringLiteral(
            "SELECT TblContact.Contact_Email, TblContact.Contact_Mobile, TblContact.Contact_Phone AS "
            "Customer_Phone, TblContact.Contact_Address2 AS Customer_Address2, TblContact.Contact_Address AS "
            "Customer_Address, TblContact.Contact_Position, TblCustomer.Customer_Name, "
            "TblContact.Contact_Name FROM TblCustomer INNER JOIN TblContact ON TblCustomer.Customer_Code = "
            "TblContact.Contact_CustomerCode ORDER BY TblContact.Contact_Name"),
        QStringLiteral("דו''ח אנשי קשר"), 0, 8, true, true, &d3, &d2, &d1, &d0, &d4, &d5, false);
}

bool CListReports::BuildActualReceiptsReport(const QString& strSort, long nCustomer, const QString& strState,
    const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses, const QString& strFormat)
{
    const long offset = CInvoicesReport::GetNumberingOffset(QStringLiteral("InvoiceRec"));
    const QString subtitle = ReportSql::PeriodText(dtFrom, dtTo) + ReportSql::SortText(strSort);
    // A receipt without a second currency (0 or 1) is in the home currency: it is listed under currency 1,
    // and a receipt whose currency row is missing is still listed.
    const QString from = QStringLiteral(
        " FROM ((TblCustomer INNER JOIN (TblInvoiceRec INNER JOIN TblPay ON TblInvoiceRec.Invoice_Code = "
        "TblPay.Pay_InvoiceCode) ON TblCustomer.Customer_Code = TblInvoiceRec.Invoice_CustomerCode) LEFT JOIN "
        "TblCurrency ON %1 = TblCurrency.Currency_Code) INNER JOIN TblInvoiceStatus ON "
        "TblInvoiceRec.Invoice_StatusCode = TblInvoiceStatus.Status_Code WHERE TblPay.Pay_Provisional = 0 ")
                             .arg(DocumentAmounts::OwnCurrencySql(QStringLiteral("TblInvoiceRec.")));
    // A payment is in its receipt's currency; in shekels it counts at the receipt's own rate.
    // Each payment is rounded to the agora before it is summed, so that a month's figure is exact.
    const QString shekels = ReportSql::SumRounded(ReportSql::AtOwnRate(QStringLiteral("TblPay.Pay_Sum"),
                                QStringLiteral("TblInvoiceRec.Invoice_Curr2_Code"),
                                QStringLiteral("TblInvoiceRec.Invoice_CurrencyValue")))
        + QStringLiteral(" AS TotalCost");
    const bool detailed = strFormat == QStringLiteral("מפורט");
    QString terms;
    if (nCustomer > 0)
        terms += QStringLiteral(" AND TblCustomer.Customer_Code = ") + LongToText(nCustomer);
    if (!strStatuses.isEmpty())
        terms += QStringLiteral(" AND TblInvoiceRec.Invoice_StatusCode in (") + strStatuses + u')';
    if (strState == QStringLiteral("פתוחה"))
        terms += QStringLiteral(" AND TblInvoiceStatus.Status_IsOpen = 1");
    else if (strState == QStringLiteral("סגורה"))
        terms += QStringLiteral(" AND TblInvoiceStatus.Status_IsOpen = 0");
    terms += ReportSql::PeriodTerms(QStringLiteral("Invoice_IssueDate"), dtFrom, dtTo);
    // Payments of different currencies are never added into one figure: the detailed form totals each
    // currency and closes with the sum in shekels; the monthly form gives each month's sum in shekels. A
    // detailed row stands under its receipt's currency, its payment and its receipt's total alike.
    QString sql = detailed
        ? QStringLiteral("SELECT Nz(TblCurrency.Currency_Name, '') AS Currency_Name, TblPay.Pay_Sum, "
                         "TblPay.Pay_Reference, TblPay.Pay_CheckNo, TblPay.Pay_AccountNo, ")
            + DocumentAmounts::OwnTotalSql(QStringLiteral("TblInvoiceRec."))
            + QStringLiteral(" AS Invoice_Cost, TblPay.Pay_PayType, TblInvoiceRec.Invoice_Desc, ") + LongToText(offset)
            + QStringLiteral(
                " + TblInvoiceRec.Invoice_Code AS Invoice_Code, TblCustomer.Customer_Name, TblPay.Pay_Date")
            + from + terms + QStringLiteral(" ORDER BY TblCurrency.Currency_Name, TblPay.Pay_Date ") + strSort
        : QStringLiteral("SELECT ") + shekels + QStringLiteral(", ") + ReportSql::MonthLabel(QStringLiteral("Pay_Date"))
            + QStringLiteral(" as Invoice_Month") + from + terms
            + QStringLiteral(" GROUP BY month(TblPay.Pay_Date), year(TblPay.Pay_Date) ORDER BY "
                             "year(TblPay.Pay_Date) %1, month(TblPay.Pay_Date) %1")
                  .arg(strSort);
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    if (!m_writer.WriteReport(QStringLiteral("TblInvoiceRec"), subtitle, sql, QStringLiteral("דו''ח תקבולים בפועל"),
            offset, detailed ? 11 : 2, true, true, &d3, &d2, &d1, &d0, &d4, &d5, true))
        return false;
    if (detailed)
        m_writer.WriteShekelTotal(QStringLiteral("SELECT ") + shekels + from + terms
            + ReportSql::SeveralCurrencies(QStringLiteral("TblCurrency.Currency_Name")));
    return true;
}
