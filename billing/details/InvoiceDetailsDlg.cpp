#include "billing/details/InvoiceDetailsDlg.h"

#include "billing/details/DocumentCurrency.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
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

#include <QSet>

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

// The seven amount edits, in the order of m_amountEdits.
constexpr std::array<int, 7> kAmountIds
    = { IDC_DOC_EXTRA_SUM, IDC_DOC_NET, IDC_DOC_VAT, IDC_DOC_TOTAL, IDC_DOC_TOTAL_NIS, IDC_DOC_RATE, IDC_DOC_DISCOUNT };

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
}

CInvoiceDetailsDlg::CInvoiceDetailsDlg(DocumentKind kind)
    : CDialog(InvoiceKind::Of(kind).templateId)
    , m_dtIssue(Clock::Now())
    , m_dtDue(Clock::Now())
    , m_kind(InvoiceKind::Of(kind))
    , m_works(m_listWorks, m_kind)
    , m_totals(*this, m_comboExtraType)
    , m_currencyLine(*this)
    , m_customers(m_comboCustomer)
    , m_checks(m_kind, m_works)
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
    if (pDX->m_bSaveAndValidate)
        m_fRate = DocumentAmounts::DocumentRate(m_fRate);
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

QString CInvoiceDetailsDlg::FieldText(int id)
{
    return GetDlgItemText(id);
}

void CInvoiceDetailsDlg::SetFieldText(int id, const QString& text)
{
    SetDlgItemText(id, text);
}

void CInvoiceDetailsDlg::SetQuietly(int id, const QString& text)
{
    const bool was = m_bProgramWrite;
    m_bProgramWrite = true;
    SetDlgItemText(id, text);
    m_bProgramWrite = was;
}

bool CInvoiceDetailsDlg::IsFieldEnabled(int id)
{
    return GetDlgItem(id)->IsWindowEnabled();
}

void CInvoiceDetailsDlg::EnableField(int id, bool enable)
{
    GetDlgItem(id)->EnableWindow(enable);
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
    m_amountEdits[4].SetReadOnly(true); // the total in shekels follows the total and the rate
    // The rate: typed with up to 4 decimals and kept to 2, rounded, as a rate from the currency table is.
    m_amountEdits[5].SetMaxDecimalPlaces(4);
    m_amountEdits[5].AllowNegative(false);
    m_amountEdits[6].AllowNegative(false); // the discount percent
    m_dateIssue.SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateDue.SetFormat(QStringLiteral("dd/MM/yyyy"));
    SetDlgItemText(IDC_DOC_NUMBER, LongToText(qint64(m_nCode) + m_nNumberOffset));
    m_works.InitColumns();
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
            m_fRate = DocumentCurrency::RateToShekel(m_nCurr2Code);
            SetQuietly(IDC_DOC_RATE, FloatToText(m_fRate, 2));
        }
    }
    InitKindControls();
    // Choices that need what is not built yet stay disabled rather than pretend.
    if (!printingAvailable()) {
        GetDlgItem(IDC_DOC_PRINT)->EnableWindow(false);
        GetDlgItem(IDC_DOC_SHOW_DRAFT)->EnableWindow(false);
    }
    if (!DocumentWorks::ListAvailable())
        GetDlgItem(IDC_DOC_ADD_WORK)->EnableWindow(false);
}

bool CInvoiceDetailsDlg::FillCustomers(DbOperation& db)
{
    // The percent the document has before a customer abroad takes it to 0: it comes back with a customer at home.
    m_fHomeVatRate = m_fVatRate > 0 ? m_fVatRate : -1;
    std::optional<DocumentCustomerCombo::Values> chosen;
    if (!m_customers.Fill(db, m_bNew, m_nCustomerCode, chosen))
        return false;
    m_nChosenCustomer = m_customers.SelectedCode();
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
    // A customer abroad pays no VAT on a new document. A stored one keeps the VAT percent it was issued
    // with, beside the VAT it holds: a customer marked abroad since then changes none of its figures.
    if (m_bNew && m_bAbroad)
        m_fVatRate = 0;
    return true;
}

bool CInvoiceDetailsDlg::FillCombos()
{
    DbOperation db;
    if (!db.Open() || !FillCustomers(db))
        return false;

    // Statuses
    bool cancelled = false;
    if (!CStatusCombo::Fill(db, m_comboStatus, QStringLiteral("TblInvoiceStatus"), m_bNew, m_nStatusCode, &cancelled))
        return false;
    // A cancelled document is closed as a printed one is: its works, amounts and customer stay as they
    // were cancelled, and printing gives a copy. That closing is no print: the list keeps its stored flag.
    if (cancelled) {
        m_bCancelledAtOpen = true;
        m_nPrinted = 1;
    }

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
    m_currencyLine.Show(m_strCurr2Name, m_fVatRate, m_fRate);
}

void CInvoiceDetailsDlg::UpdateCurrencyWidgets()
{
    if (m_nPrinted)
        return;
    m_currencyLine.Enable(m_nCurr2Code > 1);
}

void CInvoiceDetailsDlg::LockPrintedControls()
{
    m_bPrintedAtOpen = m_nPrinted != 0;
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
    m_version.RunOwnStep(
        [&] {
            if (codes.contains(u','))
                listOpener()(kind, 0, codes);
            else
                listOpener()(kind, codes.toLong(), QString());
        },
        [this](const RecordVersion::Changes& changed) { return TakeLinkedWrites(changed); });
}

bool CInvoiceDetailsDlg::TakeLinkedWrites(const RecordVersion::Changes& changed)
{
    // Only the row's links and status: its works changed, or any other column, was no link's doing (this
    // very document edited again through the lists), so the save is refused rather than write over it.
    if (changed.isEmpty())
        return false;
    const QString statusColumn = QStringLiteral("Invoice_StatusCode");
    const QStringList links = LinkColumns();
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
        if (it.key().compare(statusColumn, Qt::CaseInsensitive) != 0 && !links.contains(it.key(), Qt::CaseInsensitive))
            return false;
    int statusIndex = -1;
    if (const auto status = changed.constFind(statusColumn); status != changed.constEnd()) {
        for (int i = 0; i < m_comboStatus.GetCount() && statusIndex < 0; ++i)
            if (long(m_comboStatus.GetItemData(i)) == status->now.toLongLong())
                statusIndex = i;
        // A status the form cannot show, or this document cancelled itself, is no link's write.
        if (statusIndex < 0 || m_comboStatus.GetLBText(statusIndex) == LoadString(IDS_CANCELLED_STATUS))
            return false;
    }
    // A status the user chose since the form showed the old one stands: the save writes it.
    const int shown = m_comboStatus.GetCurSel();
    const bool chosen = statusIndex >= 0 && shown >= 0
        && long(m_comboStatus.GetItemData(shown)) != changed.value(statusColumn).was.toLongLong();
    if (statusIndex >= 0 && !chosen) {
        m_comboStatus.SetCurSel(statusIndex);
        m_nStatusCode = int(m_comboStatus.GetItemData(statusIndex));
        m_strStatusName = m_comboStatus.GetLBText(statusIndex);
    }
    TakeLinks(changed);
    return true;
}

QString CInvoiceDetailsDlg::StillLinked(const QString& codes, QString& numbers, const QString& sql)
{
    // The numbers stand in the order of the codes; those no longer linked go with their codes. A failed
    // read (shown) leaves the list as it was.
    QSet<QString> linked;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, sql))
        return codes;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        rs.ReadLongField(rs.GetFieldName(0), code);
        linked.insert(LongToText(code));
    }
    const QStringList codeList = codes.split(u',', Qt::SkipEmptyParts);
    const QStringList numberList = numbers.split(u',');
    QStringList keptCodes, keptNumbers;
    for (qsizetype i = 0; i < codeList.size(); ++i)
        if (linked.contains(codeList[i])) {
            keptCodes.append(codeList[i]);
            keptNumbers.append(numberList.value(i));
        }
    numbers = keptNumbers.join(u',');
    return keptCodes.join(u',');
}

// ---- Customer

void CInvoiceDetailsDlg::OnCustomerButton()
{
    CWaitCursor wait;
    CCustomerListDlg list;
    list.m_bAddNew = false;
    list.m_nOpenCode = m_customers.SelectedCode();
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
        // No: the document keeps the customer it had before this change, and with it that customer's
        // currency and percent.
        m_customers.Select(int(m_nChosenCustomer));
        return;
    }
    DocumentCurrency::Customer values { m_nCurr2Code, m_strCurr2Name, m_bAbroad, m_nTerms, m_fRate };
    if (!DocumentCurrency::ReadCustomer(int(m_customers.SelectedCode()), values)) {
        // Unread, the new customer's values are unknown: the form shows the customer its values belong to.
        m_customers.Select(int(m_nChosenCustomer));
        return;
    }
    m_nChosenCustomer = m_customers.SelectedCode();
    const bool wasAbroad = m_bAbroad != 0;
    m_nCurr2Code = values.currencyCode;
    m_strCurr2Name = values.currencyName;
    m_bAbroad = values.abroad;
    m_nTerms = values.terms;
    m_fRate = values.rate;
    // The percent is the document's own: a customer abroad pays none, and only a move from abroad back
    // home brings one back. Another customer at home keeps the percent the document was issued with.
    const double vatRate = m_fVatRate;
    if (m_bAbroad)
        m_fVatRate = 0;
    else if (wasAbroad)
        m_fVatRate = HomeVatRate();
    ShowCurrency();
    SetDueDateFromTerms();
    // The VAT shown and saved follows the percent shown and saved.
    if (m_fVatRate != vatRate)
        RecalcTotals();
}

double CInvoiceDetailsDlg::HomeVatRate() const
{
    return m_fHomeVatRate > 0 ? m_fHomeVatRate : DocumentCurrency::VatPercent();
}

void CInvoiceDetailsDlg::OnHelp()
{
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/")
        + m_kind.helpTopic + QStringLiteral(".htm"));
}

// ---- Totals, VAT and exchange rate

void CInvoiceDetailsDlg::EnsureVatRate()
{
    if (m_fVatRate == -1.0)
        m_fVatRate = DocumentCurrency::VatPercent();
}

double CInvoiceDetailsDlg::SumWorks()
{
    EnsureVatRate();
    // A document without VAT takes a price including VAT back to net by the VAT setting, as it was issued.
    return m_works.SumNet(m_fVatRate, m_fVatRate == 0 ? DocumentCurrency::VatPercent() : 0);
}

CDocumentTotals::Input CInvoiceDetailsDlg::TotalsInput()
{
    const double worksNet = SumWorks();
    EnsureVatRate();
    // The percent is the document's own: 0 when it was made for a customer abroad.
    return m_totals.Input(worksNet, m_fVatRate);
}

void CInvoiceDetailsDlg::RecalcTotals()
{
    if (m_bShowing)
        return;
    m_totals.Show(CDocumentTotals::Compute(TotalsInput()));
}

void CInvoiceDetailsDlg::OnCalc()
{
    if (!m_totals.HasDiscount())
        return;
    if (!m_totals.WriteDiscount(SumWorks()))
        RecalcTotals(); // a changed extra sum recomputes through its change notification
}

void CInvoiceDetailsDlg::OnKillFocusRate()
{
    m_totals.RateLeft();
}

void CInvoiceDetailsDlg::OnKillFocusVat()
{
    m_totals.VatTyped();
}

void CInvoiceDetailsDlg::OnUpdateRate()
{
    CWaitCursor wait;
    const QDate date = (m_kind.rateDateFromDue ? m_dateDue : m_dateIssue).GetTime().date();
    if (!m_currencyLine.Download(m_nCurr2Code, date))
        return;
    m_totals.UpdateShekelAmount();
    m_nLastRateUpdate = TodayAsYymmdd();
    m_bRateChanged = true;
}

bool CInvoiceDetailsDlg::NeedsRateUpdate()
{
    return m_nPrinted == 0 && !m_bRateTyped && m_nCurr2Code > 1 && TodayAsYymmdd() > m_nLastRateUpdate;
}

void CInvoiceDetailsDlg::OnRateChanged()
{
    // Only the user's typing counts: the form writes the rate itself when it opens or downloads it.
    if (m_bProgramWrite)
        return;
    m_bRateChanged = true;
    if (m_kind.rateTypedCounts)
        m_bRateTyped = true;
}

void CInvoiceDetailsDlg::SetDueDateFromTerms()
{
    m_dateDue.SetTime(DueDateFromTerms(m_dateIssue.GetTime(), m_nTerms));
}

// ---- Works

bool CInvoiceDetailsDlg::FillWorks(const QString& codes, int row)
{
    const int read = m_works.Fill(codes, row, m_nCode);
    if (read < 0)
        return false;
    EnableWorkButtons(read > 0);
    if (read > 0)
        m_works.SelectFirst();
    return true;
}

void CInvoiceDetailsDlg::OnAddWork()
{
    if (!DocumentWorks::ListAvailable())
        return;
    const std::optional<QString> picked = m_works.Pick(m_customers.SelectedCode());
    // A work in another currency than the document's is not added: its amount cannot join the others.
    if (!picked || !m_works.InCurrency(*picked, m_nCurr2Code))
        return;
    FillWorks(*picked, -1);
    RecalcTotals();
}

void CInvoiceDetailsDlg::OnShowWork()
{
    const int row = m_works.SelectedRow();
    if (row >= 0 && DocumentWorks::ListAvailable())
        ShowWork(m_works.CodeAt(row), row);
}

void CInvoiceDetailsDlg::ShowWork(long workCode, int row)
{
    if (!DocumentWorks::ListAvailable())
        return;
    // The work's save re-totals an unprinted document that holds it: the amounts it writes are the ones
    // the dialog computes again from its works below. A printed document keeps its totals, so any change
    // of its row leaves its save to be refused.
    bool shown = false;
    m_version.RunOwnStep([&] { shown = DocumentWorks::Show(workCode); },
        [this](const RecordVersion::Changes& changed) {
            static const QStringList amounts
                = { QStringLiteral("Invoice_FinalCost_Curr1"), QStringLiteral("Invoice_Vat"),
                      QStringLiteral("Invoice_WithVat"), QStringLiteral("Invoice_FinalCost_Curr2"),
                      QStringLiteral("Invoice_Vat_Curr2"), QStringLiteral("Invoice_WithVat_Curr2") };
            for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
                if (m_nPrinted != 0 || !amounts.contains(it.key(), Qt::CaseInsensitive))
                    return false;
            return true;
        });
    if (!shown)
        return;
    FillWorks(LongToText(workCode), row);
    // A printed document keeps the totals it was printed with.
    if (m_nPrinted == 0)
        RecalcTotals();
}

void CInvoiceDetailsDlg::OnRemoveWork()
{
    const int row = m_works.SelectedRow();
    if (row < 0)
        return;
    if (ShowMessage(QStringLiteral("האם למחוק את העבודה מה") + DocumentWord(m_kind.kind) + u'?', true, true) != IDOK)
        return;
    m_listWorks.DeleteItem(row);
    if (m_works.SelectedRow() < 0)
        EnableWorkButtons(false);
    RecalcTotals();
}

void CInvoiceDetailsDlg::OnClickWorksList()
{
    if (m_works.SelectedRow() >= 0)
        EnableWorkButtons(true);
}

void CInvoiceDetailsDlg::EnableWorkButtons(bool enable)
{
    GetDlgItem(IDC_DOC_SHOW_WORK)->EnableWindow(enable && DocumentWorks::ListAvailable());
    if (m_nPrinted == 0)
        GetDlgItem(IDC_DOC_REMOVE_WORK)->EnableWindow(enable);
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
    // What the documents and works opened from the form wrote is taken before the fields are read.
    if (!m_version.SettleOwnSteps() || !TakeCustomer() || StatusCancels())
        return;
    if (const int extra = m_comboExtraType.GetCurSel(); extra >= 0)
        m_nExtraType = extra;

    m_strWorkCodes = m_works.Codes();
    // A document cancelled before keeps the works it held, also those another document bills by now.
    if ((!m_bCancelledAtOpen && !m_checks.WorksFree(m_strWorkCodes, m_nCode))
        || !m_checks.DateInOrder(m_nCode, m_nStatusCode, m_bPrintedAtOpen, m_dateIssue.GetTime().date()))
        return;

    PreparePayments();
    if (checkPayments && !CheckPayments())
        return;

    if (!DocumentSaveChecks::TotalAccepted(GetFloatItem(IDC_DOC_TOTAL)))
        return;

    if ((askRate || m_kind.kind != DocumentKind::Receipt) && NeedsRateUpdate()
        && ShowMessage(QStringLiteral("האם לעדכן את שער המט''ח?"), true, true) == IDOK)
        OnUpdateRate();

    if (!m_bPrintedAtOpen && !DocumentSaveChecks::HasRate(m_nCurr2Code, m_totals.Rate(), m_strCurr2Name))
        return;

    CDialog::OnOK();
}

bool CInvoiceDetailsDlg::TakeCustomer()
{
    const int customer = m_comboCustomer.GetCurSel();
    if (customer < 0) {
        ShowMessage(QStringLiteral("יש לבחור לקוח."));
        return false;
    }
    m_nCustomerCode = int(m_comboCustomer.GetItemData(customer));
    m_strCustomerName = m_comboCustomer.GetLBText(customer);

    if (const int dealType = m_comboDealType.GetCurSel(); dealType >= 0)
        m_nDealTypeCode = int(m_comboDealType.GetItemData(dealType));
    return true;
}

bool CInvoiceDetailsDlg::StatusCancels()
{
    const int status = m_comboStatus.GetCurSel();
    if (status < 0)
        return false;
    const int code = int(m_comboStatus.GetItemData(status));
    const QString name = m_comboStatus.GetLBText(status);
    const bool cancelling = code != m_nStatusCode && name == LoadString(IDS_CANCELLED_STATUS);
    const int previousCode = m_nStatusCode;
    const QString previousName = m_strStatusName;
    m_nStatusCode = code;
    m_strStatusName = name;
    if (!cancelling)
        return false;
    if (!OnDelete()) {
        // Declined: the document keeps the status it had.
        m_nStatusCode = previousCode;
        m_strStatusName = previousName;
        SelectStatusByCode(previousCode);
    }
    return true;
}

bool CInvoiceDetailsDlg::CheckPayments()
{
    if (PaymentsMatchTotal())
        return true;
    ShowMessage(QStringLiteral("הסכום של אמצעי התשלום לא תואם את סכום הקבלה."));
    return false;
}

void CInvoiceDetailsDlg::SelectStatusByCode(int code)
{
    m_comboStatus.SelectItemData(code);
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
    // The cancelled document keeps its works: its copy still shows them.
    SaveWithRequest([this] { m_bCancelled = 1; }, false, false);
    return true;
}

void CInvoiceDetailsDlg::OnPrint()
{
    // A cancelled receipt prints a copy of what it holds: its payments are the record of what was paid.
    if (!m_bCancelledAtOpen && !CheckPayments())
        return;
    // Deal accounts print without closing the document.
    if (m_kind.kind == DocumentKind::Deal && !DocumentKinds::DealIsInvoice()) {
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

bool CInvoiceDetailsDlg::RefusesFollowUp(DocumentKind target)
{
    if (!m_bCancelledAtOpen)
        return false;
    ShowMessage(CancelledSourceRefusal(target));
    return true;
}

void CInvoiceDetailsDlg::OnArchived()
{
    m_bArchiveChanged = 1;
}

void CInvoiceDetailsDlg::OnCancel()
{
    CDialog::OnCancel();
}
