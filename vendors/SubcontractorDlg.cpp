/*
 * Moves a subcontractor's contact details, terms and prices between a VendorRecord, the dialog's
 * members and its controls, adding to what CVendorDlg does at each stage. SetRecord fills the
 * members before the dialog is shown, DoDataExchange carries them to and from the controls, and
 * Record collects them again. While the dialog is open, leaving a page or sheet price rewrites the
 * word or character price directly in its control. That step needs the two settings members, which
 * the opener must fill beforehand.
 */
#include "vendors/SubcontractorDlg.h"

#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

namespace {
// The price edits of each unit: translation, editing.
constexpr int kPriceIds[VendorRecord::UnitCount][2] = {
    { IDC_VND_HOUR, IDC_VND_HOUR_EDIT },
    { IDC_VND_PAGE, IDC_VND_PAGE_EDIT },
    { IDC_VND_WORD, IDC_VND_WORD_EDIT },
    { IDC_VND_SHEET, IDC_VND_SHEET_EDIT },
    { IDC_VND_CHAR, IDC_VND_CHAR_EDIT },
};

// Prices per word and per character are small fractions, so they get four decimals, the same
// precision OnKillFocusPrice writes when it derives them.
int priceDecimals(int unit)
{
    return unit == VendorRecord::Word || unit == VendorRecord::Char ? 4 : 2;
}
}

CSubcontractorDlg::CSubcontractorDlg()
    : CVendorDlg({ IDD_SUBCONTRACTOR, IDC_SUB_EXPENSE_TYPE, QStringLiteral("נא להזין את שם קבלן המשנה"),
        QStringLiteral("האם למחוק את קבלן המשנה?") })
{
    m_buttons.Add(IDC_VND_MAIL, IDB_MAIL, CImageButtonSet::kPictureOnly);
}

CSubcontractorDlg::~CSubcontractorDlg() = default;

void CSubcontractorDlg::SetRecord(const VendorRecord& r)
{
    CVendorDlg::SetRecord(r);
    m_strAddress = r.address;
    m_strEmail = r.email;
    m_strPhone = r.phone;
    m_strFax = r.fax;
    m_strMobile = r.mobile;
    m_nTerms = r.terms;
    m_fMinPayment = r.minPayment;
    m_fCost = r.rates;
    m_fCostEdit = r.editRates;
}

// Starts from the base's record so that the fields common to all vendors are kept. A field added
// here must also be added to SetRecord, or it is lost between loading and saving.
VendorRecord CSubcontractorDlg::Record() const
{
    VendorRecord r = CVendorDlg::Record();
    r.address = m_strAddress;
    r.email = m_strEmail;
    r.phone = m_strPhone;
    r.fax = m_strFax;
    r.mobile = m_strMobile;
    r.terms = m_nTerms;
    r.minPayment = m_fMinPayment;
    r.rates = m_fCost;
    r.editRates = m_fCostEdit;
    return r;
}

void CSubcontractorDlg::DeclareMessageMap()
{
    CVendorDlg::DeclareMessageMap();
    // Only these four prices have a smaller unit to derive; hour, word and character prices are
    // left as typed.
    for (int id : { IDC_VND_PAGE, IDC_VND_PAGE_EDIT, IDC_VND_SHEET, IDC_VND_SHEET_EDIT })
        Map(EN_KILLFOCUS, id, &CSubcontractorDlg::OnKillFocusPrice);
    Map(EN_CHANGE, IDC_VND_EMAIL, &CSubcontractorDlg::OnEmailChanged);
    MapClicked(IDC_VND_MAIL, &CSubcontractorDlg::OnSendMail);
}

void CSubcontractorDlg::DoDataExchange(CDataExchange* pDX)
{
    CVendorDlg::DoDataExchange(pDX);
    for (int unit = 0; unit < VendorRecord::UnitCount; ++unit) {
        // Unit n takes edits 2n for translation and 2n + 1 for editing, and the minimum payment
        // takes the one after them: with five units, prices fill 0 to 9 and the minimum is 10.
        // OnInitDialog relies on the same layout.
        DDX_Control(pDX, kPriceIds[unit][0], m_edits[2 * unit]);
        DDX_Control(pDX, kPriceIds[unit][1], m_edits[2 * unit + 1]);
    }
    DDX_Control(pDX, IDC_VND_MIN_PAYMENT, m_edits[2 * VendorRecord::UnitCount]);
    DDX_Control(pDX, IDC_VND_TERMS, m_editTerms);
    DDX_Text(pDX, IDC_VND_ADDRESS, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 100);
    // An address, read as one however it was stored, typed or pasted (TrimAroundValue).
    DDX_Control(pDX, IDC_VND_EMAIL, m_editEmail);
    // Trimmed before the exchange for the way out to the control and after it for the way back, so
    // the length check counts the trimmed address.
    m_strEmail = TrimAroundValue(m_strEmail);
    DDX_Text(pDX, IDC_VND_EMAIL, m_strEmail);
    m_strEmail = TrimAroundValue(m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 100);
    PhoneNumber::Exchange(pDX, IDC_VND_PHONE, m_editPhone, m_strPhone, PhoneNumber::kPhoneWidth);
    PhoneNumber::Exchange(pDX, IDC_VND_FAX, m_editFax, m_strFax, PhoneNumber::kPhoneWidth);
    PhoneNumber::Exchange(pDX, IDC_VND_MOBILE, m_editMobile, m_strMobile, PhoneNumber::kMobileWidth);
    DDX_Text(pDX, IDC_VND_TERMS, m_nTerms);
    DDX_Text(pDX, IDC_VND_MIN_PAYMENT, m_fMinPayment);
    for (int unit = 0; unit < VendorRecord::UnitCount; ++unit) {
        DDX_Text(pDX, kPriceIds[unit][0], m_fCost[unit]);
        DDX_Text(pDX, kPriceIds[unit][1], m_fCostEdit[unit]);
    }
}

bool CSubcontractorDlg::OnInitDialog()
{
    CVendorDlg::OnInitDialog();
    for (int unit = 0; unit < VendorRecord::UnitCount; ++unit)
        for (int tab = 0; tab < 2; ++tab) {
            m_edits[2 * unit + tab].SetMaxDecimalPlaces(priceDecimals(unit));
            m_edits[2 * unit + tab].AllowNegative(false);
        }
    m_edits[2 * VendorRecord::UnitCount].SetMaxDecimalPlaces(2);
    m_edits[2 * VendorRecord::UnitCount].AllowNegative(false);
    m_editTerms.AllowNegative(false);
    // Sets the button's starting state; from then on OnEmailChanged keeps it in step with the
    // edit.
    GetDlgItem(IDC_VND_MAIL)->EnableWindow(!m_strEmail.isEmpty());
    return true;
}

double CSubcontractorDlg::GetFieldValue(int id)
{
    const QString text = GetDlgItemText(id);
    if (text.isEmpty()) {
        SetDlgItemText(id, QStringLiteral("0"));
        return 0;
    }
    return text.toDouble();
}

void CSubcontractorDlg::OnKillFocusPrice(const AfxNotify& notify)
{
    // A page holds WordsPerPage words and a sheet CharsPerSheet characters. With a setting of 0 there
    // is no price to derive: the smaller unit's price stays as it was.
    int target = 0, per = 0;
    switch (notify.id) {
    case IDC_VND_PAGE:
        target = IDC_VND_WORD, per = m_nWordsPerPage;
        break;
    case IDC_VND_PAGE_EDIT:
        target = IDC_VND_WORD_EDIT, per = m_nWordsPerPage;
        break;
    case IDC_VND_SHEET:
        target = IDC_VND_CHAR, per = m_nCharsPerSheet;
        break;
    // Only the four mapped edits reach this handler, so what remains here is the editing price per
    // sheet.
    default:
        target = IDC_VND_CHAR_EDIT, per = m_nCharsPerSheet;
        break;
    }
    // Read before the setting is tested, so an emptied price becomes "0" even when nothing is
    // derived from it.
    const double price = GetFieldValue(notify.id);
    // A page price of 50 with 250 words per page writes 0.2 as the word price, replacing whatever
    // was typed there.
    if (per != 0)
        SetDlgItemText(target, FloatToText(price / per, 4));
}

void CSubcontractorDlg::OnEmailChanged()
{
    // Tests the raw text, so blanks alone enable the button; OnSendMail trims the text and tests
    // it again.
    GetDlgItem(IDC_VND_MAIL)->EnableWindow(!GetDlgItemText(IDC_VND_EMAIL).isEmpty());
}

void CSubcontractorDlg::OnSendMail()
{
    // Taken from the control and not from m_strEmail, so an address just typed is used before it
    // is saved.
    const QString email = TrimAroundValue(GetDlgItemText(IDC_VND_EMAIL));
    if (!email.isEmpty())
        Shell::OpenDocument(QStringLiteral("mailto:") + email);
}
