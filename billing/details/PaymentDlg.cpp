/*
 * Runs the entry of one payment: the members fill the fields, the chosen means decides which
 * detail fields are enabled, and saving checks that what this means needs is filled in. The first
 * data exchange binds the controls, then InitDialogBody fills the combos and sets the field
 * states. On save, OnOK takes the two combos into the members itself, Validate reads the fields'
 * text, and the base class exchanges the remaining fields and closes. The means is held as its
 * Hebrew text, so the combo items, m_strPayType and the comparisons must share the same strings.
 */
#include "billing/details/PaymentDlg.h"

#include "common/DbOperation.h"
#include "common/ListSorter.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/BankListDlg.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "resources/main/resource.h"

#include <algorithm>

namespace {
// The details each means of payment uses.
constexpr int kChequeIds[] = { IDC_PAY_CHECK_NO };
constexpr int kBankIds[] = { IDC_PAY_ACCOUNT, IDC_PAY_BRANCH, IDC_PAY_BANK };
constexpr int kTransferIds[] = { IDC_PAY_REFERENCE };
constexpr int kCardIds[]
    = { IDC_PAY_CARD_NO, IDC_PAY_CARD_TYPE, IDC_PAY_CARD_MONTH, IDC_PAY_CARD_YEAR, IDC_PAY_SLIP, IDC_PAY_ID };

// What a printed receipt's payment no longer lets the user change.
constexpr int kReadOnlyIds[] = { IDC_PAY_RECEIPT_NUMBER, IDC_PAY_DATE, IDC_PAY_TYPE, IDC_PAY_SUM, IDC_PAY_ACCOUNT,
    IDC_PAY_CARD_NO, IDC_PAY_BRANCH, IDC_PAY_CARD_TYPE, IDC_PAY_BANK, IDC_PAY_CARD_YEAR, IDC_PAY_CARD_MONTH,
    IDC_PAY_CHECK_NO, IDC_PAY_SLIP, IDC_PAY_REFERENCE, IDC_PAY_ID };

// The month or year of a card's validity. A payment without one (a cheque, a transfer, cash) stores 0
// and shows an empty field; an empty field stores 0.
void exchangeCardValidity(CDataExchange* pDX, int id, int& value, int maxValue)
{
    if (pDX->m_bFailed)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, value == 0 ? QString() : QString::number(value));
        return;
    }
    if (pDX->m_pDlgWnd->GetDlgItemText(id).trimmed().isEmpty()) {
        value = 0;
        return;
    }
    DDX_Text(pDX, id, value);
    // Must directly follow the exchange of its field, so that a refusal returns the focus there.
    // With the limits passed below, month 12 and year 27 pass, while 13 and 2027 are refused.
    DDV_MinMaxInt(pDX, value, 0, maxValue);
}
}

CPaymentDlg::CPaymentDlg()
    : CDialog(IDD_PAYMENT)
    , m_dtDate(Clock::Now())
{
    m_buttons.Add(IDC_PAY_SAVE, IDB_SAVE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
}

CPaymentDlg::~CPaymentDlg() = default;

// The static string is built once and lives until the program ends, so InitDialogBody may keep a
// pointer to it. The same holds for the three functions below.
const QString& CPaymentDlg::Cheque()
{
    static const QString text = QStringLiteral("המחאה");
    return text;
}

const QString& CPaymentDlg::Transfer()
{
    static const QString text = QStringLiteral("העברה בנקאית");
    return text;
}

const QString& CPaymentDlg::CreditCard()
{
    static const QString text = QStringLiteral("כרטיס אשראי");
    return text;
}

const QString& CPaymentDlg::Cash()
{
    static const QString text = QStringLiteral("מזומן");
    return text;
}

int CPaymentDlg::ShowMessage(const QString& text, bool secondButton, bool yesNo)
{
    // The leading :: calls the global function; without it this method would call itself without
    // end.
    return ::ShowMessage(text, secondButton, yesNo);
}

void CPaymentDlg::DeclareMessageMap()
{
    Map(CBN_SELCHANGE, IDC_PAY_TYPE, &CPaymentDlg::UpdateFieldStates);
    MapClicked(IDC_PAY_SAVE, &CPaymentDlg::OnOK);
    MapClicked(IDC_PAY_ADD_BANK, &CPaymentDlg::OnAddBank);
}

void CPaymentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The two combos are bound here but their choice is not exchanged: InitDialogBody and
    // FillBanks set it, and OnOK reads it back.
    DDX_Control(pDX, IDC_PAY_TYPE, m_comboPayType);
    DDX_Control(pDX, IDC_PAY_BANK, m_comboBank);
    DDX_Control(pDX, IDC_PAY_SUM, m_editSum);
    DDX_Control(pDX, IDC_PAY_CHECK_NO, m_editCheckNo);
    DDX_Control(pDX, IDC_PAY_CARD_MONTH, m_editCardMonth);
    DDX_Control(pDX, IDC_PAY_CARD_YEAR, m_editCardYear);
    DDX_Control(pDX, IDC_PAY_ID, m_editID);
    m_buttons.Bind(pDX);

    DDX_DateTimeCtrl(pDX, IDC_PAY_DATE, m_dtDate);
    if (pDX->m_bSaveAndValidate) {
        // Converted by hand, so that text that is not a number gives 0 instead of failing the
        // exchange.
        bool ok = false;
        const double sum = GetDlgItemText(IDC_PAY_SUM).toDouble(&ok);
        m_fSum = ok ? sum : 0;
    } else {
        SetDlgItemText(IDC_PAY_SUM, FloatToText(m_fSum, 2));
    }
    DDX_Text(pDX, IDC_PAY_CHECK_NO, m_strCheckNo);
    DDX_Text(pDX, IDC_PAY_REFERENCE, m_strReference);
    DDV_MaxChars(pDX, m_strReference, 50);
    DDX_Text(pDX, IDC_PAY_ACCOUNT, m_strAccountNo);
    DDX_Text(pDX, IDC_PAY_BRANCH, m_strBranch);
    DDX_Text(pDX, IDC_PAY_BANK_TEXT, m_strBankText);
    DDX_Text(pDX, IDC_PAY_CARD_NO, m_strCardNo);
    DDX_Text(pDX, IDC_PAY_CARD_TYPE, m_strCardType);
    exchangeCardValidity(pDX, IDC_PAY_CARD_MONTH, m_nCardMonth, 12);
    exchangeCardValidity(pDX, IDC_PAY_CARD_YEAR, m_nCardYear, 99);
    DDX_Text(pDX, IDC_PAY_SLIP, m_strSlipNo);
    DDX_Text(pDX, IDC_PAY_ID, m_strID);
    DDX_Text(pDX, IDC_PAY_COMMENT, m_strComment);
}

bool CPaymentDlg::OnInitDialog()
{
    // Comes first because it runs the exchange that binds the controls InitDialogBody uses.
    CDialog::OnInitDialog();
    InitDialogBody();
    return true;
}

void CPaymentDlg::InitDialogBody()
{
    m_buttons.Setup();
    m_editSum.SetMaxDecimalPlaces(2);
    m_editSum.AllowNegative(true);
    for (CNumericEdit* edit : { &m_editCheckNo, &m_editID, &m_editCardMonth, &m_editCardYear }) {
        edit->SetMaxDecimalPlaces(0);
        edit->AllowNegative(false);
    }
    for (const QString* means : { &Cheque(), &Transfer(), &CreditCard(), &Cash() })
        m_comboPayType.AddString(*means);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_PAY_DATE))->SetFormat(QStringLiteral("dd/MM/yyyy"));
    if (m_strPayType.isEmpty())
        m_strPayType = Cheque();
    // A means that is not among the items gives -1, so nothing is selected and UpdateFieldStates
    // disables the details of each means.
    m_comboPayType.SetCurSel(m_comboPayType.FindStringExact(-1, m_strPayType));
    // Widened to 64 bits before the addition, so that the sum cannot overflow an int. Code 12 with
    // offset 1000 shows 1012.
    SetDlgItemText(IDC_PAY_RECEIPT_NUMBER, LongToText(qint64(m_nReceiptCode) + m_nNumberOffset));
    FillBanks();
    UpdateFieldStates();
    // Must be last: UpdateFieldStates enables fields by the means and would undo the lock.
    SetReadOnly();
}

void CPaymentDlg::UpdateFieldStates()
{
    // No selection gives an empty means, which matches none of the four. For a cheque, the cheque
    // number, account, branch and bank are enabled, the reference and card fields disabled. Only
    // the enabled state changes; text already in a field stays.
    const int index = m_comboPayType.GetCurSel();
    const QString means = index < 0 ? QString() : m_comboPayType.GetLBText(index);
    auto enable = [this](auto& ids, bool on) {
        for (int id : ids)
            GetDlgItem(id)->EnableWindow(on);
    };
    enable(kChequeIds, means == Cheque());
    enable(kBankIds, means == Cheque() || means == Transfer());
    enable(kTransferIds, means == Transfer());
    enable(kCardIds, means == CreditCard());
}

void CPaymentDlg::SetReadOnly()
{
    if (!m_bReadOnly)
        return;
    // The comment is not in the list, so it can still be edited in a locked payment.
    for (int id : kReadOnlyIds)
        GetDlgItem(id)->EnableWindow(false);
}

void CPaymentDlg::FillBanks()
{
    // Emptied first because OnAddBank fills the combo again. The blank item carries code 0, the
    // value Validate takes as no bank; if the query fails it is the only item.
    m_comboBank.ResetContent();
    m_comboBank.SetItemData(m_comboBank.AddString(QString()), 0);
    DbOperation db;
    CADORecordset rs;
    struct Bank {
        long code = 0;
        QString number, name;
    };
    QList<Bank> banks;
    if (db.Open()
        && db.Query(rs, QStringLiteral("SELECT Bank_Code, Bank_Num, Bank_Name FROM TblBank ORDER BY Bank_Name"))) {
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Bank bank;
            rs.ReadLongField(QStringLiteral("Bank_Code"), bank.code);
            rs.ReadTextField(QStringLiteral("Bank_Num"), bank.number);
            rs.ReadTextField(QStringLiteral("Bank_Name"), bank.name);
            banks.append(bank);
        }
    }
    // Each item starts with the bank's number, stored as text: the items stand in the numbers' order as
    // numbers (4, 9, 10, …), banks of one number by name.
    std::stable_sort(banks.begin(), banks.end(), [](const Bank& left, const Bank& right) {
        return CListSorter::NumberKey(left.number) < CListSorter::NumberKey(right.number);
    });
    for (const Bank& bank : std::as_const(banks))
        m_comboBank.SetItemData(m_comboBank.AddString(bank.number + QStringLiteral(" | ") + bank.name), bank.code);
    m_comboBank.SelectItemData(m_nBankCode);
}

void CPaymentDlg::OnAddBank()
{
    CBankListDlg banks;
    banks.m_bAddNew = true;
    // The bank list has been closed, so the banks are read again to include one just added.
    if (banks.DoModal() == IDCANCEL)
        FillBanks();
}

void CPaymentDlg::OnOK()
{
    // Both combos are read before Validate, which tests m_nBankCode. With nothing selected the
    // member keeps its earlier value.
    if (const int index = m_comboPayType.GetCurSel(); index >= 0)
        m_strPayType = m_comboPayType.GetLBText(index);
    if (const int index = m_comboBank.GetCurSel(); index >= 0)
        m_nBankCode = int(m_comboBank.GetItemData(index));
    if (Validate(m_strPayType))
        CDialog::OnOK();
}

bool CPaymentDlg::Validate(const QString& payType)
{
    // Reads the fields and not the members, since the exchange of the save has not run yet.
    const auto missing = [this](int id) { return GetDlgItemText(id).isEmpty(); };
    // A typed 0 counts as missing, because 0 is how a payment without a validity is stored.
    const auto noExpiry = [this](int id) {
        const QString text = GetDlgItemText(id);
        return text.isEmpty() || text == QStringLiteral("0");
    };
    struct Check {
        bool failed;
        const char16_t* message;
    };
    // The sum is needed for each means; cash needs nothing more. The tests are evaluated as the
    // list is built, and their order decides the message: a cheque lacking both branch and bank
    // reports the branch.
    QList<Check> checks = { { missing(IDC_PAY_SUM), u"הסכום לחיוב חסר" } };
    if (payType == CreditCard())
        checks += { { missing(IDC_PAY_CARD_NO), u"מספר הכרטיס חסר" }, { missing(IDC_PAY_CARD_TYPE), u"סוג הכרטיס חסר" },
            { noExpiry(IDC_PAY_CARD_MONTH), u"תוקף הכרטיס חסר" }, { noExpiry(IDC_PAY_CARD_YEAR), u"תוקף הכרטיס חסר" },
            { missing(IDC_PAY_ID), u"מספר תעודת הזהות חסר" } };
    else if (payType == Cheque())
        checks += { { missing(IDC_PAY_CHECK_NO), u"מספר ההמחאה חסר" }, { missing(IDC_PAY_ACCOUNT), u"מספר החשבון חסר" },
            { missing(IDC_PAY_BRANCH), u"מספר הסניף חסר" }, { m_nBankCode == 0, u"מספר הבנק חסר" } };
    else if (payType == Transfer())
        checks += { { missing(IDC_PAY_REFERENCE), u"האסמכתא חסרה" } };
    for (const Check& check : checks) {
        if (check.failed) {
            ShowMessage(QString::fromUtf16(check.message));
            return false;
        }
    }
    return true;
}
