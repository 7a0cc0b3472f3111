/*
 * Makes a new database and fills it with invented but repeatable office data inside one
 * transaction. GenerateOffice runs three fillers in turn over the same connection: customers with
 * their works, then billing documents with payments and expenses, then subcontractors and
 * suppliers with their works. Each filler has its own random generator, seeded from the size's
 * seed plus 0, 1 or 2, so a change in what one draws does not shift the others. Rows refer to each
 * other by codes counted from 1, which relies on starting from an empty database. The first failed
 * insert stops the run before the commit.
 */
#include "bench/OfficeGenerator.h"

#include "common/NewDatabase.h"
#include "platform/ado/ADODatabase.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <random>

namespace {
// Parts of the names the office sees: businesses, people, towns and streets.
const QStringList kFirstNames
    = { QStringLiteral("דנה"), QStringLiteral("יוסי"), QStringLiteral("מיכל"), QStringLiteral("אבי"),
          QStringLiteral("רונית"), QStringLiteral("עמית"), QStringLiteral("נועה"), QStringLiteral("איתי"),
          QStringLiteral("שירה"), QStringLiteral("גיל"), QStringLiteral("טל"), QStringLiteral("אורן") };
// One name holds apostrophes, which would end an SQL text literal; names therefore reach the
// statements as bound values.
const QStringList kFamilyNames
    = { QStringLiteral("כהן"), QStringLiteral("לוי"), QStringLiteral("מזרחי"), QStringLiteral("פרץ"),
          QStringLiteral("ביטון"), QStringLiteral("אברהם"), QStringLiteral("פרידמן"), QStringLiteral("שפירא"),
          QStringLiteral("דהן"), QStringLiteral("אוחיון"), QStringLiteral("ג'ורג'"), QStringLiteral("קליין") };
const QStringList kBusinessWords = { QStringLiteral("תרגומים"), QStringLiteral("הוצאה לאור"), QStringLiteral("משפטים"),
    QStringLiteral("הנדסה"), QStringLiteral("תוכנה"), QStringLiteral("יבוא"), QStringLiteral("רפואה"),
    QStringLiteral("שיווק"), QStringLiteral("ביטוח") };
// The empty entry takes part in the draw, so about one business in four has no legal form in its
// name.
const QStringList kBusinessForms
    = { QStringLiteral("בע\"מ"), QStringLiteral("ושות'"), QStringLiteral("עו\"ד"), QString() };
const QStringList kTowns = { QStringLiteral("תל אביב"), QStringLiteral("ירושלים"), QStringLiteral("חיפה"),
    QStringLiteral("באר שבע"), QStringLiteral("רמת גן"), QStringLiteral("נתניה") };
const QStringList kStreets = { QStringLiteral("הרצל"), QStringLiteral("רוטשילד"), QStringLiteral("ז'בוטינסקי"),
    QStringLiteral("הנביאים"), QStringLiteral("אלנבי") };
const QStringList kPositions = { QStringLiteral("מנהל"), QStringLiteral("רכזת"), QStringLiteral("עורך דין"),
    QStringLiteral("הנהלת חשבונות"), QString() };
const QStringList kWorkKinds = { QStringLiteral("תרגום חוזה"), QStringLiteral("עריכת מאמר"),
    QStringLiteral("תרגום אתר"), QStringLiteral("תרגום משפטי"), QStringLiteral("הגהה") };
const QStringList kTariffNames
    = { QStringLiteral("רגיל"), QStringLiteral("דחוף"), QStringLiteral("משפטי"), QStringLiteral("טכני") };

// Fills customers with their contacts and tariffs, then the works, which refer to customers by
// code. Adding or removing a draw changes the values drawn after it in this class.
class Office {
public:
    // Keeps a reference to the database, which must stay open as long as this object is used, but
    // its own copy of the size.
    Office(CADODatabase& db, const OfficeSize& size)
        : m_db(db)
        , m_size(size)
        , m_random(size.seed)
    {
    }

    bool Fill()
    {
        // Customers come first because AddWorks draws customer codes from 1 to this count.
        for (int customer = 1; customer <= m_size.customers; ++customer) {
            if (!AddCustomer(customer) || !AddContacts(customer) || !AddTariffs(customer))
                return false;
        }
        return AddWorks();
    }

private:
    // The list must not be empty, since its size is the divisor. The reference returned points
    // into the list.
    const QString& pick(const QStringList& list) { return list[int(m_random() % list.size())]; }
    // Both ends can come out: between(2, 9) takes the remainder by 8, giving 2 + 0 to 2 + 7. The
    // upper end must not be below the lower one, or the divisor could become 0.
    int between(int low, int high) { return low + int(m_random() % unsigned(high - low + 1)); }
    QString phone() { return QStringLiteral("0%1-%2").arg(between(2, 9)).arg(between(1000000, 9999999)); }

    // The index is stored as the customer's code instead of leaving the numbering to the database,
    // so the other methods can refer to customers without looking them up.
    bool AddCustomer(int index)
    {
        // The index keeps names apart when the same words are drawn twice. An empty business form
        // leaves two spaces in a row, which simplified() reduces to one.
        const QString name = QStringLiteral("%1 %2 %3 %4")
                                 .arg(pick(kFamilyNames), pick(kBusinessWords), pick(kBusinessForms))
                                 .arg(index)
                                 .simplified();
        // Most customers are active; old ones went quiet, a few are still prospects.
        const int roll = between(1, 100);
        // Rolls 1 to 70 give 0, 71 to 90 give 1 and 91 to 100 give 2; a roll of 85 thus gives 1.
        const int status = roll <= 70 ? 0 : (roll <= 90 ? 1 : 2);
        // Numbers are placed in the text by arg(), lowest mark first, while texts are bound to the
        // question marks in column order. The two counters are drawn here, before any work or
        // invoice is added, and only for status 0; other customers get 0.
        return m_db.ExecuteNoRecords(
            QStringLiteral(
                "INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Status, Customer_Address, "
                "Customer_Address2, Customer_Phone, Customer_Shotef, Customer_CurrencyCode, Customer_OpenWorks, "
                "Customer_DueInvoices) VALUES (%1, ?, %2, ?, ?, ?, %3, 1, %4, %5)")
                .arg(index)
                .arg(status)
                .arg(between(0, 3) * 30)
                .arg(status == 0 ? between(0, 12) : 0)
                .arg(status == 0 ? between(0, 5) : 0),
            { name, QStringLiteral("%1 %2").arg(pick(kStreets)).arg(between(1, 200)), pick(kTowns), phone() });
    }

    bool AddContacts(int customer)
    {
        // At least one contact each, so the maximum in the size must be 1 or more.
        const int count = between(1, m_size.maxContactsPerCustomer);
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("%1 %2").arg(pick(kFirstNames), pick(kFamilyNames));
            // The address is built from the customer's code and the contact's position, for
            // example c12.0 for the first contact of customer 12, so no two contacts share one.
            if (!m_db.ExecuteNoRecords(
                    QStringLiteral(
                        "INSERT INTO TblContact (Contact_Name, Contact_Phone, Contact_Mobile, Contact_Email, "
                        "Contact_Position, Contact_CustomerCode) VALUES (?, ?, ?, ?, ?, %1)")
                        .arg(customer),
                    { name, phone(), QStringLiteral("05%1").arg(between(10000000, 99999999)),
                        QStringLiteral("c%1.%2@example.co.il").arg(customer).arg(i), pick(kPositions) }))
                return false;
        }
        return true;
    }

    bool AddTariffs(int customer)
    {
        const int count = between(1, m_size.maxTariffsPerCustomer);
        for (int i = 0; i < count; ++i) {
            // Drawn in hundredths, from 0.30 to 1.20 for a word. The price of a page below counts
            // it as 250 words: 0.50 a word makes 125 a page.
            const double perWord = between(30, 120) / 100.0;
            // Names are taken in list order, not drawn, so each customer's first tariff has the
            // same name; a fifth tariff would start the list again.
            if (!m_db.ExecuteNoRecords(
                    QStringLiteral(
                        "INSERT INTO TblTariff (Tariff_Name, Tariff_CustomerCode, Tariff_CostPerWord, "
                        "Tariff_CostPerPage, Tariff_CostPerHour, Tariff_MinPayment) VALUES (?, %1, %2, %3, %4, %5)")
                        .arg(customer)
                        .arg(perWord)
                        .arg(perWord * 250)
                        .arg(between(80, 250))
                        .arg(between(0, 3) * 50),
                    { kTariffNames[i % kTariffNames.size()] }))
                return false;
        }
        return true;
    }

    // Works of the last ten years, oldest first: most are closed, the recent ones open (some past
    // their target date), a few cancelled or archived; both tabs priced; some carry files, and half
    // of the closed ones are on a tax invoice of their own.
    bool AddWorks()
    {
        // A fixed day instead of the clock, so the dates and the split into recent and old works
        // do not depend on when the program runs.
        const QDate today(2026, 12, 16);
        for (int num = 1; num <= m_size.works; ++num) {
            // Spreads the works evenly over 3650 days. With 1000 works, number 1 falls 3647 days
            // before today and number 1000 on today itself. The product is 64 bits wide because an
            // int would overflow above about 588,000 works.
            const QDate issued = today.addDays(-3650 + qint64(num) * 3650 / m_size.works);
            const QDate due = issued.addDays(between(1, 30));
            // Covers works issued 0 to 59 days before the fixed day.
            const bool recent = issued.daysTo(today) < 60;
            const int roll = between(1, 100);
            // One roll decides the status, the archive mark and the tax invoice together. Recent
            // works are open (1) for rolls up to 80 and otherwise 2; older ones are cancelled (3)
            // for rolls up to 3 and otherwise 2.
            const int status = recent ? (roll <= 80 ? 1 : 2) : (roll <= 3 ? 3 : 2);
            const int customer = between(1, m_size.customers);
            const double words = between(100, 5000);
            const double perWord = between(30, 120) / 100.0;
            const double editPages = between(0, 20);
            // The 40 for an edited page is also written in the statement below, and the two must
            // stay equal. Example: 1000 words at 0.50 and 10 pages cost 500 + 400 = 900.
            const double cost = words * perWord + editPages * 40;
            // The mark %7 stands twice, so one arg() fills both the calculated and the final cost.
            // The archive mark needs a roll above 95 on an older work, so a cancelled work is
            // never archived.
            if (!m_db.ExecuteNoRecords(
                    QStringLiteral(
                        "INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_Desc, Work_IssueDate, "
                        "Work_DueDate, Work_CurrencyCode, Work_WordsCount, Work_CostPerWord, Work_PagesCount_Edit, "
                        "Work_CostPerPage_Edit, Work_CalculatedCost, Work_FinalCost, Work_VATValue, "
                        "Work_CurrencyValue, Work_Archived) VALUES (%1, %2, %3, ?, ?, ?, 1, %4, %5, %6, 40, %7, %7, "
                        "17, 1, %8)")
                        .arg(num)
                        .arg(customer)
                        .arg(status)
                        .arg(words)
                        .arg(perWord)
                        .arg(editPages)
                        .arg(cost)
                        .arg(!recent && roll > 95 ? -1 : 0),
                    { QStringLiteral("%1 - %2").arg(pick(kWorkKinds), pick(kBusinessWords)),
                        issued.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                        due.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) }))
                return false;
            // Taken right after the insert, before a file's row can become the last one inserted.
            // This code, not the work's number, is what the file and the invoice refer to.
            const qint64 work = m_db.GetLastInsertId();
            // About one work in four gets a file; for the others the draw alone ends the condition
            // and nothing is inserted.
            if (between(1, 4) == 1
                && !m_db.ExecuteNoRecords(
                    QStringLiteral("INSERT INTO TblWorkFile (WorkFile_WorkCode, WorkFile_FileName) VALUES (%1, ?)")
                        .arg(work),
                    { QStringLiteral("/home/office/לקוחות/%1/עבודה %2.docx").arg(customer).arg(num) }))
                return false;
            // An even roll picks about half of the works with status 2. The roll is reused, so no
            // further draw is made here.
            if (status == 2 && roll % 2 == 0 && !AddTaxInvoice(work, customer, cost, issued))
                return false;
        }
        return true;
    }

    // Bills one work on one invoice dated 0 to 30 days after the work, with the issue date also
    // serving as due date. About one invoice in ten stays at status 1, the others get 2. A cost of
    // 900 gives 153 VAT and 1053 in total.
    bool AddTaxInvoice(qint64 work, int customer, double cost, const QDate& issued)
    {
        const QString date = issued.addDays(between(0, 30)).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        if (!m_db.ExecuteNoRecords(
                QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_StatusCode, Invoice_Printed, "
                               "Invoice_Desc, Invoice_IssueDate, Invoice_DueDate, Invoice_VatValue, "
                               "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat) VALUES (%1, %2, 1, ?, ?, ?, 17, "
                               "%3, %4, %5)")
                    .arg(customer)
                    .arg(between(1, 10) == 1 ? 1 : 2)
                    .arg(cost)
                    .arg(cost * 0.17)
                    .arg(cost * 1.17),
                { QStringLiteral("עבודות תרגום ועריכה"), date, date }))
            return false;
        // The invoice's code is read while the statement text is built, before the link row itself
        // is inserted.
        return m_db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%1, %2)")
                .arg(m_db.GetLastInsertId())
                .arg(work));
    }

    CADODatabase& m_db;
    OfficeSize m_size;
    std::mt19937 m_random;
};
}

namespace {
// Ten years of billing: deal invoices, tax invoices made from some of them, receipts paying tax invoices,
// each billing one to three works, and the receipts' payments.
class Billing {
public:
    Billing(CADODatabase& db, const OfficeSize& size)
        : m_db(db)
        , m_size(size)
        , m_random(size.seed + 1)
    {
    }

    bool Fill()
    {
        // The total is shared by three kinds of document and the remainder is dropped: 1000
        // documents make 333 of each kind.
        const int perKind = m_size.documents / 3;
        for (int i = 1; i <= perKind; ++i)
            if (!AddDocument(QStringLiteral("TblInvoiceDeal"), i, perKind)
                || !AddDocument(QStringLiteral("TblInvoice"), i, perKind)
                || !AddDocument(QStringLiteral("TblInvoiceRec"), i, perKind))
                return false;
        // Payments go to receipt codes 1 to perKind, so they must come after the receipts and
        // count on the new database numbering those from 1. The receipt is drawn, so one may get
        // several payments and another none. The max() keeps the divisor above 0 when there are
        // fewer than three documents.
        for (int i = 0; i < m_size.payments; ++i)
            if (!AddPayment(1 + int(m_random() % unsigned(std::max(1, perKind)))))
                return false;
        for (int i = 1; i <= m_size.expenses; ++i)
            if (!AddExpense(i))
                return false;
        return true;
    }

private:
    int between(int low, int high) { return low + int(m_random() % unsigned(high - low + 1)); }

    // Serves three tables that share these column names. The index sets the date and the linked
    // works, so documents of different kinds with the same index belong to the same day.
    bool AddDocument(const QString& table, int index, int perKind)
    {
        const int customer = between(1, std::max(1, m_size.customers));
        const double net = between(100, 500000) / 100.0;
        // Rounded to hundredths, because net * 17 is already the VAT in hundredths: 123.45 gives
        // 2098.65, rounded to 2099, so 20.99.
        const double vat = std::round(net * 17) / 100.0;
        // Older documents first, about six a day over ten years; one in five is archived, a few cancelled.
        const QDate day = QDate(2016, 12, 16).addDays(qint64(index) * 3650 / std::max(1, perKind));
        const int roll = between(1, 100);
        // Rolls 1 to 3 give 3, 4 to 60 give 2 and the rest 1. The archive mark below uses the same
        // roll and needs a multiple of 5, so a document with status 3 is never archived.
        const int status = roll <= 3 ? 3 : (roll <= 60 ? 2 : 1);
        // A table name cannot be bound, so it is put in as text. Amounts are written with two
        // fixed decimals, which keeps the total equal to net plus VAT as stored.
        if (!m_db.ExecuteNoRecords(
                QStringLiteral(
                    "INSERT INTO %1 (Invoice_CustomerCode, Invoice_IssueDate, Invoice_DueDate, "
                    "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue, Invoice_StatusCode, "
                    "Invoice_Curr1_Code, Invoice_Curr2_Code, Invoice_Printed, Invoice_Archived, Invoice_Desc) "
                    "VALUES (%2, ?, ?, %3, %4, %5, 17, %6, 1, 1, 1, %7, ?)")
                    .arg(table)
                    .arg(customer)
                    .arg(net, 0, 'f', 2)
                    .arg(vat, 0, 'f', 2)
                    .arg(net + vat, 0, 'f', 2)
                    .arg(status)
                    .arg(roll % 5 == 0 ? 1 : 0),
                { day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                    day.addDays(30).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                    QStringLiteral("תרגום מסמכים %1").arg(index) }))
            return false;
        // Kept before the loop, whose own inserts would replace the last inserted code.
        const qint64 code = m_db.GetLastInsertId();
        // The link tables are named after their documents: TblInvoice has TblInvoiceWork and
        // TblInvoiceRec has TblInvoiceRecWork.
        const QString links = table + QStringLiteral("Work");
        // Links one to three works, counting down to 1. Index 1 uses codes from 4 to 6 and index 2
        // from 7 to 9, so two documents of the same kind never share a work, while the three kinds
        // with one index draw on the same three codes.
        for (int work = between(1, 3); work > 0; --work)
            if (!m_db.ExecuteNoRecords(QStringLiteral("INSERT INTO %1 (InvoiceWork_WorkCode, InvoiceWork_InvoiceCode) "
                                                      "VALUES (%2, %3)")
                                           .arg(links)
                                           .arg(index * 3 + work)
                                           .arg(code)))
                return false;
        return true;
    }

    // The sum, from 1.00 to 2000.00, is drawn on its own and not taken from the receipt's total.
    bool AddPayment(int receipt)
    {
        static const QStringList kinds = { QStringLiteral("המחאה"), QStringLiteral("העברה בנקאית"),
            QStringLiteral("כרטיס אשראי"), QStringLiteral("מזומן") };
        // The bounds of the draw for the kind must follow the length of the list above.
        return m_db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_PayType, Pay_Sum, "
                           "Pay_CheckNo) VALUES (%1, '2024-06-01 00:00:00', ?, %2, ?)")
                .arg(receipt)
                .arg(between(100, 200000) / 100.0, 0, 'f', 2),
            { kinds[between(0, 3)], QString::number(between(1000, 999999)) });
    }

    // Expenses spread over the ten years like the documents: general ones and some from subcontractor works,
    // a few not paid yet.
    bool AddExpense(int index)
    {
        // The last expense falls 3650 days after the start, on 2026-12-14, as ten calendar years
        // with two leap days are 3652 days.
        const QDate day = QDate(2016, 12, 16).addDays(qint64(index) * 3650 / std::max(1, m_size.expenses));
        const double withVat = between(1000, 2000000) / 100.0;
        // Here the drawn amount already includes VAT, so the tax is taken out of it instead of
        // added: 117.00 gives 1700 hundredths, which is 17.00.
        const double vat = std::round(withVat * 1700 / 117) / 100.0;
        return m_db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblExpense (Expense_Date, Expense_Desc, Expense_TypeCode, Expense_Vat, "
                           "Expense_WithVat, Expense_NotPaid, Expense_InvoiceNo) VALUES (?, ?, %1, %2, %3, %4, ?)")
                .arg(between(0, 1))
                .arg(vat, 0, 'f', 2)
                .arg(withVat, 0, 'f', 2)
                .arg(between(1, 20) == 1 ? 1 : 0),
            { day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), QStringLiteral("הוצאה %1").arg(index),
                QString::number(between(1000, 99999)) });
    }

    CADODatabase& m_db;
    OfficeSize m_size;
    std::mt19937 m_random;
};

// The office's costs: subcontractors and suppliers, subcontractor works spread over the works (a
// third of them booked, three works to one expense (the other expenses come with the billing documents).
class Vendors {
public:
    Vendors(CADODatabase& db, const OfficeSize& size)
        : m_db(db)
        , m_size(size)
        , m_random(size.seed + 2)
    {
    }

    bool Fill()
    {
        const int suppliers = m_size.subcontractors / 2;
        // Subcontractors get the first codes and suppliers the ones after them: with 40
        // subcontractors, codes 41 to 60 are suppliers. The works rely on this when they compute a
        // subcontractor's code.
        for (int i = 1; i <= m_size.subcontractors + suppliers; ++i)
            if (!AddVendor(i, i > m_size.subcontractors))
                return false;
        // Holds the code of the latest booked expense between calls, so that the next works of a
        // group can refer to it.
        qint64 booked = 0;
        for (int i = 1; i <= m_size.subcontractorWorks; ++i)
            if (!AddSubcontractorWork(i, booked))
                return false;
        return true;
    }

private:
    int between(int low, int high) { return low + int(m_random() % unsigned(high - low + 1)); }
    // Places an index on the same 3650 days that the office's works cover, as text ready to be
    // stored.
    QString day(int index, int count)
    {
        return QDate(2026, 12, 16)
            .addDays(-3650 + qint64(index) * 3650 / std::max(1, count))
            .toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    }

    bool AddVendor(int code, bool supplier)
    {
        // Drawn for suppliers too, though their prices are stored as 0; the number of draws for a
        // vendor is thus the same for both kinds.
        const double perWord = between(15, 60) / 100.0;
        return m_db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblVendor (Vendor_Code, Vendor_IsVendor, Vendor_Name, Vendor_Status, "
                           "Vendor_ExpenseTypeCode, Vendor_CurrencyCode, Vendor_Phone, Vendor_Mobile, "
                           "Vendor_CostPerWord, Vendor_CostPerPage, Vendor_BusinessID) "
                           "VALUES (%1, %2, ?, %3, 1, 1, ?, ?, %4, %5, ?)")
                .arg(code)
                .arg(supplier ? 1 : 0)
                .arg(between(1, 10) <= 8 ? 0 : 1)
                .arg(supplier ? 0 : perWord)
                .arg(supplier ? 0 : perWord * 250),
            { QStringLiteral("%1 %2").arg(pick(kFirstNames), pick(kFamilyNames)),
                QStringLiteral("03-%1").arg(between(1000000, 9999999)),
                QStringLiteral("05%1").arg(between(10000000, 99999999)),
                QString::number(between(100000000, 999999999)) });
    }

    // Every third work is booked: three consecutive works of one subcontractor share an expense.
    bool AddSubcontractorWork(int index, qint64& booked)
    {
        // The division comes first, so three consecutive works get the same subcontractor: 9, 10
        // and 11 all give 3 and so code 4, when there are at least four. After the last
        // subcontractor the codes start again at 1.
        const int contractor = 1 + index / 3 % std::max(1, m_size.subcontractors);
        const double words = between(200, 5000);
        const double rate = between(15, 60) / 100.0;
        const double cost = std::round(words * rate * 100) / 100.0;
        const QString paid = day(index, m_size.subcontractorWorks);
        long expense = 0;
        // Of each nine works the ones with remainder 0, 1 and 2 are booked, which matches the
        // groups of three above. Works 9, 10 and 11 share one expense. Works 1 and 2 come before
        // the first expense, so they keep the code 0, as unbooked works do.
        if (index % 9 < 3) {
            if (index % 9 == 0) {
                // The expense is made with the group's first work, before the costs of the other
                // two are drawn, so its net is three times this first cost.
                if (!AddBookedExpense(contractor, paid, cost * 3))
                    return false;
                // Must be read before the work itself is inserted below.
                booked = m_db.GetLastInsertId();
            }
            expense = booked;
        }
        // The last 200 works get status 1 and earlier ones 2; with 200 works or fewer they are all
        // 1. The same day is bound as issue, due and payment date.
        return m_db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblWorkCont (Work_Num, Work_WorkCode, Work_ContractorCode, Work_ExpenseCode, "
                           "Work_Desc, Work_IssueDate, Work_DueDate, Work_PayDate, Work_WordsCount, Work_CostPerWord, "
                           "Work_CalculatedCost, Work_FinalCost, Work_StatusCode, Work_CurrencyCode, Work_Archived) "
                           "VALUES (%1, %2, %3, %4, ?, ?, ?, ?, %5, %6, %7, %7, %8, 1, %9)")
                .arg(index)
                .arg(between(1, std::max(1, m_size.works)))
                .arg(contractor)
                .arg(expense)
                .arg(words)
                .arg(rate)
                .arg(cost, 0, 'f', 2)
                .arg(index > m_size.subcontractorWorks - 200 ? 1 : 2)
                .arg(index % 50 == 0 ? -1 : 0),
            { pick(kWorkKinds), paid, paid, paid });
    }

    // Adds 17 percent to the net, unlike the general expenses, where VAT is part of the drawn
    // amount: a net of 750 gives 127.50 and a total of 877.50.
    bool AddBookedExpense(int vendor, const QString& date, double net)
    {
        const double vat = std::round(net * 17) / 100.0;
        return m_db.ExecuteNoRecords(
            QStringLiteral("INSERT INTO TblExpense (Expense_Date, Expense_Desc, Expense_TypeCode, Expense_Vat, "
                           "Expense_WithVat, Expense_VendorCode, Expense_InvoiceNo, Expense_NotPaid) "
                           "VALUES (?, ?, 0, %1, %2, %3, '', 0)")
                .arg(vat, 0, 'f', 2)
                .arg(net + vat, 0, 'f', 2)
                .arg(vendor),
            { date, QStringLiteral("עבודות תרגום ועריכה") });
    }

    const QString& pick(const QStringList& list) { return list[int(m_random() % list.size())]; }

    CADODatabase& m_db;
    OfficeSize m_size;
    std::mt19937 m_random;
};
}

// Returns false on the first failure, with the reason in error if the caller gave one; a null
// pointer is accepted.
bool GenerateOffice(const QString& path, const OfficeSize& size, QString* error)
{
    if (!CreateNewDatabase(path, error))
        return false;
    CADODatabase db;
    // One transaction around the whole filling spares SQLite a commit for each of the many
    // inserts.
    if (!db.OpenConnection(QStringLiteral("DATA SOURCE=") + path) || !db.BeginTransaction()) {
        if (error)
            *error = db.GetErrorText();
        return false;
    }
    // The order matters: subcontractor works refer to work codes that Office must have added. Each
    // || stops at the first failure, so the commit is reached only when the three fillers
    // succeeded, and the error text is read before another statement runs.
    if (!Office(db, size).Fill() || !Billing(db, size).Fill() || !Vendors(db, size).Fill() || !db.CommitTransaction()) {
        if (error)
            *error = db.GetErrorText();
        return false;
    }
    return true;
}
