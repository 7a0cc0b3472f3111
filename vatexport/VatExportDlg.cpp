#include "vatexport/VatExportDlg.h"

#include "common/BusinessNumber.h"
#include "common/CompanionAboutDlg.h"
#include "common/DamagedDatabaseRefusal.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/MessageDlg.h"
#include "common/PathLabel.h"
#include "common/TextHelpers.h"
#include "common/UnicodeTextFile.h"
#include "common/WholeFile.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/OneLineText.h"
#include "platform/afx/Paths.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "resources/common/CommonResources.h"
#include "resources/vatexport/VatExportResources.h"
#include "resources/vatexport/resource.h"

#include <QDialog>
#include <QIcon>

#include <algorithm>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kVatNumberWidth = VatLineCheck::kVatNumberWidth;

QString readText(CADORecordset& rs, const QString& column)
{
    QString text;
    rs.ReadTextField(column, text);
    return text;
}

QDateTime readDate(CADORecordset& rs, const QString& column)
{
    QDateTime date;
    rs.ReadDateField(column, date);
    return date;
}

// A date field: "%Y%m%d", or the empty field when the row has no date.
QString dateField(const QDateTime& date)
{
    return CVatExportDlg::FormatAlpha(date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString(), 0, 8);
}

// An amount field of whole shekels.
QString amountField(const Money& amount, bool isSigned, int width)
{
    return CVatExportDlg::FormatNumeric(amount.ToDouble(), 0, isSigned, width);
}

} // namespace

CVatExportDlg::CVatExportDlg()
    : CDialog(IDD_VATEXPORT_DIALOG)
{
    RegisterVatExportResources();
}

QString CVatExportDlg::ResultPath()
{
    return AfxProgramPath(QStringLiteral("pcn874.txt"));
}

void CVatExportDlg::DeclareMessageMap()
{
    CDialog::DeclareMessageMap();
    Map(CBN_SELCHANGE, IDC_VAT_KIND, &CVatExportDlg::OnSelChangeKind);
    // Windows keeps the low four bits of a system command for itself.
    MapRange(AFX_COMMAND, IDM_COMPANION_ABOUT, IDM_COMPANION_ABOUT + 15, &CVatExportDlg::OnSysCommand);
}

void CVatExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VAT_KIND, m_comboKind);
    DDX_Control(pDX, IDC_VAT_MONTH, m_comboMonth);
}

bool CVatExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CCompanionAboutDlg::AddToWindowMenu(*this);
    DialogWidget()->setWindowIcon(QIcon(QStringLiteral(VATEXPORT_ICON)));
    CPathLabel::Show(ControlWidget(IDC_VAT_FILE_NAME), QString(), ResultPath());
    FillCombos();
    return true;
}

void CVatExportDlg::OnSysCommand(const AfxNotify& notify)
{
    CCompanionAboutDlg::RunForCommand(notify.id);
}

void CVatExportDlg::FillCombos()
{
    FillInvoiceKinds();
    FillMonths();
}

void CVatExportDlg::FillInvoiceKinds()
{
    CWinApp* app = AfxGetApp();
    const int workInvoice = app->GetProfileInt(kGeneral, QStringLiteral("WorkInvoice"), 1);
    m_comboKind.ResetContent();
    m_comboKind.AddString(QStringLiteral("חשבוניות מס"));
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    m_comboKind.AddString(kinds.proformaAsInvoice ? QStringLiteral("חשבוניות עסקה") : QStringLiteral("חשבונות עסקה"));
    m_comboKind.AddString(kinds.secondDoc ? QStringLiteral("קבלות") : QStringLiteral("חשבוניות מס/קבלה"));
    // The kind last issued from works: 0 deal invoices, 1 tax invoices, 2 receipts.
    if (workInvoice == 0)
        m_comboKind.SetCurSel(1);
    else if (workInvoice == 1)
        m_comboKind.SetCurSel(0);
    else if (workInvoice == 2)
        m_comboKind.SetCurSel(2);
}

QString CVatExportDlg::GetTableForKind()
{
    const int selected = m_comboKind.GetCurSel();
    if (selected < 0)
        return QStringLiteral("TblInvoice");
    const QString text = m_comboKind.GetLBText(selected);
    if (text.contains(QStringLiteral("קבל")))
        return QStringLiteral("TblInvoiceRec");
    if (text.contains(QStringLiteral("עסקה")))
        return QStringLiteral("TblInvoiceDeal");
    return QStringLiteral("TblInvoice");
}

// The months that have documents of the kind, or reversals of its cancelled documents, newest first;
// the month before today is chosen, or else the newest month.
void CVatExportDlg::FillMonths()
{
    const QDate today = Clock::Today();
    const int wantedMonth = today.month() == 1 ? 12 : today.month() - 1;
    const int wantedYear = today.month() == 1 ? today.year() - 1 : today.year();

    const QString table = GetTableForKind();
    DbOperation op;
    if (!OpenDatabase(op))
        return;
    CADORecordset rs;
    const QString sql
        = QStringLiteral("SELECT DISTINCT DatePart('m', Invoice_IssueDate) AS MonthNum, "
                         "DatePart('yyyy', Invoice_IssueDate) AS YearNum FROM (SELECT Invoice_IssueDate FROM ")
        + table + QStringLiteral(" UNION ALL SELECT Invoice_IssueDate FROM ") + table
        + QStringLiteral("Rev) WHERE Invoice_IssueDate IS NOT NULL ORDER BY YearNum DESC, MonthNum DESC");
    if (!OpenQuery(op, rs, sql))
        return;

    m_comboMonth.ResetContent();
    while (!rs.IsEOF()) {
        int month = 0;
        int year = 0;
        rs.ReadIntField(QStringLiteral("MonthNum"), month);
        rs.ReadIntField(QStringLiteral("YearNum"), year);
        const int index = m_comboMonth.AddString(IntToText(month) + u'/' + IntToText(year));
        if (month == wantedMonth && year == wantedYear)
            m_comboMonth.SetCurSel(index);
        rs.MoveNext();
    }
    if (m_comboMonth.GetCurSel() < 0 && m_comboMonth.GetCount() > 0)
        m_comboMonth.SetCurSel(0);
    // A kind without documents has no month to report: nothing to run.
    GetDlgItem(IDOK)->EnableWindow(m_comboMonth.GetCount() > 0);
}

void CVatExportDlg::OnSelChangeKind()
{
    FillMonths();
}

void CVatExportDlg::GetSelectedMonth(int& month, int& year)
{
    const int selected = m_comboMonth.GetCurSel();
    if (selected < 0)
        return;
    const QString text = m_comboMonth.GetLBText(selected);
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return;
    month = text.left(slash).toInt();
    year = text.mid(slash + 1).toInt();
}

// "בצע": the dialog stays open for further runs.
void CVatExportDlg::OnOK()
{
    int month = 0;
    int year = 0;
    const QString table = GetTableForKind();
    GetSelectedMonth(month, year);
    if (month == 0) {
        ShowMessage(QStringLiteral("אין מסמכים מהסוג שנבחר, ולכן אין חודש לדיווח."));
        return;
    }
    RunExport(table, month, year);
}

void CVatExportDlg::SetStatus(const QString& text)
{
    SetDlgItemText(IDC_VAT_STATUS, text);
}

// Everything is read before anything is written: a step that fails ends the run with its message, and
// neither a file with missing lines and wrong totals nor the word that the file is ready is left behind.
// A file the tax authority would reject is not written without the user's word: without the business's
// number the run is refused, and lines with missing or wrong details are listed first.
bool CVatExportDlg::RunExport(const QString& table, int month, int year)
{
    Totals totals;
    QStringList lines;
    QString vatNumber;
    m_problems.clear();

    if (DamagedDatabaseRefusal::Refuses()) {
        SetStatus(QStringLiteral("הקובץ לא נכתב"));
        return false;
    }
    bool ok = false;
    {
        CWaitCursor wait;
        ok = GetVatNumber(vatNumber);
        if (ok && !CheckBusinessNumber(vatNumber)) {
            SetStatus(QStringLiteral("הקובץ לא נכתב"));
            return false;
        }
        if (ok) {
            SetStatus(QStringLiteral("מייצא רשומות הכנסה"));
            ok = ExportSales(table, month, year, lines, totals);
        }
        if (ok) {
            SetStatus(QStringLiteral("מייצא רשומות הוצאה"));
            ok = ExportExpenses(month, year, lines, totals);
        }
    }
    if (ok && !ConfirmProblems()) {
        SetStatus(QStringLiteral("הייצוא הופסק, הקובץ לא נכתב"));
        return false;
    }
    if (ok) {
        CWaitCursor wait;
        SetStatus(QStringLiteral("כותב רשומת סגירה"));
        lines += ClosingRecord(vatNumber);
        SetStatus(QStringLiteral("כותב רשומת פתיחה"));
        ok = WriteOpeningRecordAndAssemble(lines, vatNumber, month, year, totals);
    }
    SetStatus(ok ? QStringLiteral("הקובץ מוכן") : QStringLiteral("הייצוא נכשל, הקובץ לא נכתב"));
    return ok;
}

bool CVatExportDlg::OpenDatabase(DbOperation& op)
{
    if (op.Open(true))
        return true;
    ShowMessage(op.FailureText(LoadString(IDS_VAT_DB_OPEN_ERROR)));
    return false;
}

bool CVatExportDlg::OpenQuery(DbOperation& op, CADORecordset& rs, const QString& sql, const QVariantList& params)
{
    if (op.QueryQuiet(rs, sql, params))
        return true;
    ShowMessage(op.FailureText(LoadString(IDS_VAT_RECORD_ERROR)));
    return false;
}

// The last default deal type of the kind (1 income, 0 expenses); empty when there is none.
bool CVatExportDlg::GetDefaultDealType(int income, QString& dealType)
{
    dealType.clear();
    DbOperation op;
    CADORecordset rs;
    if (!OpenDatabase(op)
        || !OpenQuery(op, rs,
            QStringLiteral("SELECT DealType_ID FROM TblDealType WHERE DealType_IsDefault = 1 AND DealType_IsIncome = ")
                + IntToText(income)))
        return false;
    while (!rs.IsEOF()) {
        rs.ReadTextField(QStringLiteral("DealType_ID"), dealType);
        rs.MoveNext();
    }
    return true;
}

// What a document's code adds up to its shown number: the kind's first number less one.
bool CVatExportDlg::GetNumberOffset(const QString& table, qint64& offset)
{
    offset = 0;
    QString rest = table;
    rest.remove(QStringLiteral("Tbl"));
    DbOperation op;
    CADORecordset rs;
    if (!OpenDatabase(op)
        || !OpenQuery(op, rs, QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = ?"),
            { QStringLiteral("Min") + rest }))
        return false;
    if (!rs.IsEOF()) {
        long first = 0;
        rs.ReadLongField(QStringLiteral("Value_LngValue"), first);
        offset = first - 1;
    }
    return true;
}

// As the open-format program checks it: a number there, of at least eight characters, and nothing but the
// authority's digits, which the records' number fields take as they stand.
bool CVatExportDlg::CheckBusinessNumber(const QString& vatNumber)
{
    const QString refusal = BusinessNumber::ExportRefusal(vatNumber);
    if (!refusal.isEmpty())
        ShowMessage(refusal);
    return refusal.isEmpty();
}

bool CVatExportDlg::ConfirmProblems()
{
    if (m_problems.isEmpty())
        return true;
    CVatProblemsDlg problems;
    problems.m_problems = m_problems;
    return problems.DoModal() == IDOK;
}

QString CVatExportDlg::DetailLine(VatLineCheck::Side side, const QString& dealType, const QString& vatNumber,
    const QDateTime& date, const QString& reference, const Money& vat, const Money& amount, const QString& name)
{
    const QString entryType = VatLineCheck::EntryType(side, dealType, vatNumber);
    const VatLineCheck::Findings found = VatLineCheck::Check(side, entryType, vatNumber, reference);
    // A line the authority would reject is listed once, with what deserves a look in it too.
    const QStringList what = found.rejected + found.notices;
    if (!what.isEmpty())
        m_problems.append(
            { date.date(), name, amount.ToDouble(), what.join(QStringLiteral(", ")), !found.rejected.isEmpty() });
    // Entry type, the other side's VAT number (zeros for a line without one), date, reference group, reference
    // number, VAT without sign, signed amount, reserved.
    return FormatAlpha(entryType, 0, 1) + FormatVatNumber(VatLineCheck::HasNumber(vatNumber) ? vatNumber : QString())
        + dateField(date) + FormatAlpha(QStringLiteral("0000"), 0, 4) + reference
        + amountField(vat.RoundedToUnits(), false, 9) + amountField(amount.RoundedToUnits(), true, 11)
        + FormatAlpha(QString(), 0, 9);
}

bool CVatExportDlg::GetVatNumber(QString& vatNumber)
{
    vatNumber.clear();
    DbOperation op;
    CADORecordset rs;
    if (!OpenDatabase(op)
        || !OpenQuery(op, rs, QStringLiteral("SELECT Setup_BusinessNumber FROM TblSetup ORDER BY Setup_Code DESC")))
        return false;
    if (!rs.IsEOF())
        rs.ReadTextField(QStringLiteral("Setup_BusinessNumber"), vatNumber);
    vatNumber = BusinessNumber::Read(vatNumber);
    return true;
}

// One line per document issued in the month, cancelled ones included (they were issued), and one credit
// line per reversal written in the month: a cancelled document's negated copy, under its number.
bool CVatExportDlg::ExportSales(const QString& table, int month, int year, QStringList& lines, Totals& totals)
{
    qint64 offset = 0;
    QString defaultType;
    if (!GetNumberOffset(table, offset) || !GetDefaultDealType(1, defaultType))
        return false;

    const QString monthFilter = QStringLiteral(" WHERE DatePart('m', Invoice_IssueDate) = ") + IntToText(month)
        + QStringLiteral(" AND DatePart('yyyy', Invoice_IssueDate) = ") + IntToText(year);
    auto select = [&](const QString& from, const QString& numberColumn) {
        return QStringLiteral("SELECT TblCustomer.Customer_BusinessID, TblCustomer.Customer_Name, "
                              "TblDealType.DealType_ID, ")
            + DocumentAmounts::ShekelNetSql(from + u'.') + QStringLiteral(" AS Invoice_FinalCost_Curr1, ")
            + DocumentAmounts::ShekelVatSql(from + u'.') + QStringLiteral(" AS Invoice_Vat, ") + from
            + QStringLiteral(".Invoice_IssueDate, ") + from + u'.' + numberColumn + QStringLiteral(" + ")
            + LongToText(offset) + QStringLiteral(" AS Invoice_Number FROM (") + from
            + QStringLiteral(" INNER JOIN TblCustomer ON ") + from
            + QStringLiteral(".Invoice_CustomerCode = TblCustomer.Customer_Code) LEFT JOIN TblDealType ON ") + from
            + QStringLiteral(".Invoice_DealTypeCode = TblDealType.DealType_Code") + monthFilter;
    };
    const QString sql = select(table, QStringLiteral("Invoice_Code")) + QStringLiteral(" UNION ALL ")
        + select(table + QStringLiteral("Rev"), QStringLiteral("Invoice_Num"))
        + QStringLiteral(" ORDER BY Invoice_IssueDate, Invoice_Number");

    DbOperation op;
    CADORecordset rs;
    if (!OpenDatabase(op) || !OpenQuery(op, rs, sql))
        return false;
    while (!rs.IsEOF()) {
        QString vatNumber;
        QString dealType;
        double net = 0;
        double vatAmount = 0;
        long number = 0;
        rs.ReadTextField(QStringLiteral("Customer_BusinessID"), vatNumber);
        rs.ReadTextField(QStringLiteral("DealType_ID"), dealType);
        rs.ReadDoubleField(QStringLiteral("Invoice_FinalCost_Curr1"), net);
        rs.ReadDoubleField(QStringLiteral("Invoice_Vat"), vatAmount);
        rs.ReadLongField(QStringLiteral("Invoice_Number"), number);
        if (dealType.isEmpty())
            dealType = defaultType;
        const Money amount = Money::Shekels(net);
        const Money vat = Money::Shekels(vatAmount);
        lines += DetailLine(VatLineCheck::Side::Sales, dealType, vatNumber,
            readDate(rs, QStringLiteral("Invoice_IssueDate")), FormatNumeric(double(number), 0, false, 9), vat, amount,
            readText(rs, QStringLiteral("Customer_Name")));
        ++totals.salesCount;
        // A document whose VAT is less than half a shekel still charged VAT: it is a taxable sale.
        if (vatAmount != 0) {
            totals.taxableSales += amount.RoundedToUnits();
            totals.salesVat += vat.RoundedToUnits();
        } else {
            totals.exemptSales += amount.RoundedToUnits();
        }
        rs.MoveNext();
    }
    return true;
}

// One line per paid expense of the month, with its deductible part of the VAT and its amount before VAT.
bool CVatExportDlg::ExportExpenses(int month, int year, QStringList& lines, Totals& totals)
{
    QString defaultType;
    if (!GetDefaultDealType(0, defaultType))
        return false;

    const QString sql
        = QStringLiteral(
              "SELECT TblExpenseType.ExpenseType_IsProperty, "
              "TblExpenseType.ExpenseType_VATPercent, TblExpense.Expense_Vat, TblVendor.Vendor_BusinessID, "
              "TblDealType.DealType_ID, TblExpense.Expense_WithVat, TblExpense.Expense_DealTypeCode, "
              "TblExpense.Expense_Date, TblExpense.Expense_InvoiceNo, TblVendor.Vendor_Name, TblExpense.Expense_Desc "
              "FROM ((TblExpenseType INNER JOIN TblExpense ON "
              "TblExpenseType.ExpenseType_Code = TblExpense.Expense_TypeCode) LEFT JOIN TblVendor ON "
              "TblExpense.Expense_VendorCode = TblVendor.Vendor_Code) LEFT JOIN TblDealType ON "
              "TblExpense.Expense_DealTypeCode = TblDealType.DealType_Code WHERE TblExpense.Expense_NotPaid = 0 "
              "AND DatePart('m', TblExpense.Expense_Date) = ")
        + IntToText(month) + QStringLiteral(" AND DatePart('yyyy', TblExpense.Expense_Date) = ") + IntToText(year)
        + QStringLiteral(" ORDER BY TblExpense.Expense_Date, TblExpense.Expense_Code");

    DbOperation op;
    CADORecordset rs;
    if (!OpenDatabase(op) || !OpenQuery(op, rs, sql))
        return false;
    while (!rs.IsEOF()) {
        int isProperty = 0;
        double percent = 0;
        double vatAmount = 0;
        double withVat = 0;
        QString vatNumber;
        QString dealType;
        QString invoiceNo;
        rs.ReadIntField(QStringLiteral("ExpenseType_IsProperty"), isProperty);
        rs.ReadDoubleField(QStringLiteral("ExpenseType_VATPercent"), percent);
        rs.ReadDoubleField(QStringLiteral("Expense_Vat"), vatAmount);
        rs.ReadDoubleField(QStringLiteral("Expense_WithVat"), withVat);
        rs.ReadTextField(QStringLiteral("Vendor_BusinessID"), vatNumber);
        rs.ReadTextField(QStringLiteral("DealType_ID"), dealType);
        rs.ReadTextField(QStringLiteral("Expense_InvoiceNo"), invoiceNo);
        if (dealType.isEmpty())
            dealType = defaultType;
        // The deductible part of the VAT and the amount before VAT, in agorot first, as the books hold them.
        const Money vat = Money::Shekels(vatAmount);
        const Money deductible = vat.Percent(percent);
        const Money net = Money::Shekels(withVat) - vat;
        QString name = readText(rs, QStringLiteral("Vendor_Name"));
        if (name.isEmpty())
            name = readText(rs, QStringLiteral("Expense_Desc"));
        lines += DetailLine(VatLineCheck::Side::Inputs, dealType, vatNumber,
            readDate(rs, QStringLiteral("Expense_Date")), FormatReference(invoiceNo), deductible, net, name);
        ++totals.inputCount;
        (isProperty != 0 ? totals.assetInputVat : totals.otherInputVat) += deductible.RoundedToUnits();
        rs.MoveNext();
    }
    return true;
}

QString CVatExportDlg::ClosingRecord(const QString& vatNumber)
{
    return u'X' + FormatVatNumber(vatNumber);
}

// The opening record: the dealer, the period and report type, the creation day and the month's totals.
QString CVatExportDlg::OpeningRecord(const QString& vatNumber, int month, int year, const Totals& totals)
{
    return u'O' + FormatVatNumber(vatNumber) + FormatNumeric(year, 0, false, 4) + FormatNumeric(month, 0, false, 2)
        + u'1' + FormatAlpha(Clock::Today().toString(QStringLiteral("yyyyMMdd")), 0, 8)
        + amountField(totals.taxableSales, true, 12) + amountField(totals.salesVat, true, 10)
        + QStringLiteral("+00000000000") + QStringLiteral("+000000000")
        + FormatNumeric(double(totals.salesCount), 0, false, 9) + amountField(totals.exemptSales, true, 12)
        + amountField(totals.otherInputVat, true, 10) + amountField(totals.assetInputVat, true, 10)
        + FormatNumeric(double(totals.inputCount), 0, false, 9)
        + amountField(totals.salesVat - totals.otherInputVat - totals.assetInputVat, true, 12);
}

// The file is written whole beside the result and then takes its name, so a reader never finds half a file,
// and a run that cannot write it (a full disk, a folder without the right to write) leaves the result of an
// earlier run as it was and says why.
bool CVatExportDlg::WriteOpeningRecordAndAssemble(
    const QStringList& lines, const QString& vatNumber, int month, int year, const Totals& totals)
{
    QString text = OpeningRecord(vatNumber, month, year, totals) + kLineEnd;
    for (const QString& line : lines)
        text += line + kLineEnd;
    WholeFile::Cause cause = WholeFile::Cause::None;
    if (WholeFile::Write(ResultPath(), CUnicodeTextFile::Encode(text), &cause))
        return true;
    ShowMessage(WholeFile::FailureMessage(ResultPath(), cause));
    return false;
}

QString CVatExportDlg::FormatAlpha(const QString& value, int defaultNumber, int width)
{
    const QString text = value.isEmpty() ? LongToText(defaultNumber) : AfxOneLineText(value);
    // Plain letters, digits and signs are one byte each and compose with nothing.
    const bool plain = std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return (c >= u' ' && c <= u'~') || (c >= u'\u05D0' && c <= u'\u05EA'); });
    if (plain)
        return (text + QString(width, u'0')).left(width);
    // Any other text is cut in the bytes it is written in, and the field is what those bytes read back as.
    QByteArray bytes = CUnicodeTextFile::Encode(text).left(width);
    bytes.append(width - bytes.size(), '0');
    return CUnicodeTextFile::Decode(bytes, CUnicodeTextFile::codePageAnsi).value_or(QString(width, u'0'));
}

QString CVatExportDlg::FormatNumeric(double value, int decimals, bool isSigned, int width)
{
    QString digits = FloatToText(value, decimals);
    const bool negative = digits.startsWith(u'-');
    digits.remove(u'.');
    digits.remove(u'-');
    // A value that rounds to zero is zero, with the sign "+".
    const bool zero = digits.count(u'0') == digits.size();
    QString field;
    if (isSigned)
        field = negative && !zero ? QStringLiteral("-") : QStringLiteral("+");
    const qsizetype zeros = width - field.size() - digits.size();
    if (zeros > 0)
        field += QString(zeros, u'0');
    field += digits;
    return field.left(width);
}

QString CVatExportDlg::FormatVatNumber(const QString& text)
{
    const QString digits = VatLineCheck::Digits(text).left(kVatNumberWidth);
    return QString(kVatNumberWidth - digits.size(), u'0') + digits;
}

QString CVatExportDlg::FormatReference(const QString& text)
{
    const QString digits = VatLineCheck::Digits(text).right(kVatNumberWidth);
    return QString(kVatNumberWidth - digits.size(), u'0') + digits;
}
