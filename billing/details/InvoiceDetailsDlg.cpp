#include "billing/details/InvoiceDetailsDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentTotals.h"
#include "common/ExchangeRate.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "customers/DealTypeCombo.h"
#include "customers/StatusCombo.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "works/WorkListDlg.h"

#include <QFont>
#include <QFontInfo>
#include <QTreeView>
#include <cstdlib>
#include <optional>

namespace {
CInvoiceDetailsDlg::ListOpener& listOpener()
{
    static CInvoiceDetailsDlg::ListOpener opener;
    return opener;
}

bool& printingAvailable()
{
    static bool available = false;
    return available;
}

const QString kGeneral = QStringLiteral("General");

// The seven amount edits, in the order of m_amountEdits.
constexpr std::array<int, 7> kAmountIds
    = { IDC_DOC_EXTRA_SUM, IDC_DOC_NET, IDC_DOC_VAT, IDC_DOC_TOTAL, IDC_DOC_TOTAL_NIS, IDC_DOC_RATE, IDC_DOC_DISCOUNT };

// The controls of the foreign-currency line.
constexpr int kCurrencyIds[] = { IDC_DOC_RATE, IDC_DOC_TOTAL_NIS, IDC_DOC_USE_CURR, IDC_DOC_NIS_LABEL1,
    IDC_DOC_NIS_LABEL2, IDC_DOC_NIS_LABEL3, IDC_DOC_NIS_LABEL4, IDC_DOC_CURRENCY_NAME, IDC_DOC_UPDATE_RATE };

// What a printed document no longer lets the user change.
constexpr int kLockedIds[] = { IDC_DOC_EXTRA_SUM, IDC_DOC_VAT, IDC_DOC_ADD_WORK, IDC_DOC_REMOVE_WORK,
    IDC_DOC_ISSUE_DATE, IDC_DOC_DUE_DATE, IDC_DOC_EXTRA_DESC, IDC_DOC_CUSTOMER, IDC_DOC_CALC, IDC_DOC_DISCOUNT,
    IDC_DOC_USE_CURR, IDC_DOC_SHOW_DRAFT, IDC_DOC_EXTRA_TYPE };

const QStringList& extraKindTexts()
{
    static const QStringList texts = { QStringLiteral("זיכוי ללא מע'מ"), QStringLiteral("חיוב ללא מע'מ"),
        QStringLiteral("זיכוי כולל מע'מ"), QStringLiteral("חיוב כולל מע'מ") };
    return texts;
}

// Works list columns
enum WorkColumn {
    kWorkCode,
    kWorkCost,
    kWorkMin,
    kWorkMiscs,
    kWorkSheets,
    kWorkChars,
    kWorkPages,
    kWorkWords,
    kWorkHours,
    kWorkDays,
    kWorkDesc,
    kWorkDate,
    kWorkIncludesVat,
};

// "count × rate + editing count × editing rate" of one unit, NULL counted as 0.
QString unitAmount(const char* count, const char* rate)
{
    const QString c = QString::fromLatin1(count), r = QString::fromLatin1(rate);
    return QStringLiteral("Nz(TblWork.%1,0)*Nz(TblWork.%2,0)+Nz(TblWork.%1_Edit,0)*Nz(TblWork.%2_Edit,0)").arg(c, r);
}

QString worksSelect()
{
    return QStringLiteral("SELECT TblWork.Work_Desc, TblWork.Work_IncludesVAT, TblWork.Work_IssueDate, ")
        + unitAmount("Work_MiscCount", "Work_CostPerMisc")
        + QStringLiteral("+Nz(TblWork.Work_ExtraSum_Cost,0) AS Miscs, ")
        + unitAmount("Work_DaysCount", "Work_CostPerDay") + QStringLiteral(" AS Days, ")
        + unitAmount("Work_HoursCount", "Work_CostPerHour") + QStringLiteral(" AS Hours, ")
        + unitAmount("Work_WordsCount", "Work_CostPerWord") + QStringLiteral(" AS Words, ")
        + unitAmount("Work_PagesCount", "Work_CostPerPage") + QStringLiteral(" AS Pages, ")
        + unitAmount("Work_CharsCount", "Work_CostPerChar") + QStringLiteral(" AS Chars, ")
        + unitAmount("Work_SheetsCount", "Work_CostPerSheet") + QStringLiteral(" AS Sheets, ")
        + QStringLiteral("TblWork.Work_MinPayment, TblWork.Work_FinalCost, TblWork.Work_Code FROM TblWork");
}

// A comma list of codes as numbers: anything that is not a whole number is dropped.
QList<long> parseCodes(const QString& codes)
{
    QList<long> result;
    for (const QString& piece : codes.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long code = piece.trimmed().toLong(&ok);
        if (ok)
            result.append(code);
    }
    return result;
}

QString joinCodes(const QList<long>& codes)
{
    QStringList texts;
    for (long code : codes)
        texts.append(LongToText(code));
    return texts.join(u',');
}

// A date cell: empty for no date (stored as NULL or as a day in 1970).
QString dateCell(const QDateTime& date, const QString& format)
{
    if (!date.isValid() || date.date().year() == 1970)
        return QString();
    return date.toString(format);
}

QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}
}

CInvoiceDetailsDlg::CInvoiceDetailsDlg(DocumentKind kind)
    : CDialog(InvoiceKind::Of(kind).templateId)
    , m_dtIssue(Clock::Now())
    , m_dtDue(Clock::Now())
    , m_kind(InvoiceKind::Of(kind))
{
    m_buttons.Add(IDC_DOC_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_DOC_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
    m_buttons.Add(IDC_DOC_PRINT, IDB_PRINT);
    m_buttons.Add(m_kind.helpButtonId, IDB_HELP);
}

CInvoiceDetailsDlg::~CInvoiceDetailsDlg() = default;

void CInvoiceDetailsDlg::SetListOpener(ListOpener opener)
{
    listOpener() = std::move(opener);
}

void CInvoiceDetailsDlg::SetPrintingAvailable(bool available)
{
    printingAvailable() = available;
}

int CInvoiceDetailsDlg::ShowMessage(const QString& text, bool secondButton, bool yesNo)
{
    return ::ShowMessage(text, secondButton, yesNo);
}

int CInvoiceDetailsDlg::TodayAsYymmdd()
{
    const QDate today = Clock::Today();
    return (today.year() - 2000) * 10000 + today.month() * 100 + today.day();
}

void CInvoiceDetailsDlg::DeclareMessageMap()
{
    Map(CBN_SELCHANGE, IDC_DOC_CUSTOMER, &CInvoiceDetailsDlg::OnCustomerSelChange);
    MapClicked(IDC_DOC_CUSTOMER_CARD, &CInvoiceDetailsDlg::OnCustomerButton);
    MapClicked(m_kind.helpButtonId, &CInvoiceDetailsDlg::OnHelp);
    Map(EN_CHANGE, IDC_DOC_EXTRA_SUM, &CInvoiceDetailsDlg::RecalcTotals);
    Map(CBN_SELCHANGE, IDC_DOC_EXTRA_TYPE, &CInvoiceDetailsDlg::RecalcTotals);
    Map(EN_KILLFOCUS, IDC_DOC_RATE, &CInvoiceDetailsDlg::OnKillFocusRate);
    if (m_kind.rateTypedCounts)
        Map(EN_CHANGE, IDC_DOC_RATE, &CInvoiceDetailsDlg::OnRateChanged);
    Map(EN_KILLFOCUS, IDC_DOC_VAT, &CInvoiceDetailsDlg::OnKillFocusVat);
    MapClicked(IDC_DOC_CALC, &CInvoiceDetailsDlg::OnCalc);
    MapClicked(IDC_DOC_UPDATE_RATE, &CInvoiceDetailsDlg::OnUpdateRate);
    MapClicked(IDC_DOC_ADD_WORK, &CInvoiceDetailsDlg::OnAddWork);
    MapClicked(IDC_DOC_REMOVE_WORK, &CInvoiceDetailsDlg::OnRemoveWork);
    MapClicked(IDC_DOC_SHOW_WORK, &CInvoiceDetailsDlg::OnShowWork);
    Map(NM_CLICK, IDC_DOC_WORKS, &CInvoiceDetailsDlg::OnClickWorksList);
    Map(NM_DBLCLK, IDC_DOC_WORKS, &CInvoiceDetailsDlg::OnShowWork);
    MapClicked(IDC_DOC_SAVE, &CInvoiceDetailsDlg::OnSaveClicked);
    MapClicked(IDC_DOC_DELETE, &CInvoiceDetailsDlg::OnDeleteClicked);
    MapClicked(IDC_DOC_PRINT, &CInvoiceDetailsDlg::OnPrint);
    MapClicked(IDC_DOC_SHOW_DRAFT, &CInvoiceDetailsDlg::OnShowDraft);
    MapClicked(IDC_DOC_ARCHIVED, &CInvoiceDetailsDlg::OnArchived);
}

void CInvoiceDetailsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOC_CUSTOMER, m_comboCustomer);
    DDX_Control(pDX, IDC_DOC_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_DOC_DEAL_TYPE, m_comboDealType);
    DDX_Control(pDX, IDC_DOC_EXTRA_TYPE, m_comboExtraType);
    DDX_Control(pDX, IDC_DOC_ISSUE_DATE, m_dateIssue);
    DDX_Control(pDX, IDC_DOC_DUE_DATE, m_dateDue);
    DDX_Control(pDX, IDC_DOC_WORKS, m_listWorks);
    for (size_t i = 0; i < kAmountIds.size(); ++i)
        DDX_Control(pDX, kAmountIds[i], m_amountEdits[i]);
    m_buttons.Bind(pDX);

    DDX_Text(pDX, IDC_DOC_NUMBER, m_nNumber);
    DDX_DateTimeCtrl(pDX, IDC_DOC_ISSUE_DATE, m_dtIssue);
    DDX_DateTimeCtrl(pDX, IDC_DOC_DUE_DATE, m_dtDue);
    DDX_Text(pDX, IDC_DOC_SUBJECT, m_strSubject);
    DDV_MaxChars(pDX, m_strSubject, 100);
    DDX_Text(pDX, IDC_DOC_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
    DDX_Text(pDX, IDC_DOC_EXTRA_DESC, m_strExtraDesc);
    DDV_MaxChars(pDX, m_strExtraDesc, 100);
    ExchangeAmount(pDX, IDC_DOC_EXTRA_SUM, m_fExtraSum);
    ExchangeAmount(pDX, IDC_DOC_DISCOUNT, m_fDiscountPercent);
    ExchangeAmount(pDX, IDC_DOC_NET, m_fNet);
    ExchangeAmount(pDX, IDC_DOC_VAT, m_fVat);
    ExchangeAmount(pDX, IDC_DOC_TOTAL, m_fTotal);
    ExchangeAmount(pDX, IDC_DOC_RATE, m_fRate);
    ExchangeAmount(pDX, IDC_DOC_TOTAL_NIS, m_fTotalNis);
    DDX_Check(pDX, IDC_DOC_USE_CURR, m_bUseCurr);
    DDX_Check(pDX, IDC_DOC_ARCHIVED, m_bArchived);
}

void CInvoiceDetailsDlg::ExchangeAmount(CDataExchange* pDX, int id, double& value)
{
    if (pDX->m_bSaveAndValidate)
        value = ParseNumber(GetDlgItemText(id));
    else
        SetQuietly(id, FloatToText(value, 2));
}

double CInvoiceDetailsDlg::ParseNumber(const QString& text)
{
    // As the C library reads a number: leading blanks skipped, stopping at the first character
    // that does not belong to it.
    const QByteArray latin = text.toLatin1();
    return std::strtod(latin.constData(), nullptr);
}

void CInvoiceDetailsDlg::SetQuietly(int id, const QString& text)
{
    const bool was = m_bProgramWrite;
    m_bProgramWrite = true;
    SetDlgItemText(id, text);
    m_bProgramWrite = was;
}

bool CInvoiceDetailsDlg::OnInitDialog()
{
    m_bShowing = true;
    m_bProgramWrite = true;
    CDialog::OnInitDialog();
    InitControls();
    m_bProgramWrite = false;
    m_bShowing = false;
    return true;
}

void CInvoiceDetailsDlg::InitControls()
{
    m_bCancelled = 0;
    m_buttons.Setup();
    for (size_t i = 0; i < m_amountEdits.size(); ++i)
        m_amountEdits[i].SetMaxDecimalPlaces(2);
    m_amountEdits[5].AllowNegative(false); // the rate
    m_amountEdits[6].AllowNegative(false); // the discount percent
    m_dateIssue.SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateDue.SetFormat(QStringLiteral("dd/MM/yyyy"));
    SetDlgItemText(IDC_DOC_NUMBER, LongToText(qint64(m_nCode) + m_nNumberOffset));
    InitWorksColumns();
    InitExtraLists();
    FillCombos();
    FillWorks(QString(), -1);
    FillExtraLists();
    LockPrintedControls();
    ShowCurrency();
    UpdateCurrencyWidgets();
    if (m_bNew) {
        GetDlgItem(IDC_DOC_DELETE)->EnableWindow(false);
        SetDueDateFromTerms();
        if (m_nCurr2Code > 1) {
            m_fRate = GetCurrencyRate(m_nCurr2Code);
            SetQuietly(IDC_DOC_RATE, FloatToText(m_fRate, 2));
        }
    }
    InitKindControls();
    // Choices that need what is not built yet stay disabled rather than pretend.
    if (!printingAvailable()) {
        GetDlgItem(IDC_DOC_PRINT)->EnableWindow(false);
        GetDlgItem(IDC_DOC_SHOW_DRAFT)->EnableWindow(false);
    }
    if (!WorksListAvailable())
        GetDlgItem(IDC_DOC_ADD_WORK)->EnableWindow(false);
}

bool CInvoiceDetailsDlg::FillCombos()
{
    DbOperation db;
    if (!db.Open())
        return false;

    // Customers
    m_comboCustomer.ResetContent();
    CADORecordset rs;
    QString sql = QStringLiteral(
        "SELECT TblCustomer.Customer_Code, TblCustomer.Customer_Name, TblCustomer.Customer_Shotef, "
        "TblCustomer.Customer_IsAbroad, TblCustomer.Customer_CurrencyCode, TblCurrency.Currency_Name FROM TblCustomer "
        "INNER JOIN TblCurrency ON TblCustomer.Customer_CurrencyCode = TblCurrency.Currency_Code");
    if (m_bNew)
        sql += QStringLiteral(" WHERE TblCustomer.Customer_Status = 0");
    sql += QStringLiteral(" ORDER BY TblCustomer.Customer_Name");
    if (!db.Query(rs, sql))
        return false;
    struct CustomerValues {
        int abroad = 0, currency = 0, terms = 0;
        QString currencyName;
    };
    auto read = [&rs]() {
        CustomerValues v;
        rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), v.abroad);
        rs.ReadIntField(QStringLiteral("Customer_CurrencyCode"), v.currency);
        rs.ReadIntField(QStringLiteral("Customer_Shotef"), v.terms);
        rs.ReadTextField(QStringLiteral("Currency_Name"), v.currencyName);
        return v;
    };
    std::optional<CustomerValues> first, chosen;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        if (!first)
            first = read();
        const int index = m_comboCustomer.AddString(name);
        m_comboCustomer.SetItemData(index, code);
        if (code == m_nCustomerCode && m_nCustomerCode != 0)
            chosen = read();
    }
    rs.CloseRecordset();
    if (chosen)
        SelectCustomerByCode(m_nCustomerCode);
    else if (m_nCustomerCode == 0 && first) {
        m_comboCustomer.SetCurSel(0);
        chosen = first;
    }
    if (chosen) {
        m_bAbroad = chosen->abroad;
        m_nTerms = chosen->terms;
        // An existing document keeps the currency its amounts were written in: only a new one takes
        // the customer's present currency.
        if (m_bNew) {
            m_nCurr2Code = chosen->currency;
            m_strCurr2Name = chosen->currencyName;
        }
    }
    if (!m_bNew && m_nCurr2Code > 1 && m_strCurr2Name.isEmpty())
        m_strCurr2Name = db.Scalar(QStringLiteral("SELECT Currency_Name FROM TblCurrency WHERE Currency_Code = ")
                               + LongToText(m_nCurr2Code))
                             .toString();
    if (m_bAbroad)
        m_fVatRate = 0;

    // Statuses
    bool cancelled = false;
    if (!CStatusCombo::Fill(db, m_comboStatus, QStringLiteral("TblInvoiceStatus"), m_bNew, m_nStatusCode, &cancelled))
        return false;
    if (cancelled && m_kind.cancelledOpensLocked)
        m_nPrinted = 1;

    // Deal types for VAT purposes
    if (!CDealTypeCombo::Fill(db, m_comboDealType, true, m_nDealTypeCode))
        return false;

    // Kinds of extra sum
    m_comboExtraType.ResetContent();
    for (const QString& text : extraKindTexts())
        m_comboExtraType.AddString(text);
    m_comboExtraType.SetCurSel(m_nExtraType);
    return true;
}

void CInvoiceDetailsDlg::ShowCurrency()
{
    const QString name = m_strCurr2Name.isEmpty() ? QStringLiteral("ש''ח") : m_strCurr2Name;
    SetDlgItemText(IDC_DOC_CURRENCY_NAME, name);
    SetDlgItemText(IDC_DOC_CURRENCY_LABEL, name + u':');
    SetDlgItemText(IDC_DOC_VAT_PERCENT, FloatToText(m_fVatRate, 2) + u'%');
    SetQuietly(IDC_DOC_RATE, FloatToText(m_fRate, 2));
}

void CInvoiceDetailsDlg::UpdateCurrencyWidgets()
{
    if (m_nPrinted)
        return;
    for (int id : kCurrencyIds)
        GetDlgItem(id)->EnableWindow(m_nCurr2Code > 1);
}

void CInvoiceDetailsDlg::LockPrintedControls()
{
    const bool editable = m_nPrinted == 0;
    QList<int> ids(std::begin(kLockedIds), std::end(kLockedIds));
    ids += LockedKindIds();
    for (int id : ids) {
        // A remove button of an open document follows its list: enabled while a row is selected.
        if (editable && RemoveButtonIds().contains(id))
            continue;
        GetDlgItem(id)->EnableWindow(editable);
    }
}

QList<int> CInvoiceDetailsDlg::RemoveButtonIds() const
{
    return { IDC_DOC_REMOVE_WORK };
}

void CInvoiceDetailsDlg::ShowLink(int numberEdit, const QString& number, int openButton, bool linked)
{
    if (!number.isEmpty())
        SetDlgItemText(numberEdit, number);
    GetDlgItem(openButton)->EnableWindow(linked && listOpener());
}

void CInvoiceDetailsDlg::OpenLinked(DocumentKind kind, const QString& codes)
{
    if (!listOpener() || codes.isEmpty())
        return;
    CWaitCursor wait;
    if (codes.contains(u','))
        listOpener()(kind, 0, codes);
    else
        listOpener()(kind, codes.toLong(), QString());
}

// ---- Customer

void CInvoiceDetailsDlg::OnCustomerButton()
{
    CWaitCursor wait;
    CCustomerListDlg list;
    list.m_bAddNew = false;
    list.m_nOpenCode = GetSelectedCustomerCode();
    list.DoModal();
}

void CInvoiceDetailsDlg::OnCustomerSelChange()
{
    OnCustomerChanged();
    ShowCurrency();
    UpdateCurrencyWidgets();
}

void CInvoiceDetailsDlg::OnCustomerChanged()
{
    if (m_comboCustomer.GetCurSel() < 0)
        return;
    if (!m_bNew
        && ShowMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח ב") + DocumentWord(m_kind.kind)
                   + QStringLiteral(" זו?"),
               true, true)
            != IDOK) {
        SelectCustomerByCode(m_nCustomerCode);
        return;
    }
    if (LoadCustomerCurrency(
            int(GetSelectedCustomerCode()), &m_nCurr2Code, &m_strCurr2Name, &m_bAbroad, &m_nTerms, &m_fRate)) {
        ShowCurrency();
        SetDueDateFromTerms();
    }
}

bool CInvoiceDetailsDlg::LoadCustomerCurrency(
    int customerCode, int* curr2Code, QString* curr2Name, int* abroad, int* terms, double* rate)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral(
                "SELECT TblCustomer.Customer_Code, TblCustomer.Customer_Shotef, TblCustomer.Customer_IsAbroad, "
                "TblCurrency.Currency_Name, TblCurrency.Currency_ToShekel, TblCurrency.Currency_Code FROM "
                "TblCustomer INNER JOIN TblCurrency ON TblCustomer.Customer_CurrencyCode = "
                "TblCurrency.Currency_Code WHERE TblCustomer.Customer_Code = ")
                + LongToText(customerCode)))
        return false;
    if (!rs.IsEOF()) {
        rs.ReadIntField(QStringLiteral("Currency_Code"), *curr2Code);
        rs.ReadTextField(QStringLiteral("Currency_Name"), *curr2Name);
        rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), *abroad);
        rs.ReadIntField(QStringLiteral("Customer_Shotef"), *terms);
        rs.ReadDoubleField(QStringLiteral("Currency_ToShekel"), *rate);
    }
    rs.CloseRecordset();
    m_fVatRate = *abroad ? 0 : LoadVatRate();
    return true;
}

void CInvoiceDetailsDlg::SelectCustomerByCode(int code)
{
    for (int i = 0; i < m_comboCustomer.GetCount(); ++i) {
        if (m_comboCustomer.GetItemData(i) == code) {
            m_comboCustomer.SetCurSel(i);
            return;
        }
    }
}

long CInvoiceDetailsDlg::GetSelectedCustomerCode()
{
    const int index = m_comboCustomer.GetCurSel();
    return index < 0 ? 0 : long(m_comboCustomer.GetItemData(index));
}

void CInvoiceDetailsDlg::OnHelp()
{
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/")
        + m_kind.helpTopic + QStringLiteral(".htm"));
}

// ---- Totals, VAT and exchange rate

double CInvoiceDetailsDlg::GetFloatItem(int id)
{
    if (GetDlgItemText(id).isEmpty())
        SetDlgItemText(id, QStringLiteral("0"));
    return ParseNumber(GetDlgItemText(id));
}

void CInvoiceDetailsDlg::SetFloatItem(int id, double value)
{
    SetDlgItemText(id, FloatToText(value, 2));
}

double CInvoiceDetailsDlg::LoadVatRate()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'")))
        return 0;
    double percent = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Value_SngValue"), percent);
    return percent;
}

void CInvoiceDetailsDlg::EnsureVatRate()
{
    if (m_fVatRate == -1.0)
        m_fVatRate = LoadVatRate();
}

double CInvoiceDetailsDlg::SumWorks()
{
    EnsureVatRate();
    double sum = 0;
    for (int row = 0; row < m_listWorks.GetItemCount(); ++row) {
        const QString cost = m_listWorks.GetItemText(row, kWorkCost);
        if (cost.isEmpty())
            continue;
        const bool includesVat = m_listWorks.GetItemText(row, kWorkIncludesVat).toInt() != 0;
        sum += CDocumentTotals::WorkNet(ParseNumber(cost), includesVat, m_fVatRate);
    }
    return sum;
}

CDocumentTotals::Input CInvoiceDetailsDlg::TotalsInput()
{
    CDocumentTotals::Input in;
    in.worksNet = SumWorks();
    in.extraSum = GetFloatItem(IDC_DOC_EXTRA_SUM);
    in.extraKind = m_comboExtraType.GetCurSel();
    EnsureVatRate();
    in.vatPercent = m_bAbroad ? 0 : m_fVatRate;
    return in;
}

void CInvoiceDetailsDlg::RecalcTotals()
{
    if (m_bShowing)
        return;
    const CDocumentTotals::Result r = CDocumentTotals::Compute(TotalsInput());
    SetFloatItem(IDC_DOC_NET, r.net);
    SetFloatItem(IDC_DOC_VAT, r.vat);
    SetFloatItem(IDC_DOC_TOTAL, r.total);
    UpdateShekelAmount();
}

void CInvoiceDetailsDlg::OnCalc()
{
    if (GetDlgItemText(IDC_DOC_DISCOUNT).isEmpty())
        return;
    // The discount is a share of the works themselves: a net that already holds an earlier discount
    // would make every further click compound it.
    const double discount = CDocumentTotals::DiscountSum(SumWorks(), GetFloatItem(IDC_DOC_DISCOUNT));
    const QString text = FloatToText(discount, 2);
    if (GetDlgItemText(IDC_DOC_EXTRA_SUM) == text)
        RecalcTotals();
    else
        SetDlgItemText(IDC_DOC_EXTRA_SUM, text); // its change notification recomputes
}

void CInvoiceDetailsDlg::OnKillFocusRate()
{
    if (GetDlgItemText(IDC_DOC_RATE).isEmpty())
        SetQuietly(IDC_DOC_RATE, QStringLiteral("0"));
    UpdateShekelAmount();
}

void CInvoiceDetailsDlg::OnKillFocusVat()
{
    // An extra sum including VAT stays in the total when the VAT amount is typed.
    const double total = CDocumentTotals::TotalFromNetAndVat(GetFloatItem(IDC_DOC_NET), GetFloatItem(IDC_DOC_VAT),
        m_comboExtraType.GetCurSel(), GetFloatItem(IDC_DOC_EXTRA_SUM));
    SetFloatItem(IDC_DOC_TOTAL, total);
    UpdateShekelAmount();
}

void CInvoiceDetailsDlg::UpdateShekelAmount()
{
    if (!GetDlgItem(IDC_DOC_TOTAL_NIS)->IsWindowEnabled())
        return;
    SetFloatItem(
        IDC_DOC_TOTAL_NIS, CDocumentTotals::HomeAmount(GetFloatItem(IDC_DOC_TOTAL), GetFloatItem(IDC_DOC_RATE)));
}

double CInvoiceDetailsDlg::GetCurrencyRate(int currencyCode)
{
    if (currencyCode == 1)
        return 0;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Currency_ToShekel FROM TblCurrency WHERE Currency_Code = ")
                + LongToText(currencyCode)))
        return 0;
    double rate = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Currency_ToShekel"), rate);
    return rate;
}

QString CInvoiceDetailsDlg::GetCurrencyEngName(int currencyCode)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Currency_EngName FROM TblCurrency WHERE Currency_Code = ")
                + LongToText(currencyCode)))
        return QString();
    QString name;
    if (!rs.IsEOF())
        rs.ReadTextField(QStringLiteral("Currency_EngName"), name);
    return name;
}

void CInvoiceDetailsDlg::OnUpdateRate()
{
    CWaitCursor wait;
    const QString key = GetCurrencyEngName(m_nCurr2Code);
    const QDate date = (m_kind.rateDateFromDue ? m_dateDue : m_dateIssue).GetTime().date();
    double rate = 0;
    QString lastUpdate;
    if (!GetExchangeRate(key, date, rate, lastUpdate)) {
        ShowMessage(QStringLiteral("חלה שגיאה, לא ניתן לברר את התעריף."));
        return;
    }
    ShowMessage(
        QStringLiteral("התעריף נכון ל-") + lastUpdate + QStringLiteral(" בבנק ישראל הוא ") + FloatToText(rate, 2));
    SetQuietly(IDC_DOC_RATE, FloatToText(rate, 2));
    UpdateShekelAmount();
    m_nLastRateUpdate = TodayAsYymmdd();
}

bool CInvoiceDetailsDlg::NeedsRateUpdate()
{
    return m_nPrinted == 0 && !m_bRateTyped && m_nCurr2Code > 1 && TodayAsYymmdd() > m_nLastRateUpdate;
}

void CInvoiceDetailsDlg::OnRateChanged()
{
    // Only the user's typing counts: the form writes the rate itself when it opens or downloads it.
    if (!m_bProgramWrite)
        m_bRateTyped = true;
}

void CInvoiceDetailsDlg::SetDueDateFromTerms()
{
    m_dateDue.SetTime(DueDateFromTerms(m_dateIssue.GetTime(), m_nTerms));
}

// ---- Works

// Works are picked and opened through the works list.
bool CInvoiceDetailsDlg::WorksListAvailable()
{
    return true;
}

void CInvoiceDetailsDlg::InitWorksColumns()
{
    QFont font(QStringLiteral("Arial"), 8);
    if (QFontInfo(font).family() != QStringLiteral("Arial"))
        font = QFont(QStringLiteral("MS Serif"), 8);
    m_listWorks.SetFont(font);
    m_listWorks.SetExtendedStyle(m_listWorks.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int width = m_listWorks.GetClientRect().width() - 20;
    const int a = int(width * 0.1), u = int(width * 0.08);
    const struct {
        const char16_t* caption;
        int width;
    } columns[] = {
        { u"", 0 },
        { u"סכום", a },
        { u"מינימום", u },
        { u"שונות", u },
        { u"גליונות", u },
        { u"תוים", u },
        { u"עמודים", u },
        { u"מילים", u },
        { u"שעות", u },
        { u"ימים", u },
        { u"תיאור", width - 2 * (a + 4 * u) },
        { u"תאריך", a },
        { u"", 0 },
    };
    int index = 0;
    for (const auto& column : columns)
        m_listWorks.InsertColumn(index++, QString::fromUtf16(column.caption), LVCFMT_RIGHT, column.width);
}

bool CInvoiceDetailsDlg::FillWorks(const QString& codes, int row)
{
    CWaitCursor wait;
    DbOperation db;
    if (!db.Open())
        return false;
    const QList<long> picked = parseCodes(codes);
    QString sql = worksSelect();
    if (picked.isEmpty()) {
        sql += QStringLiteral(" INNER JOIN ") + m_kind.linkTable + QStringLiteral(" ON ") + m_kind.linkTable
            + QStringLiteral(".InvoiceWork_WorkCode = TblWork.Work_Code WHERE ") + m_kind.linkTable
            + QStringLiteral(".InvoiceWork_InvoiceCode = ") + LongToText(m_nCode)
            + QStringLiteral(" ORDER BY TblWork.Work_IssueDate");
    } else {
        sql += QStringLiteral(" WHERE TblWork.Work_Code IN (") + joinCodes(picked) + u')';
    }
    CADORecordset rs;
    if (!db.Query(rs, sql))
        return false;
    if (picked.isEmpty())
        m_listWorks.DeleteAllItems();
    int read = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ++read;
        long code = 0;
        rs.ReadLongField(QStringLiteral("Work_Code"), code);
        int target = row;
        if (row == -1) {
            // A work is in a document once: picking it again adds nothing.
            if (m_listWorks.FindItemData(code) >= 0)
                continue;
            target = m_listWorks.InsertItem(m_listWorks.GetItemCount(), LongToText(code));
        }
        double cost = 0, minimum = 0;
        QString desc;
        QDateTime issued;
        int includesVat = 0;
        rs.ReadDoubleField(QStringLiteral("Work_FinalCost"), cost);
        rs.ReadDoubleField(QStringLiteral("Work_MinPayment"), minimum);
        rs.ReadTextField(QStringLiteral("Work_Desc"), desc);
        rs.ReadDateField(QStringLiteral("Work_IssueDate"), issued);
        rs.ReadIntField(QStringLiteral("Work_IncludesVAT"), includesVat);
        auto unit = [&rs](const char* name) {
            double value = 0;
            rs.ReadDoubleField(QString::fromLatin1(name), value);
            return FloatToText(value, 0);
        };
        m_listWorks.SetItemData(target, code);
        m_listWorks.SetItemText(target, kWorkCode, LongToText(code));
        m_listWorks.SetItemText(target, kWorkCost, FloatToText(cost, 2));
        m_listWorks.SetItemText(target, kWorkMin, FloatToText(minimum, 0));
        m_listWorks.SetItemText(target, kWorkMiscs, unit("Miscs"));
        m_listWorks.SetItemText(target, kWorkSheets, unit("Sheets"));
        m_listWorks.SetItemText(target, kWorkChars, unit("Chars"));
        m_listWorks.SetItemText(target, kWorkPages, unit("Pages"));
        m_listWorks.SetItemText(target, kWorkWords, unit("Words"));
        m_listWorks.SetItemText(target, kWorkHours, unit("Hours"));
        m_listWorks.SetItemText(target, kWorkDays, unit("Days"));
        m_listWorks.SetItemText(target, kWorkDesc, desc);
        m_listWorks.SetItemText(target, kWorkDate, dateCell(issued, QStringLiteral("dd/MM/yy")));
        m_listWorks.SetItemText(target, kWorkIncludesVat, IntToText(includesVat));
    }
    EnableWorkButtons(read > 0);
    if (read > 0 && m_listWorks.GetItemCount() > 0)
        m_listWorks.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return true;
}

void CInvoiceDetailsDlg::OnAddWork()
{
    if (!WorksListAvailable())
        return;
    // Only works without a saved document of this kind are offered; the works already listed here are
    // skipped when the picked ones are added.
    CWorkListDlg picker;
    picker.m_bOfferStatuses = 0;
    picker.m_bAddOnOpen = false;
    picker.m_bUnpaid = false;
    picker.m_nCustomerCode = GetSelectedCustomerCode();
    picker.m_bSelectMode = true;
    picker.m_bWithoutDoc = 1;
    picker.m_nWorkCode = 0;
    picker.m_nDocType = m_kind.pickerDocType;
    if (picker.DoModal() != IDOK)
        return;
    FillWorks(picker.m_strPickedCodes, -1);
    RecalcTotals();
}

void CInvoiceDetailsDlg::OnShowWork()
{
    const int row = GetSelectedWorkRow();
    if (row >= 0 && WorksListAvailable())
        ShowWork(long(m_listWorks.GetItemData(row)), row);
}

void CInvoiceDetailsDlg::ShowWork(long workCode, int row)
{
    if (!WorksListAvailable())
        return;
    // The works list opens the work in its form and closes after it.
    CWorkListDlg works;
    works.m_bOfferStatuses = 0;
    works.m_bAddOnOpen = false;
    works.m_strState.clear();
    works.m_bSelectMode = false;
    works.m_bUnpaid = false;
    works.m_bWithoutDoc = 0;
    works.m_nWorkCode = workCode;
    if (works.DoModal() != IDOK)
        return;
    FillWorks(LongToText(workCode), row);
    // A printed document keeps the totals it was printed with.
    if (m_nPrinted == 0)
        RecalcTotals();
}

void CInvoiceDetailsDlg::OnRemoveWork()
{
    const int row = GetSelectedWorkRow();
    if (row < 0)
        return;
    if (ShowMessage(QStringLiteral("האם למחוק את העבודה מה") + DocumentWord(m_kind.kind) + u'?', true, true) != IDOK)
        return;
    m_listWorks.DeleteItem(row);
    if (GetSelectedWorkRow() < 0)
        EnableWorkButtons(false);
    RecalcTotals();
}

void CInvoiceDetailsDlg::OnClickWorksList()
{
    if (GetSelectedWorkRow() >= 0)
        EnableWorkButtons(true);
}

void CInvoiceDetailsDlg::EnableWorkButtons(bool enable)
{
    GetDlgItem(IDC_DOC_SHOW_WORK)->EnableWindow(enable && WorksListAvailable());
    if (m_nPrinted == 0)
        GetDlgItem(IDC_DOC_REMOVE_WORK)->EnableWindow(enable);
}

int CInvoiceDetailsDlg::GetSelectedWorkRow()
{
    return m_listWorks.GetNextItem(-1, LVNI_SELECTED);
}

bool CInvoiceDetailsDlg::WorksInOtherDocument(const QString& codes, long documentCode)
{
    const QList<long> works = parseCodes(codes);
    if (works.isEmpty())
        return false;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT InvoiceWork_Code FROM ") + m_kind.linkTable
                + QStringLiteral(" WHERE InvoiceWork_WorkCode IN (") + joinCodes(works)
                + QStringLiteral(") AND InvoiceWork_InvoiceCode <> ") + LongToText(documentCode)))
        return false;
    return !rs.IsEOF();
}

QString CInvoiceDetailsDlg::BuildWorkCodes()
{
    QString codes = QStringLiteral("0");
    for (int row = 0; row < m_listWorks.GetItemCount(); ++row)
        codes += u',' + LongToText(m_listWorks.GetItemData(row));
    return codes;
}

// ---- Saving, printing, cancelling

void CInvoiceDetailsDlg::OnSaveClicked()
{
    SaveWithRequest([] {}, true, true);
}

void CInvoiceDetailsDlg::SaveWithRequest(const std::function<void()>& request, bool askRate, bool checkPayments)
{
    const int printMode = m_nPrintMode, printed = m_nPrinted, cancelled = m_bCancelled;
    request();
    OnSave(askRate, checkPayments);
    // A refused save forgets what this attempt asked for, so that a later Save does not print,
    // cancel or make a follow-up document by surprise.
    if (!HasEnded()) {
        m_nPrintMode = printMode;
        m_nPrinted = printed;
        m_bCancelled = cancelled;
        ForgetFollowUp();
    }
}

void CInvoiceDetailsDlg::OnSave(bool askRate, bool checkPayments)
{
    // Customer
    const int customer = m_comboCustomer.GetCurSel();
    if (customer < 0) {
        ShowMessage(QStringLiteral("יש לבחור לקוח."));
        return;
    }
    m_nCustomerCode = int(m_comboCustomer.GetItemData(customer));
    m_strCustomerName = m_comboCustomer.GetLBText(customer);

    if (const int dealType = m_comboDealType.GetCurSel(); dealType >= 0)
        m_nDealTypeCode = int(m_comboDealType.GetItemData(dealType));

    // Status: choosing the cancelled status is the cancel command.
    if (const int status = m_comboStatus.GetCurSel(); status >= 0) {
        const int code = int(m_comboStatus.GetItemData(status));
        const QString name = m_comboStatus.GetLBText(status);
        const bool cancelling = code != m_nStatusCode && name == LoadString(IDS_CANCELLED_STATUS);
        const int previousCode = m_nStatusCode;
        const QString previousName = m_strStatusName;
        m_nStatusCode = code;
        m_strStatusName = name;
        if (cancelling) {
            if (!OnDelete()) {
                // Declined: the document keeps the status it had.
                m_nStatusCode = previousCode;
                m_strStatusName = previousName;
                SelectStatusByCode(previousCode);
            }
            return;
        }
    }

    if (const int extra = m_comboExtraType.GetCurSel(); extra >= 0)
        m_nExtraType = extra;

    m_strWorkCodes = BuildWorkCodes();
    if (WorksInOtherDocument(m_strWorkCodes, m_nCode)) {
        ShowMessage(QStringLiteral("עבודה אחת או יותר נמצאות כבר בחשבונית אחרת, לא ניתן לשמור את החשבונית."));
        return;
    }

    if (const DateOrder order = CheckDateOrder(); !order.date.isEmpty()) {
        ShowMessage(order.laterNumber
                ? QStringLiteral("קיימת חשבונית שהמספר שלה גדול יותר, אבל התאריך שלה מוקדם יותר (") + order.date
                    + QStringLiteral("). נא לתקן כאן את התאריך.")
                : QStringLiteral("קיימת חשבונית שהמספר שלה קטן יותר, אבל התאריך שלה מאוחר יותר (") + order.date
                    + QStringLiteral("). נא לתקן כאן את התאריך."));
        return;
    }

    PreparePayments();
    if (checkPayments && !PaymentsMatchTotal()) {
        ShowMessage(QStringLiteral("הסכום של אמצעי התשלום לא תואם את סכום הקבלה."));
        return;
    }

    if (GetFloatItem(IDC_DOC_TOTAL) == 0
        && ShowMessage(QStringLiteral("סכום החשבונית הוא אפס. האם לשמור?"), true, true) != IDOK)
        return;

    if ((askRate || m_kind.kind != DocumentKind::Receipt) && NeedsRateUpdate()
        && ShowMessage(QStringLiteral("האם לעדכן את שער המט''ח?"), true, true) == IDOK)
        OnUpdateRate();

    CDialog::OnOK();
}

void CInvoiceDetailsDlg::SelectStatusByCode(int code)
{
    for (int i = 0; i < m_comboStatus.GetCount(); ++i) {
        if (m_comboStatus.GetItemData(i) == code) {
            m_comboStatus.SetCurSel(i);
            return;
        }
    }
}

CInvoiceDetailsDlg::DateOrder CInvoiceDetailsDlg::CheckDateOrder()
{
    const long cancelled = GetCancelledStatusCode();
    if (m_nStatusCode == cancelled)
        return {};
    const QDate issue = m_dateIssue.GetTime().date();
    DbOperation db;
    if (!db.Open())
        return {};
    // Numbers and dates run together: no earlier number may carry a later day, and no later number
    // an earlier day.
    const QString live = QStringLiteral(" FROM ") + m_kind.table + QStringLiteral(" WHERE Invoice_StatusCode <> ")
        + LongToText(cancelled);
    CADORecordset rs;
    QString sql = QStringLiteral("SELECT Max(Invoice_IssueDate) AS Neighbour") + live;
    if (m_nCode != 0)
        sql += QStringLiteral(" AND Invoice_Code < ") + LongToText(m_nCode);
    if (!db.Query(rs, sql))
        return {};
    QDateTime previous;
    if (!rs.IsEOF())
        rs.ReadDateField(QStringLiteral("Neighbour"), previous);
    rs.CloseRecordset();
    if (previous.isValid() && previous.date() > issue)
        return { dayText(previous.date()), false };
    if (m_nCode == 0)
        return {};
    if (!db.Query(rs,
            QStringLiteral("SELECT Min(Invoice_IssueDate) AS Neighbour") + live + QStringLiteral(" AND Invoice_Code > ")
                + LongToText(m_nCode)))
        return {};
    QDateTime next;
    if (!rs.IsEOF())
        rs.ReadDateField(QStringLiteral("Neighbour"), next);
    if (next.isValid() && next.date() < issue)
        return { dayText(next.date()), true };
    return {};
}

long CInvoiceDetailsDlg::GetCancelledStatusCode()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Status_Code FROM TblInvoiceStatus WHERE Status_Name = ?"),
            QVariantList { LoadString(IDS_CANCELLED_STATUS) }))
        return 0;
    long code = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
    return code;
}

void CInvoiceDetailsDlg::OnDeleteClicked()
{
    OnDelete();
}

bool CInvoiceDetailsDlg::OnDelete()
{
    if (ShowMessage(
            QStringLiteral("ה") + DocumentWord(m_kind.kind) + QStringLiteral(" תסומן כמבוטלת. האם להמשיך?"), true, true)
        != IDOK)
        return false;
    const QList<CListCtrl::Row> works = Rows(m_listWorks);
    SaveWithRequest(
        [this] {
            m_bCancelled = 1;
            m_listWorks.DeleteAllItems();
            ClearPayments();
        },
        false, false);
    if (!HasEnded()) {
        // The cancel did not go through: the document keeps its works and payments.
        m_listWorks.AppendRows(works);
        RestorePayments();
    }
    return true;
}

QList<CListCtrl::Row> CInvoiceDetailsDlg::Rows(const CListCtrl& list)
{
    QList<CListCtrl::Row> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        CListCtrl::Row r;
        r.data = list.GetItemData(row);
        for (int column = 0; column < list.GetColumnCount(); ++column)
            r.texts.append(list.GetItemText(row, column));
        rows.append(r);
    }
    return rows;
}

void CInvoiceDetailsDlg::OnPrint()
{
    if (!PaymentsMatchTotal()) {
        ShowMessage(QStringLiteral("הסכום של אמצעי התשלום לא תואם את סכום הקבלה."));
        return;
    }
    // Deal accounts print without closing the document.
    if (m_kind.kind == DocumentKind::Deal
        && AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("ProformaAsInvoice"), 1) == 0) {
        SaveWithRequest([this] { m_nPrintMode = m_nPrinted ? 2 : 1; }, true, false);
        return;
    }
    if (!m_nPrinted
        && ShowMessage(QStringLiteral("הדפסת ה") + DocumentWord(m_kind.kind)
                   + QStringLiteral(" תסגור אותה, כך שלא ניתן יהיה לבצע בה כל שינוי. האם להמשיך?"),
               true, true)
            != IDOK)
        return;
    SaveWithRequest(
        [this] {
            m_nPrintMode = m_nPrinted ? 2 : 1;
            m_nPrinted = 1;
        },
        true, false);
}

void CInvoiceDetailsDlg::OnShowDraft()
{
    SaveWithRequest([this] { m_nPrintMode = 3; }, true, true);
}

void CInvoiceDetailsDlg::OnArchived()
{
    m_bArchiveChanged = 1;
}

void CInvoiceDetailsDlg::OnCancel()
{
    CDialog::OnCancel();
}
