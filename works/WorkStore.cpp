#include "works/WorkStore.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/LiveWorkLinks.h"
#include "common/MessageDlg.h"
#include "common/Money.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"
#include "works/DocumentRetotal.h"
#include "works/IssuedWork.h"
#include "works/WorkCosting.h"
#include "works/WorkDlg.h"

#include <QSet>
#include <QStringList>

namespace {
const QString kCancelledName = QStringLiteral("מבוטל");
const QString kNotSaved = QStringLiteral(" השינוי לא נשמר.");

QVariant readValue(const QString& sql, const QVariant& def, const QVariant& failure)
{
    return CWorkStore::ReadValue(sql, def, failure);
}

QString settingSql(const QString& column, const QString& key)
{
    return QStringLiteral("SELECT %1 FROM TblValue WHERE Value_Desc = '%2'").arg(column, key);
}

bool isNewWork(const CWorkDlg& dlg)
{
    return dlg.m_nWorkCode == 0;
}
}

void CWorkStore::ReadUnits(CADORecordset& rs, CCostingDlg& form)
{
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
            rs.ReadDoubleField(CWorkCosting::CountColumn(unit, tab == 1), form.Count(tab, unit));
            rs.ReadDoubleField(CWorkCosting::RateColumn(unit, tab == 1), form.Rate(tab, unit));
        }
}

void CWorkStore::WriteUnits(CADORecordset& rs, CCostingDlg& form)
{
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
            rs.WriteDoubleField(CWorkCosting::CountColumn(unit, tab == 1), form.Count(tab, unit));
            rs.WriteDoubleField(CWorkCosting::RateColumn(unit, tab == 1), form.Rate(tab, unit));
        }
}

QVariant CWorkStore::ReadValue(const QString& sql, const QVariant& def, const QVariant& failure)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, sql))
        return failure;
    if (rs.IsEOF())
        return def;
    const QVariant value = rs.GetFieldValue(0);
    return value.isNull() ? def : value;
}

QString CWorkStore::CodeList(const QList<long>& codes)
{
    QStringList texts;
    QSet<long> seen;
    for (long code : codes)
        if (code != 0 && !seen.contains(code)) {
            seen.insert(code);
            texts << LongToText(code);
        }
    return texts.join(u',');
}

QList<long> CWorkStore::ParseCodeList(const QString& list)
{
    QList<long> codes;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long code = part.trimmed().toLong(&ok);
        if (ok && code != 0 && !codes.contains(code))
            codes << code;
    }
    return codes;
}

int CWorkStore::GetWordsPerPage()
{
    return readValue(settingSql(QStringLiteral("Value_IntValue"), QStringLiteral("WordsPerPage")), 0, 0).toInt();
}

long CWorkStore::GetCharsPerSheet()
{
    return long(
        readValue(settingSql(QStringLiteral("Value_LngValue"), QStringLiteral("CharsPerSheet")), 0, 0).toLongLong());
}

long CWorkStore::GetNumberOffset(const QString& key)
{
    const QVariant value = readValue(settingSql(QStringLiteral("Value_LngValue"), key), {}, {});
    return value.isValid() ? long(value.toLongLong()) - 1 : 0;
}

long CWorkStore::GetMinWork()
{
    return GetNumberOffset(QStringLiteral("MinWork"));
}

double CWorkStore::GetVatPercent()
{
    return readValue(settingSql(QStringLiteral("Value_SngValue"), QStringLiteral("VAT")), 0, 0).toDouble();
}

double CWorkStore::GetWorkCurrencyRate(long currencyCode)
{
    return readValue(QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency  WHERE Currency_Code = ")
            + LongToText(DocumentAmounts::Currency(currencyCode)),
        0, 1)
        .toDouble();
}

int CWorkStore::IsStatusOpen(long statusCode)
{
    return readValue(QStringLiteral("SELECT TblWorkStatus.Status_IsOpen FROM TblWorkStatus WHERE "
                                    "TblWorkStatus.Status_Code=")
            + LongToText(statusCode),
        0, 0)
        .toInt();
}

long CWorkStore::GetCancelledWorkStatusCode()
{
    DbOperation db;
    CADORecordset rs;
    long code = 0;
    if (db.Open()
        && db.Query(rs, QStringLiteral("SELECT Status_Code FROM TblWorkStatus WHERE Status_Name=?"), { kCancelledName })
        && !rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
    return code;
}

QString CWorkStore::GetWorkNum(long workCode)
{
    DbOperation db;
    CADORecordset rs;
    QString num;
    if (db.Open()
        && db.Query(rs,
            QStringLiteral("SELECT TblWork.Work_Code, TblWork.Work_Num FROM TblWork WHERE TblWork.Work_Code = ")
                + LongToText(workCode))
        && !rs.IsEOF())
        rs.ReadTextField(QStringLiteral("Work_Num"), num);
    return num;
}

long CWorkStore::GetNextWorkNum()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT max(Work_Num) as WorkNum FROM TblWork WHERE Work_IsOffer = False")))
        return 0;
    long highest = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("WorkNum"), highest);
    if (highest == 0)
        highest = GetMinWork();
    return highest + 1;
}

long CWorkStore::GetFreeWorkNum(DbOperation& db, long number, long workCode)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Work_Code FROM TblWork WHERE Work_Num = ") + LongToText(number)
                + QStringLiteral(" AND Work_Code <> ") + LongToText(workCode)
                + QStringLiteral(" AND Work_IsOffer = False")))
        return number;
    if (rs.IsEOF())
        return number;
    CADORecordset highest;
    long top = 0;
    if (db.Query(highest, QStringLiteral("SELECT max(Work_Num) as WorkNum FROM TblWork WHERE Work_IsOffer = False"))
        && !highest.IsEOF())
        highest.ReadLongField(QStringLiteral("WorkNum"), top);
    return top + 1;
}

bool CWorkStore::LoadWork(long code, CWorkDlg& dlg)
{
    DbOperation db;
    CADORecordset rs;
    const QString n = LongToText(code);
    // A print of a document that holds the work writes the work's VAT percent and rate (on this PC or
    // another): the form neither shows nor saves them over another's.
    dlg.m_version.AddRow(QStringLiteral("TblWork"), QStringLiteral("Work_Code"), code,
        { QStringLiteral("Work_VATValue"), QStringLiteral("Work_CurrencyValue") });
    if (!db.Open())
        return false;
    // The documents that bill the work now (a cancelled one keeps its links, but no longer bills the work)
    // decide what the form lets the user do with it.
    const auto [tax, receipt, deal] = LiveWorkLinks::Tables(LiveWorkLinks::CancelledStatus(db));
    dlg.m_version.AddRows(
        QStringLiteral("SELECT 1, InvoiceWork_InvoiceCode FROM %1 WHERE InvoiceWork_WorkCode = %4 UNION ALL SELECT 2, "
                       "InvoiceWork_InvoiceCode FROM %2 WHERE InvoiceWork_WorkCode = %4 UNION ALL SELECT 3, "
                       "InvoiceWork_InvoiceCode FROM %3 WHERE InvoiceWork_WorkCode = %4 ORDER BY 1, 2")
            .arg(tax, receipt, deal, n));
    if (!dlg.m_version.Read(db)
        || !db.Query(rs,
            QStringLiteral(
                "SELECT TblWork.*, TblCurrency.Currency_Name, TblOffer.Work_Num AS Offer_Num, "
                "TblInvoiceWork.InvoiceWork_InvoiceCode, "
                "TblInvoiceRecWork.InvoiceWork_InvoiceCode AS InvoiceRecWork_InvoiceCode, "
                "TblInvoiceDealWork.InvoiceWork_InvoiceCode AS InvoiceDealWork_InvoiceCode, "
                "TblCustomer.Customer_IsAbroad "
                "FROM (((((TblCustomer INNER JOIN TblWork ON TblCustomer.Customer_Code = TblWork.Work_CustomerCode) "
                "LEFT JOIN %2 ON TblWork.Work_Code = TblInvoiceWork.InvoiceWork_WorkCode) "
                "LEFT JOIN %3 ON TblWork.Work_Code = TblInvoiceRecWork.InvoiceWork_WorkCode) "
                "LEFT JOIN %4 ON TblWork.Work_Code = TblInvoiceDealWork.InvoiceWork_WorkCode) "
                "LEFT JOIN TblWork AS TblOffer ON TblWork.Work_OfferCode = TblOffer.Work_Code) "
                "LEFT JOIN TblCurrency ON %1 = TblCurrency.Currency_Code WHERE TblWork.Work_Code = ")
                    .arg(DocumentAmounts::CurrencySql(QStringLiteral("TblWork.Work_CurrencyCode")), tax, receipt, deal)
                + LongToText(code)))
        return false;
    if (rs.IsEOF())
        return true;
    int yesNo = 0;
    rs.ReadLongField(QStringLiteral("Work_Num"), dlg.m_nWorkNum);
    rs.ReadLongField(QStringLiteral("Work_OfferCode"), dlg.m_nOfferCode);
    rs.ReadTextField(QStringLiteral("Work_Desc"), dlg.m_strDesc);
    rs.ReadLongField(QStringLiteral("Work_CustomerCode"), dlg.m_nCustomerCode);
    rs.ReadDateField(QStringLiteral("Work_IssueDate"), dlg.m_dtIssueDate);
    rs.ReadDateField(QStringLiteral("Work_DueDate"), dlg.m_dtDueDate);
    rs.ReadLongField(QStringLiteral("Work_StatusCode"), dlg.m_nStatusCode);
    rs.ReadLongField(QStringLiteral("Work_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.ReadLongField(QStringLiteral("Work_TariffCode"), dlg.m_nTariffCode);
    yesNo = 0;
    rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), yesNo);
    dlg.m_bIncludesVAT = yesNo != 0 ? 1 : 0;
    ReadUnits(rs, dlg);
    rs.ReadTextField(QStringLiteral("Work_MiscTitle"), dlg.m_strMiscTitle);
    rs.ReadDoubleField(QStringLiteral("Work_MinPayment"), dlg.m_fMinPayment);
    rs.ReadDoubleField(QStringLiteral("Work_ExtraSum_Cost"), dlg.m_fExtraCost);
    rs.ReadTextField(QStringLiteral("Work_ExtraSum_Desc"), dlg.m_strExtraDesc);
    rs.ReadDoubleField(QStringLiteral("Work_CalculatedCost"), dlg.m_fCalculatedCost);
    rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), dlg.m_fFinalCost);
    rs.ReadTextField(QStringLiteral("Work_Comment"), dlg.m_strComment);
    yesNo = 0;
    rs.ReadIntField(QStringLiteral("Work_Archived"), yesNo);
    dlg.m_bArchived = yesNo != 0 ? 1 : 0;
    rs.ReadTextField(QStringLiteral("Currency_Name"), dlg.m_strCurrencyName);
    rs.ReadTextField(QStringLiteral("Offer_Num"), dlg.m_strOfferNum);
    rs.ReadLongField(QStringLiteral("InvoiceWork_InvoiceCode"), dlg.m_nTaxInvoiceCode);
    rs.ReadLongField(QStringLiteral("InvoiceRecWork_InvoiceCode"), dlg.m_nReceiptCode);
    rs.ReadLongField(QStringLiteral("InvoiceDealWork_InvoiceCode"), dlg.m_nDealInvoiceCode);
    rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), dlg.m_bCustomerAbroad);
    return true;
}

bool CWorkStore::ReadDocumentLinks(long workCode, long& taxInvoice, long& receipt, long& dealInvoice)
{
    DbOperation db;
    db.SetTraced(false); // the form's lookups stay out of the SQL trace
    CADORecordset rs;
    const QString n = LongToText(workCode);
    if (!db.Open())
        return false;
    const LiveWorkLinks::OfEachKind links = LiveWorkLinks::Tables(LiveWorkLinks::CancelledStatus(db));
    if (!db.Query(rs,
            QStringLiteral("SELECT (SELECT max(InvoiceWork_InvoiceCode) FROM %2 WHERE InvoiceWork_WorkCode = %1), "
                           "(SELECT max(InvoiceWork_InvoiceCode) FROM %3 WHERE InvoiceWork_WorkCode = %1), "
                           "(SELECT max(InvoiceWork_InvoiceCode) FROM %4 WHERE InvoiceWork_WorkCode = %1)")
                .arg(n, links.tax, links.receipt, links.deal)))
        return false;
    taxInvoice = long(rs.GetFieldValue(0).toLongLong());
    receipt = long(rs.GetFieldValue(1).toLongLong());
    dealInvoice = long(rs.GetFieldValue(2).toLongLong());
    return true;
}

namespace {
// A figure of a work that a document holding it shows (in its copy's works table and its lines in the tax
// file): its column, the form's member and the decimals the form shows it with.
struct BilledFigure {
    QString column;
    double* typed;
    int decimals;
};

// The counts and unit prices of the seven units (translation and editing), the extra charge, the minimum
// and the requested amount.
QList<BilledFigure> billedFigures(CWorkDlg& dlg)
{
    QList<BilledFigure> figures;
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
            figures.append({ CWorkCosting::CountColumn(unit, tab == 1), &dlg.Count(tab, unit), 2 });
            figures.append({ CWorkCosting::RateColumn(unit, tab == 1), &dlg.Rate(tab, unit),
                CWorkCosting::Units()[unit].rateDecimals });
        }
    figures.append({ QStringLiteral("Work_ExtraSum_Cost"), &dlg.m_fExtraCost, 2 });
    figures.append({ QStringLiteral("Work_MinPayment"), &dlg.m_fMinPayment, 2 });
    figures.append({ QStringLiteral("Work_FinalCost"), &dlg.m_fFinalCost, 2 });
    return figures;
}

// What a work's stored row holds of what the documents that hold it show, or of what decides whether it may
// change.
struct StoredWork {
    long customer = 0;
    long status = 0;
    long currency = 0;
    int includesVat = 0;
    double calculated = 0;
    QList<double> figures;
    QString desc;
    QDateTime issueDate;
    QString miscTitle;
    QString extraDesc;
};

// A currency code of 1 or less is the home currency.
long ownCurrency(long code)
{
    return code > Money::kHome ? code : Money::kHome;
}

// The statement that finds the links of the works of the list to documents of any kind that bill them now
// (a cancelled document bills its works no more).
QString linksSql(DbOperation& db, const QString& list)
{
    const auto [tax, receipt, deal] = LiveWorkLinks::Tables(LiveWorkLinks::CancelledStatus(db));
    return QStringLiteral("SELECT InvoiceWork_Code FROM %2 WHERE InvoiceWork_WorkCode IN (%1) UNION "
                          "SELECT InvoiceWork_Code FROM %3 WHERE InvoiceWork_WorkCode IN (%1) UNION "
                          "SELECT InvoiceWork_Code FROM %4 WHERE InvoiceWork_WorkCode IN (%1)")
        .arg(list, tax, receipt, deal);
}

bool readLinked(DbOperation& db, long workCode, bool& linked)
{
    CADORecordset rs;
    if (!db.Query(rs, linksSql(db, LongToText(workCode))))
        return false;
    linked = !rs.IsEOF();
    return true;
}

// A text a document's line shows is unchanged when the form gives it back as stored or as the form showed it
// when it opened (a stored line break shows as a space, a text beyond the field's limit shows cut): the
// stored text is then kept.
bool keepsText(QString& typed, const QString& shown, const QString& stored)
{
    if (typed != stored && typed != shown)
        return false;
    typed = stored;
    return true;
}

// Why the texts and date a document's lines show of a work were not saved.
QString heldTextsRefusedText()
{
    return QStringLiteral("העבודה כלולה במסמך שכבר הודפס או בוטל, ולכן לא ניתן לשנות את התיאור, תאריך העבודה, "
                          "שם היחידה הנוספת או תיאור החיוב הנוסף שלה. השינוי לא נשמר.");
}

// The work date prints as a day: a day given back as stored or as shown keeps the stored date.
bool keepsDay(QDateTime& typed, const QDateTime& shown, const QDateTime& stored)
{
    if (typed.date() != stored.date() && typed.date() != shown.date())
        return false;
    typed = stored;
    return true;
}
}

QString CWorkStore::LinkedCancelRefusedText()
{
    return QStringLiteral("לא ניתן לבטל עבודה שהופקה עבורה חשבונית.");
}

QString CWorkStore::CurrencyChangeRefusedText()
{
    return QStringLiteral("העבודה כלולה במסמך, ומסמך כולל רק עבודות במטבע שלו, ולכן לא ניתן לשנות את המטבע שלה "
                          "או להעביר אותה ללקוח במטבע אחר.");
}

QString CWorkStore::CustomerChangeRefusedText()
{
    return QStringLiteral("העבודה כלולה במסמך שכבר הודפס או בוטל, ולכן לא ניתן להעביר אותה ללקוח אחר.");
}

bool CWorkStore::IsHeld(long workCode, bool& held)
{
    DbOperation db;
    return db.Open() && CIssuedWork::IsHeld(db, workCode, held);
}

// What a document that holds a work shows of it (its figures in its copy's works table and its lines in the tax
// file, its description, work date, miscellaneous unit's title and extra charge's description beside them) changes
// only while no printed or cancelled document holds it, and its customer with them; a work that any document holds
// stays in that document's currency and is not cancelled. All is read in the save's transaction, as another
// computer may print a document meanwhile. Such a work's figure that reads as the form shows it (a count or an
// amount to two decimals, a unit price to its own) keeps its stored value, and so do its texts and date given back
// as the form showed them, and its computed cost, which follows from the figures: the rest of it can still be saved.
bool CWorkStore::changeRefusal(DbOperation& db, CWorkDlg& dlg, QString& refusal)
{
    const QList<BilledFigure> figures = billedFigures(dlg);
    QStringList columns = { QStringLiteral("Work_CustomerCode"), QStringLiteral("Work_StatusCode"),
        QStringLiteral("Work_CurrencyCode"), QStringLiteral("Work_IncludesVAT"), QStringLiteral("Work_CalculatedCost"),
        QStringLiteral("Work_Desc"), QStringLiteral("Work_IssueDate"), QStringLiteral("Work_MiscTitle"),
        QStringLiteral("Work_ExtraSum_Desc") };
    for (const BilledFigure& figure : figures)
        columns << figure.column;
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                + QStringLiteral(" FROM TblWork WHERE Work_Code = ") + LongToText(dlg.m_nWorkCode)))
        return false;
    if (rs.IsEOF())
        return true;
    StoredWork stored;
    rs.ReadLongField(QStringLiteral("Work_CustomerCode"), stored.customer);
    rs.ReadLongField(QStringLiteral("Work_StatusCode"), stored.status);
    rs.ReadLongField(QStringLiteral("Work_CurrencyCode"), stored.currency);
    rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), stored.includesVat);
    rs.ReadDoubleField(QStringLiteral("Work_CalculatedCost"), stored.calculated);
    rs.ReadTextField(QStringLiteral("Work_Desc"), stored.desc);
    rs.ReadDateField(QStringLiteral("Work_IssueDate"), stored.issueDate);
    rs.ReadTextField(QStringLiteral("Work_MiscTitle"), stored.miscTitle);
    rs.ReadTextField(QStringLiteral("Work_ExtraSum_Desc"), stored.extraDesc);
    stored.figures.resize(figures.size());
    for (qsizetype i = 0; i < figures.size(); ++i)
        rs.ReadDoubleField(figures[i].column, stored.figures[i]);
    rs.CloseRecordset();

    const auto figuresUnchanged = [&] {
        if (DocumentAmounts::Currency(stored.currency) != DocumentAmounts::Currency(dlg.m_nCurrencyCode)
            || (stored.includesVat != 0) != (dlg.m_bIncludesVAT != 0))
            return false;
        for (qsizetype i = 0; i < figures.size(); ++i)
            if (stored.figures[i] != *figures[i].typed)
                return false;
        return true;
    };
    const CWorkDlg::ShownTexts& shown = dlg.m_shownTexts;
    const auto textsUnchanged = [&] {
        // Each is looked at, so that every unchanged one takes its stored value.
        const bool desc = keepsText(dlg.m_strDesc, shown.desc, stored.desc);
        const bool day = keepsDay(dlg.m_dtIssueDate, shown.issueDate, stored.issueDate);
        const bool misc = keepsText(dlg.m_strMiscTitle, shown.miscTitle, stored.miscTitle);
        const bool extra = keepsText(dlg.m_strExtraDesc, shown.extraDesc, stored.extraDesc);
        return desc && day && misc && extra;
    };
    const bool customerChanges = dlg.m_nCustomerCode != stored.customer;
    const bool currencyChanges = ownCurrency(dlg.m_nCurrencyCode) != ownCurrency(stored.currency);
    const bool statusChanges = dlg.m_nStatusCode != stored.status;
    const bool mayBeHeld = customerChanges || !figuresUnchanged() || stored.calculated != dlg.m_fCalculatedCost
        || dlg.m_strDesc != stored.desc || dlg.m_dtIssueDate != stored.issueDate
        || dlg.m_strMiscTitle != stored.miscTitle || dlg.m_strExtraDesc != stored.extraDesc;
    if (!mayBeHeld && !currencyChanges && !statusChanges)
        return true;

    bool linked = false;
    if ((currencyChanges || statusChanges) && !readLinked(db, dlg.m_nWorkCode, linked))
        return false;
    if (statusChanges && linked) {
        const long cancelled
            = long(db.Scalar(QStringLiteral("SELECT Status_Code FROM TblWorkStatus WHERE Status_Name=?"),
                         { kCancelledName }, 0)
                       .toLongLong());
        if (cancelled != 0 && dlg.m_nStatusCode == cancelled) {
            refusal = LinkedCancelRefusedText();
            return true;
        }
    }
    bool held = false;
    if (mayBeHeld && !CIssuedWork::IsHeld(db, dlg.m_nWorkCode, held))
        return false;
    if (customerChanges && held) {
        refusal = CustomerChangeRefusedText() + kNotSaved;
        return true;
    }
    if (currencyChanges && linked) {
        refusal = CurrencyChangeRefusedText() + kNotSaved;
        return true;
    }
    if (!held)
        return true;
    for (qsizetype i = 0; i < figures.size(); ++i)
        if (FloatToText(stored.figures[i], figures[i].decimals) == FloatToText(*figures[i].typed, figures[i].decimals))
            *figures[i].typed = stored.figures[i];
    if (!figuresUnchanged())
        refusal = CIssuedWork::ChangeRefusedText();
    else if (!textsUnchanged())
        refusal = heldTextsRefusedText();
    else
        dlg.m_fCalculatedCost = stored.calculated;
    return true;
}

long CWorkStore::SaveWork(CWorkDlg& dlg, double vatPercent, double rate)
{
    DbOperation db;
    CADORecordset rs;
    bool customerExists = false;
    // The customer is looked up in the save's transaction: a work saved under a customer that another
    // program has just deleted could never be opened again.
    if (!db.Open() || !db.BeginTransaction() || !dlg.m_version.StillAsRead(db)
        || !CCustomerListDlg::CustomerExists(db, dlg.m_nCustomerCode, customerExists))
        return 0;
    if (!customerExists) {
        db.Rollback();
        CCustomerListDlg::ShowCustomerGone();
        return 0;
    }
    if (!isNewWork(dlg)) {
        QString refusal;
        if (!changeRefusal(db, dlg, refusal))
            return 0;
        if (!refusal.isEmpty()) {
            db.Refuse(refusal);
            return 0;
        }
    }
    const long number = GetFreeWorkNum(db, dlg.m_nWorkNum, dlg.m_nWorkCode);
    if (!db.OpenForSave(rs, QStringLiteral("TblWork"), QStringLiteral("Work_Code"), dlg.m_nWorkCode))
        return 0;
    long oldStatus = 0, oldCustomer = 0;
    double oldCost = dlg.m_fFinalCost;
    if (!isNewWork(dlg)) {
        rs.ReadLongField(QStringLiteral("Work_StatusCode"), oldStatus);
        rs.ReadLongField(QStringLiteral("Work_CustomerCode"), oldCustomer);
        rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), oldCost);
    }
    const bool costChanged = !isNewWork(dlg) && oldCost != dlg.m_fFinalCost;
    rs.WriteLongField(QStringLiteral("Work_Num"), number);
    rs.WriteTextField(QStringLiteral("Work_Desc"), dlg.m_strDesc);
    rs.WriteLongField(QStringLiteral("Work_CustomerCode"), dlg.m_nCustomerCode);
    rs.WriteLongField(QStringLiteral("Work_OfferCode"), dlg.m_nOfferCode);
    rs.WriteDateField(QStringLiteral("Work_IssueDate"), dlg.m_dtIssueDate);
    rs.WriteDateField(QStringLiteral("Work_DueDate"), dlg.m_dtDueDate);
    WriteUnits(rs, dlg);
    rs.WriteDoubleField(QStringLiteral("Work_CalculatedCost"), dlg.m_fCalculatedCost);
    rs.WriteDoubleField(QStringLiteral("Work_FinalCost"), dlg.m_fFinalCost);
    rs.WriteDoubleField(QStringLiteral("Work_MinPayment"), dlg.m_fMinPayment);
    rs.WriteTextField(QStringLiteral("Work_Comment"), dlg.m_strComment);
    rs.WriteLongField(QStringLiteral("Work_StatusCode"), dlg.m_nStatusCode);
    rs.WriteLongField(QStringLiteral("Work_CurrencyCode"), dlg.m_nCurrencyCode);
    rs.WriteIntField(QStringLiteral("Work_IsOffer"), 0);
    // The VAT percent and rate of an edited work are what later exports read: they follow only a
    // change of the requested amount.
    if (isNewWork(dlg) || costChanged) {
        rs.WriteDoubleField(QStringLiteral("Work_VATValue"), vatPercent);
        rs.WriteDoubleField(QStringLiteral("Work_CurrencyValue"), rate);
    }
    rs.WriteTextField(QStringLiteral("Work_MiscTitle"), dlg.m_strMiscTitle);
    rs.WriteDoubleField(QStringLiteral("Work_ExtraSum_Cost"), dlg.m_fExtraCost);
    rs.WriteTextField(QStringLiteral("Work_ExtraSum_Desc"), dlg.m_strExtraDesc);
    rs.WriteLongField(QStringLiteral("Work_TariffCode"), dlg.m_nTariffCode);
    rs.WriteIntField(QStringLiteral("Work_IncludesVAT"), dlg.m_bIncludesVAT ? -1 : 0);
    if (dlg.m_bArchived)
        rs.WriteIntField(QStringLiteral("Work_Archived"), -1);
    else if (dlg.m_bArchivedClicked)
        rs.WriteIntField(QStringLiteral("Work_Archived"), 0);
    const long code = long(db.FinishSave(rs, QStringLiteral("Work_Code")));
    if (code == 0)
        return 0;
    // A new status, or a work moved to another customer, changes the open works of both customers.
    QList<long> touched;
    if (dlg.m_nStatusCode != oldStatus || dlg.m_nCustomerCode != oldCustomer)
        touched << dlg.m_nCustomerCode;
    if (oldCustomer != 0 && oldCustomer != dlg.m_nCustomerCode)
        touched << oldCustomer;
    bool ok = UpdateCustomerOpenWorks(db, touched);
    if (ok && costChanged)
        ok = CDocumentRetotal::RefreshDocumentTotals(db, code);
    if (!ok || !db.Commit()) {
        db.Rollback();
        db.ShowRecordError();
        return 0;
    }
    dlg.m_nWorkNum = number;
    return code;
}

QList<long> CWorkStore::CustomersOfWorks(DbOperation& db, const QList<long>& codes)
{
    QList<long> customers;
    const QString list = CodeList(codes);
    CADORecordset rs;
    if (list.isEmpty()
        || !db.Query(
            rs, QStringLiteral("SELECT DISTINCT Work_CustomerCode FROM TblWork WHERE Work_Code IN (") + list + u')'))
        return customers;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long customer = 0;
        rs.ReadLongField(QStringLiteral("Work_CustomerCode"), customer);
        customers << customer;
    }
    return customers;
}

bool CWorkStore::UpdateCustomerOpenWorks(DbOperation& db, const QList<long>& customers)
{
    for (long customer : customers) {
        const QString n = LongToText(customer);
        CADORecordset rs;
        if (!db.Query(rs,
                QStringLiteral("SELECT Count(TblWork.Work_Code) AS CountOfWork FROM TblWork INNER JOIN TblWorkStatus "
                               "ON TblWork.Work_StatusCode = TblWorkStatus.Status_Code WHERE "
                               "TblWorkStatus.Status_IsOpen = 1 AND TblWork.Work_IsOffer = 0 AND "
                               "TblWork.Work_CustomerCode = ")
                    + n))
            return false;
        long count = 0;
        if (!rs.IsEOF())
            rs.ReadLongField(QStringLiteral("CountOfWork"), count);
        if (!db.Execute(QStringLiteral("UPDATE TblCustomer SET Customer_OpenWorks = ") + LongToText(count)
                + QStringLiteral(" WHERE Customer_Code = ") + n))
            return false;
    }
    return true;
}

CWorkStore::CancelResult CWorkStore::CancelWorks(const QList<long>& codes)
{
    const QString list = CodeList(codes);
    if (list.isEmpty())
        return CancelResult::Failed;
    // Read before the transaction, so that a message of a failed read never waits with the database held.
    const long cancelled = GetCancelledWorkStatusCode();
    DbOperation db;
    CADORecordset rs;
    // Whether a document bills the works is asked in the cancel's own transaction: another computer may
    // be issuing one from them. A cancelled document bills its works no more.
    if (!db.Open() || !db.BeginTransaction())
        return CancelResult::Failed;
    if (!db.Query(rs, linksSql(db, list)))
        return CancelResult::Failed;
    if (!rs.IsEOF())
        return CancelResult::Linked;
    if (cancelled == 0)
        return CancelResult::NoCancelledStatus;
    rs.CloseRecordset();
    const QList<long> customers = CustomersOfWorks(db, codes);
    const bool ok = db.Execute(QStringLiteral("UPDATE TblWork SET Work_StatusCode = ") + LongToText(cancelled)
                        + QStringLiteral(" WHERE Work_Code IN (") + list + u')')
        && UpdateCustomerOpenWorks(db, customers) && db.Commit();
    if (!ok) {
        db.Rollback();
        db.ShowRecordError();
        return CancelResult::Failed;
    }
    return CancelResult::Cancelled;
}
