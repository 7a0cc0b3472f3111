#include "customers/ContactDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/DataExchange.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

namespace {
constexpr int kNameLength = 50; // Contact_Name
}

CContactDlg::CContactDlg()
    : CRecordDlg(IDD_CONTACT)
{
    m_buttons.Add(IDC_DETAILS_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_DETAILS_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
    m_buttons.Add(IDC_CONTACT_EXPORT, IDB_EXPORT_CONTACT);
    m_buttons.Add(IDC_CONTACT_OPEN_CUSTOMER, IDB_CUSTOMER_DETAILS, CImageButtonSet::kPictureOnly);
    m_buttons.Add(IDC_CONTACT_MAIL, IDB_MAIL, CImageButtonSet::kPictureOnly);
}

CContactDlg::~CContactDlg() = default;

void CContactDlg::DeclareMessageMap()
{
    MapClicked(IDC_DETAILS_SAVE, &CContactDlg::OnSave);
    MapClicked(IDC_DETAILS_DELETE, &CContactDlg::OnDelete);
    MapClicked(IDC_CONTACT_COPY_ADDRESS, &CContactDlg::CopyCustomerAddress);
    MapClicked(IDC_CONTACT_MAIL, &CContactDlg::OnSendMail);
    MapClicked(IDC_CONTACT_OPEN_CUSTOMER, &CContactDlg::OnOpenCustomer);
    MapClicked(IDC_CONTACT_EXPORT, &CContactDlg::OnCopyToOutlook);
    Map(CBN_SELCHANGE, IDC_CONTACT_CUSTOMER, &CContactDlg::OnCustomerChanged);
    Map(EN_CHANGE, IDC_CONTACT_EMAIL, &CContactDlg::OnEmailChanged);
}

void CContactDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTACT_CUSTOMER, m_comboCustomer);
    DDX_Text(pDX, IDC_CONTACT_CODE, m_nCode);
    DDX_Text(pDX, IDC_CONTACT_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_Text(pDX, IDC_CONTACT_ADDRESS, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 100);
    DDX_Text(pDX, IDC_CONTACT_ADDRESS2, m_strAddress2);
    DDV_MaxChars(pDX, m_strAddress2, 100);
    DDX_Text(pDX, IDC_CONTACT_POSITION, m_strPosition);
    DDV_MaxChars(pDX, m_strPosition, 50);
    // An address, read as one however it was stored, typed or pasted (TrimAroundValue).
    DDX_Control(pDX, IDC_CONTACT_EMAIL, m_editEmail);
    m_strEmail = TrimAroundValue(m_strEmail);
    DDX_Text(pDX, IDC_CONTACT_EMAIL, m_strEmail);
    m_strEmail = TrimAroundValue(m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 100);
    PhoneNumber::Exchange(pDX, IDC_CONTACT_PHONE, m_editPhone, m_strPhone, PhoneNumber::kPhoneWidth);
    PhoneNumber::Exchange(pDX, IDC_CONTACT_MOBILE, m_editMobile, m_strMobile, PhoneNumber::kMobileWidth);
    DDX_Text(pDX, IDC_CONTACT_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
}

bool CContactDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    if (!m_bNoCustomer)
        FillCustomerCombo();
    if (m_comboCustomer.GetCurSel() < 0)
        GetDlgItem(IDC_CONTACT_OPEN_CUSTOMER)->EnableWindow(false);
    if (m_nCode != 0)
        m_comboCustomer.EnableWindow(false); // a saved contact keeps its customer
    else
        GetDlgItem(IDC_DETAILS_DELETE)->EnableWindow(false);
    GetDlgItem(IDC_CONTACT_MAIL)->EnableWindow(!m_strEmail.isEmpty());
    if (m_bNoCustomer) {
        GetDlgItem(IDC_CONTACT_OPEN_CUSTOMER)->EnableWindow(false);
        m_comboCustomer.EnableWindow(false);
        GetDlgItem(IDC_CONTACT_COPY_ADDRESS)->EnableWindow(false);
    }
    return true;
}

void CContactDlg::FillCustomerCombo()
{
    DbOperation db;
    db.SetTraced(false); // the details dialog's lookups stay out of the SQL trace
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer ORDER BY Customer_Name")))
        return;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        const int index = m_comboCustomer.AddString(name);
        m_comboCustomer.SetItemData(index, code);
        if (code == m_nCustomerCode)
            m_comboCustomer.SetCurSel(index);
    }
    if (m_nCustomerCode == 0 && m_comboCustomer.GetCount() > 0)
        m_comboCustomer.SetCurSel(0);
}

long CContactDlg::ChosenCustomerCode()
{
    const int index = m_comboCustomer.GetCurSel();
    return index >= 0 ? long(m_comboCustomer.GetItemData(index)) : 0;
}

void CContactDlg::OnCustomerChanged()
{
    GetDlgItem(IDC_CONTACT_OPEN_CUSTOMER)->EnableWindow(true);
}

void CContactDlg::OnEmailChanged()
{
    GetDlgItem(IDC_CONTACT_MAIL)->EnableWindow(!GetDlgItemText(IDC_CONTACT_EMAIL).isEmpty());
}

bool CContactDlg::Validate()
{
    // A name of blanks alone would be stored empty.
    if (TrimAndCut(GetDlgItemText(IDC_CONTACT_NAME), kNameLength).isEmpty()) {
        ShowMessage(QStringLiteral("נא להזין את שם איש הקשר"));
        return false;
    }
    const QString email = TrimAroundValue(GetDlgItemText(IDC_CONTACT_EMAIL));
    if (!email.isEmpty() && !(email.contains(u'@') && email.contains(u'.'))) {
        ShowMessage(QStringLiteral("כתובת הדואר האלקטרוני אינה תקינה"));
        return false;
    }
    return true;
}

// A new contact named like another contact of the chosen customer, compared as the name will be
// stored (without the blanks around it); a failed check counts as none.
bool CContactDlg::NameTaken(DbOperation& db, long customerCode, const QString& name, bool& taken)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Contact_Code FROM TblContact WHERE Contact_Name = ? AND Contact_CustomerCode = ")
                + LongToText(customerCode),
            { TrimAndCut(name, kNameLength) }))
        return false;
    taken = !rs.IsEOF();
    return true;
}

void CContactDlg::ShowNameTaken()
{
    ShowMessage(QStringLiteral("קיים כבר איש קשר בשם הזה."));
}

bool CContactDlg::IsDuplicateName()
{
    DbOperation db;
    db.SetTraced(false); // the details dialog's lookups stay out of the SQL trace
    bool taken = false;
    return db.Open() && NameTaken(db, ChosenCustomerCode(), GetDlgItemText(IDC_CONTACT_NAME), taken) && taken;
}

// The chosen customer was deleted while the dialog was open (through its own customer button, or by
// another program): it leaves the combo, and the user chooses another. A failed lookup (its message
// shown) keeps the dialog open as well, with what was typed.
bool CContactDlg::IsChosenCustomerGone()
{
    DbOperation db;
    db.SetTraced(false); // the details dialog's lookups stay out of the SQL trace
    bool exists = false;
    if (!db.Open() || !CCustomerListDlg::CustomerExists(db, ChosenCustomerCode(), exists))
        return true;
    if (exists)
        return false;
    CCustomerListDlg::ShowCustomerGone();
    m_comboCustomer.DeleteString(m_comboCustomer.GetCurSel());
    m_comboCustomer.SetCurSel(-1);
    GetDlgItem(IDC_CONTACT_OPEN_CUSTOMER)->EnableWindow(false);
    return true;
}

void CContactDlg::OnSave()
{
    // What the customer opened from the contact wrote is taken before the fields are read.
    if (!m_version.SettleOwnSteps() || !Validate())
        return;
    if (m_nCode == 0 && IsDuplicateName()) {
        ShowNameTaken();
        return;
    }
    if (m_bNoCustomer) {
        EndThroughOK();
        return;
    }
    const int index = m_comboCustomer.GetCurSel();
    if (index < 0) {
        ShowMessage(QStringLiteral("יש לבחור לקוח"));
        return;
    }
    if (IsChosenCustomerGone())
        return;
    m_strCustomerName = m_comboCustomer.GetLBText(index);
    m_nCustomerCode = long(m_comboCustomer.GetItemData(index));
    EndThroughOK();
}

void CContactDlg::OnDelete()
{
    AskDeleteAndClose(QStringLiteral("האם למחוק את איש הקשר?"));
}

void CContactDlg::CopyCustomerAddress()
{
    DbOperation db;
    db.SetTraced(false); // the details dialog's lookups stay out of the SQL trace
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT TblCustomer.Customer_Address, TblCustomer.Customer_Address2, "
                           "TblCustomer.Customer_Phone FROM TblCustomer WHERE Customer_Code = ")
                + LongToText(ChosenCustomerCode()))
        || rs.IsEOF())
        return;
    QString address, address2, phone;
    rs.ReadTextField(QStringLiteral("Customer_Address"), address);
    rs.ReadTextField(QStringLiteral("Customer_Address2"), address2);
    rs.ReadTextField(QStringLiteral("Customer_Phone"), phone);
    SetDlgItemText(IDC_CONTACT_ADDRESS, address);
    SetDlgItemText(IDC_CONTACT_ADDRESS2, address2);
    SetDlgItemText(IDC_CONTACT_PHONE, PhoneNumber::Read(phone, PhoneNumber::kPhoneWidth));
}

void CContactDlg::OnSendMail()
{
    const QString email = TrimAroundValue(GetDlgItemText(IDC_CONTACT_EMAIL));
    if (!email.isEmpty())
        Shell::OpenDocument(QStringLiteral("mailto:") + email);
}

void CContactDlg::OnCopyToOutlook()
{
    if (!Validate())
        return;
    m_bExportToOutlook = true;
    OnSave();
}

void CContactDlg::OnOpenCustomer()
{
    const long code = ChosenCustomerCode();
    // The customer's save may write its address into its contacts, this one too.
    if (code != 0)
        RunOwnStep([code] { CCustomerListDlg::OpenDetails(code); });
}

bool CContactDlg::TakeOwnWrites(const RecordVersion::Changes& changed)
{
    // The customer's save gives its contacts its address lines and phone, and writes nothing else of them:
    // any other column changed (the contact moved to another customer, or edited in another window) is not
    // this dialog's to take.
    const std::pair<const char*, int> texts[] = { { "Contact_Address", IDC_CONTACT_ADDRESS },
        { "Contact_Address2", IDC_CONTACT_ADDRESS2 }, { "Contact_Phone", IDC_CONTACT_PHONE } };
    int taken = 0;
    for (const auto& [column, id] : texts)
        if (const auto text = changed.constFind(QLatin1String(column)); text != changed.constEnd()) {
            TakeText(id, *text);
            ++taken;
        }
    return taken == changed.size();
}
