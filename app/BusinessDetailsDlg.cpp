#include "app/BusinessDetailsDlg.h"

#include "common/BusinessNumber.h"
#include "common/DbOperation.h"
#include "common/Letterhead.h"
#include "common/MessageDlg.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/shell/OpenFilePicker.h"
#include "resources/main/resource.h"

#include <QDialog>
#include <utility>

namespace {
// A text field: its control, its TblSetup column, its member and the longest text it takes (0: no limit); a value read
// as it stands (a number, the logo's path, the e-mail address, a phone) also has its edit, and is read by the rule of
// its kind wherever it comes from: typed, pasted or stored.
struct SetupField {
    int id;
    const char* column;
    QString CBusinessDetailsDlg::*member;
    int maxChars;
    CValueEdit CBusinessDetailsDlg::*valueEdit = nullptr;
    bool phone = false; // read as a phone (PhoneNumber), its limit the width it is kept in
};

const SetupField kFields[] = {
    { IDC_SETUP_NAME, "Setup_Name", &CBusinessDetailsDlg::m_strName, 50 },
    { IDC_SETUP_ENG_NAME, "Setup_EngName", &CBusinessDetailsDlg::m_strEngName, 50 },
    { IDC_SETUP_BUSINESS_NUMBER, "Setup_BusinessNumber", &CBusinessDetailsDlg::m_strBusinessNumber, 20,
        &CBusinessDetailsDlg::m_editBusinessNumber },
    { IDC_SETUP_COMPANY_ID, "Setup_CompanyID", &CBusinessDetailsDlg::m_strCompanyID, 9,
        &CBusinessDetailsDlg::m_editCompanyID },
    { IDC_SETUP_DEDUCTION_ID, "Setup_DeductionID", &CBusinessDetailsDlg::m_strDeductionID, 9,
        &CBusinessDetailsDlg::m_editDeductionID },
    { IDC_SETUP_TITLE, "Setup_Title", &CBusinessDetailsDlg::m_strTitle, 100 },
    { IDC_SETUP_ENG_TITLE, "Setup_EngTitle", &CBusinessDetailsDlg::m_strEngTitle, 100 },
    { IDC_SETUP_LOGO, "Setup_Logo", &CBusinessDetailsDlg::m_strLogo, 0, &CBusinessDetailsDlg::m_editLogo },
    { IDC_SETUP_ADDRESS, "Setup_Address", &CBusinessDetailsDlg::m_strAddress, 100 },
    { IDC_SETUP_ENG_ADDRESS, "Setup_EngAddress", &CBusinessDetailsDlg::m_strEngAddress, 100 },
    { IDC_SETUP_PHONE, "Setup_Phone", &CBusinessDetailsDlg::m_strPhone, PhoneNumber::kPhoneWidth,
        &CBusinessDetailsDlg::m_editPhone, true },
    { IDC_SETUP_FAX, "Setup_Fax", &CBusinessDetailsDlg::m_strFax, PhoneNumber::kPhoneWidth,
        &CBusinessDetailsDlg::m_editFax, true },
    { IDC_SETUP_MOBILE, "Setup_Mobile", &CBusinessDetailsDlg::m_strMobile, PhoneNumber::kAnyWidth,
        &CBusinessDetailsDlg::m_editMobile, true },
    { IDC_SETUP_EMAIL, "Setup_Email", &CBusinessDetailsDlg::m_strEmail, 100, &CBusinessDetailsDlg::m_editEmail },
    { IDC_SETUP_HOMEPAGE, "Setup_HomePage", &CBusinessDetailsDlg::m_strHomePage, 100 },
};

// A field's value by the rule of its kind; a text stands as typed.
QString readByRule(const SetupField& field, const QString& value)
{
    if (field.phone)
        return PhoneNumber::Read(value, field.maxChars);
    return field.valueEdit ? TrimAroundValue(value) : value;
}

const QString kBusinessTypeColumn = QStringLiteral("Setup_BusinessType");

// The business types in list order: the list text and the stored abbreviation.
const std::pair<const char16_t*, const char16_t*> kBusinessTypes[] = {
    { u"חברה (ח.פ.)", u"ח.פ." },
    { u"עוסק מורשה (ע.מ.)", u"ע.מ." },
    { u"עוסק פטור (ע.פ.)", u"ע.פ." },
    { u"עמותה רשומה (ע.ר.)", u"ע.ר." },
};

QString selectSql()
{
    QStringList columns;
    for (const SetupField& field : kFields)
        columns << QString::fromLatin1(field.column);
    columns << kBusinessTypeColumn;
    return QStringLiteral("SELECT Setup_Code, %1 FROM TblSetup ORDER BY Setup_Code DESC").arg(columns.join(u", "));
}
}

CBusinessDetailsDlg::CBusinessDetailsDlg()
    : CSettingsDlg(IDD_BUSINESS_DETAILS)
{
}

QString CBusinessDetailsDlg::BusinessTypeAbbreviation(const QString& listText)
{
    for (const auto& [text, abbreviation] : kBusinessTypes)
        if (listText == QString::fromUtf16(text))
            return QString::fromUtf16(abbreviation);
    return listText;
}

QString CBusinessDetailsDlg::BusinessTypeListText(const QString& abbreviation)
{
    for (const auto& [text, stored] : kBusinessTypes)
        if (abbreviation == QString::fromUtf16(stored))
            return QString::fromUtf16(text);
    return abbreviation;
}

void CBusinessDetailsDlg::DeclareMessageMap()
{
    CSettingsDlg::DeclareMessageMap();
    MapClicked(IDC_SETUP_BROWSE_LOGO, &CBusinessDetailsDlg::OnBrowseLogo);
}

void CBusinessDetailsDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETUP_BUSINESS_TYPE, m_comboBusinessType);
    for (const SetupField& field : kFields) {
        QString& value = this->*field.member;
        if (field.valueEdit)
            DDX_Control(pDX, field.id, this->*field.valueEdit);
        DDX_Text(pDX, field.id, value);
        if (pDX->m_bSaveAndValidate)
            value = readByRule(field, value);
        if (field.maxChars > 0)
            DDV_MaxChars(pDX, value, field.maxChars);
    }
}

bool CBusinessDetailsDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    for (const auto& [text, abbreviation] : kBusinessTypes)
        m_comboBusinessType.AddString(QString::fromUtf16(text));
    if (!LoadSetup()) {
        QList<int> fields { IDC_SETUP_BUSINESS_TYPE, IDC_SETUP_BROWSE_LOGO };
        for (const SetupField& field : kFields)
            fields << field.id;
        LockUnread(fields);
    }
    return true;
}

bool CBusinessDetailsDlg::LoadSetup()
{
    DbOperation op;
    if (!op.Open())
        return false;
    CADORecordset rs;
    if (!op.Query(rs, selectSql()))
        return false;
    if (rs.IsEOF())
        return true;
    for (const SetupField& field : kFields) {
        QString& value = this->*field.member;
        rs.ReadTextField(QString::fromLatin1(field.column), value);
        // A value stored as typed by a previous version shows as it is read everywhere else.
        value = readByRule(field, value);
    }
    QString businessType;
    rs.ReadTextField(kBusinessTypeColumn, businessType);
    UpdateData(false);
    if (!businessType.isEmpty())
        m_comboBusinessType.SelectString(-1, BusinessTypeListText(businessType));
    return true;
}

bool CBusinessDetailsDlg::Validate()
{
    // The required texts go onto the letterhead of every document: blanks alone are no text.
    const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
    QString message;
    if (blank(m_strName))
        message = QStringLiteral("יש להזין את שם העסק");
    else if (m_comboBusinessType.GetCurSel() < 0)
        message = QStringLiteral("יש להזין את סוג העסק");
    else if (blank(m_strAddress))
        message = QStringLiteral("יש להזין את הכתובת");
    else if (blank(m_strBusinessNumber))
        message = QStringLiteral("יש להזין את מספר העסק");
    else if (!BusinessNumber::IsAuthorityDigits(m_strBusinessNumber))
        message = BusinessNumber::RefusalText();
    else if (!m_strDeductionID.isEmpty() && !m_strDeductionID.startsWith(u'9'))
        message = QStringLiteral("תיק ניכויים צריך להתחיל בספרה 9");
    else if (!m_strEmail.isEmpty() && (!m_strEmail.contains(u'@') || !m_strEmail.contains(u'.')))
        message = QStringLiteral("כתובת הדואר האלקטרוני אינה תקינה");
    if (message.isEmpty())
        return true;
    ShowMessage(message);
    return false;
}

QString CBusinessDetailsDlg::SelectedBusinessType()
{
    const int index = m_comboBusinessType.GetCurSel();
    return index < 0 ? QString() : BusinessTypeAbbreviation(m_comboBusinessType.GetLBText(index));
}

bool CBusinessDetailsDlg::Save()
{
    if (!Validate() || !SaveSetup())
        return false;
    WriteLetterhead();
    return true;
}

// Edits the newest row, or adds one when the table is empty; the texts are stored as typed, the values as read. The
// newest row is looked for in the save's transaction: two PCs saving into an empty table would each add one.
bool CBusinessDetailsDlg::SaveSetup()
{
    DbOperation op;
    if (!op.Open() || !op.BeginTransaction())
        return false;
    CADORecordset newest;
    if (!op.Query(newest, QStringLiteral("SELECT Setup_Code FROM TblSetup ORDER BY Setup_Code DESC")))
        return false;
    long key = 0;
    if (!newest.IsEOF())
        newest.ReadLongField(QStringLiteral("Setup_Code"), key);
    CADORecordset rs;
    if (!op.OpenForSave(rs, QStringLiteral("TblSetup"), QStringLiteral("Setup_Code"), key))
        return false;
    for (const SetupField& field : kFields)
        rs.WriteTextField(QString::fromLatin1(field.column), readByRule(field, this->*field.member));
    rs.WriteTextField(kBusinessTypeColumn, SelectedBusinessType());
    return op.FinishSave(rs, QStringLiteral("Setup_Code")) != 0 && op.Commit();
}

void CBusinessDetailsDlg::WriteLetterhead()
{
    CLetterhead::Details details;
    details.name = m_strName;
    details.engName = m_strEngName;
    details.businessType = SelectedBusinessType();
    details.address = m_strAddress;
    details.engAddress = m_strEngAddress;
    details.email = m_strEmail;
    details.homePage = m_strHomePage;
    details.logo = m_strLogo;
    details.phone = m_strPhone;
    details.mobile = m_strMobile;
    details.businessNumber = m_strBusinessNumber;
    details.title = m_strTitle;
    details.engTitle = m_strEngTitle;
    details.fax = m_strFax;
    // The details are stored by now: the letterhead is only their cached copy, so nothing here keeps
    // the dialog open. A folder without the chosen template (a first run without templates) keeps its
    // previous letterhead silently; a template that is there and still gives no letterhead is reported.
    const QString templateFile = CLetterhead::ChosenTemplate();
    if (CLetterhead::TemplateExists(templateFile) && !CLetterhead::WriteHeader(templateFile, details))
        ShowMessage(CLetterhead::WriteFailedMessage(templateFile));
}

void CBusinessDetailsDlg::OnBrowseLogo()
{
    const QString chosen = AfxGetOpenFileName(DialogWidget(),
        { GetDlgItemText(IDC_SETUP_LOGO), QStringLiteral("jpg"),
            QStringLiteral("JPEG Files (*.jpg,*.jpeg)|*.jpg; *.jpeg|GIF Files (*.gif)|*.gif|Bitmap Files "
                           "(*.bmp)|*.bmp|All Files (*.*)|*.*||") });
    if (!chosen.isEmpty())
        SetDlgItemText(IDC_SETUP_LOGO, chosen);
}
