#include "app/GeneralSettingsDlg.h"

#include "app/ValueTable.h"
#include "common/ConnectionString.h"
#include "common/DatabaseCheck.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/OpenFilePicker.h"
#include "printing/SendMailDlg.h"
#include "resources/main/resource.h"

#include <QDialog>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kMdbFile = QStringLiteral("MDBFile");
const QString kHtml2Pdf = QStringLiteral("HTML2PDF");
}

CGeneralSettingsDlg::CGeneralSettingsDlg()
    : CSettingsDlg(IDD_GENERAL_SETTINGS)
{
}

void CGeneralSettingsDlg::DeclareMessageMap()
{
    CSettingsDlg::DeclareMessageMap();
    MapClicked(IDC_GENERAL_BROWSE_DATABASE, &CGeneralSettingsDlg::OnBrowseDatabase);
    MapClicked(IDC_GENERAL_BROWSE_CONVERTER, &CGeneralSettingsDlg::OnBrowseConverter);
}

void CGeneralSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GENERAL_IRS_PERCENT, m_editIrsPercent);
    DDX_Control(pDX, IDC_GENERAL_CHARS_PER_SHEET, m_editCharsPerSheet);
    DDX_Control(pDX, IDC_GENERAL_WORDS_PER_PAGE, m_editWordsPerPage);
    DDX_Control(pDX, IDC_GENERAL_VAT, m_editVat);
    DDX_Control(pDX, IDC_GENERAL_MDB_FILE, m_editDatabase);
    DDX_Control(pDX, IDC_GENERAL_HTML2PDF, m_editConverter);
    DDX_Text(pDX, IDC_GENERAL_VAT, m_fVat);
    DDX_Text(pDX, IDC_GENERAL_VAT_MIN_REPORT, m_lVatMinReport);
}

bool CGeneralSettingsDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    m_editVat.SetMaxDecimalPlaces(2);
    m_editVat.AllowNegative(false);
    m_editIrsPercent.SetMaxDecimalPlaces(2);
    m_editIrsPercent.AllowNegative(false);
    m_editWordsPerPage.SetMaxDecimalPlaces(0);
    m_editWordsPerPage.AllowNegative(false);
    m_editCharsPerSheet.SetMaxDecimalPlaces(0);
    m_editCharsPerSheet.AllowNegative(false);
    if (!LoadSettings())
        LockValues();
    if (IsNetwork()) {
        GetDlgItem(IDC_GENERAL_MDB_FILE)->EnableWindow(true);
        GetDlgItem(IDC_GENERAL_BROWSE_DATABASE)->EnableWindow(true);
    }
    return true;
}

bool CGeneralSettingsDlg::IsNetwork() const
{
    return AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("Network"), 0) == 1;
}

bool CGeneralSettingsDlg::LoadSettings()
{
    // The stored value ends with ";"; the field shows the path alone, as every reader reads it, and a value written
    // without the ";" keeps all its characters.
    QString database = DatabaseSetting();
    if (database.endsWith(u';'))
        database.chop(1);
    SetDlgItemText(IDC_GENERAL_MDB_FILE, database);
    SetDlgItemText(IDC_GENERAL_HTML2PDF, CSendMailDlg::Converter());

    DbOperation op;
    if (!op.Open())
        return false;
    CValueTable values(op);
    if (!values.Load({ QStringLiteral("VAT"), QStringLiteral("WordsPerPage"), QStringLiteral("CharsPerSheet"),
            QStringLiteral("IRSPercent"), QStringLiteral("VATMinReport") }))
        return false;
    SetDlgItemText(IDC_GENERAL_VAT, FloatToText(values.Get(QStringLiteral("VAT")).sngValue, 2));
    SetDlgItemText(IDC_GENERAL_IRS_PERCENT, FloatToText(values.Get(QStringLiteral("IRSPercent")).sngValue, 2));
    SetDlgItemText(IDC_GENERAL_WORDS_PER_PAGE, IntToText(values.Get(QStringLiteral("WordsPerPage")).intValue));
    SetDlgItemText(IDC_GENERAL_CHARS_PER_SHEET, LongToText(values.Get(QStringLiteral("CharsPerSheet")).lngValue));
    SetDlgItemText(IDC_GENERAL_VAT_MIN_REPORT, LongToText(values.Get(QStringLiteral("VATMinReport")).lngValue));
    return true;
}

// The five values were not read: their fields show nothing rather than the zeros of the data exchange, and
// a save leaves their rows alone. The two paths come from the profile and can still be saved: with
// "Network" 1 this is where a database that moved is found again.
void CGeneralSettingsDlg::LockValues()
{
    SetDlgItemText(IDC_GENERAL_VAT, QString());
    SetDlgItemText(IDC_GENERAL_VAT_MIN_REPORT, QString());
    LockUnread({ IDC_GENERAL_VAT, IDC_GENERAL_IRS_PERCENT, IDC_GENERAL_WORDS_PER_PAGE, IDC_GENERAL_CHARS_PER_SHEET,
        IDC_GENERAL_VAT_MIN_REPORT });
}

void CGeneralSettingsDlg::SaveUnread()
{
    if (SaveSettings())
        ShowMessage(QStringLiteral("מיקומי בסיס הנתונים ויוצר ה-PDF נשמרו. שאר ההגדרות לא נקראו מבסיס הנתונים "
                                   "בפתיחת החלון ולכן לא נשמרו: יש לסגור את החלון ולפתוח אותו שוב."));
}

// A value wider than its column would be stored cut or not at all: it is refused instead.
bool CGeneralSettingsDlg::CheckColumnWidths()
{
    const std::optional<qint64> words = WholeNumberOf(GetDlgItemText(IDC_GENERAL_WORDS_PER_PAGE));
    if (words && !CValueTable::FitsInt(*words)) {
        ShowTooWide(QStringLiteral("כמות מילים בעמוד"), CValueTable::kIntMax);
        return false;
    }
    const std::optional<qint64> chars = WholeNumberOf(GetDlgItemText(IDC_GENERAL_CHARS_PER_SHEET));
    if (chars && !CValueTable::FitsLong(*chars)) {
        ShowTooWide(QStringLiteral("כמות תווים בגליון"), CValueTable::kLongMax);
        return false;
    }
    if (!CValueTable::FitsLong(m_lVatMinReport)) {
        ShowTooWide(QStringLiteral("מינימום לדיווחי מע\"מ"), CValueTable::kLongMax);
        return false;
    }
    return true;
}

bool CGeneralSettingsDlg::SaveSettings()
{
    // A path pasted with its line break, or a blank typed after it, names the file without them; so does the
    // converter's.
    const QString database = TrimAroundValue(GetDlgItemText(IDC_GENERAL_MDB_FILE));
    if (database.isEmpty()) {
        ShowMessage(LoadString(IDS_DB_OPEN_ERROR));
        return false;
    }
    if (!IsUnread() && !CheckColumnWidths())
        return false;

    // With "Network" 1 the database chosen here is the one the values go to; should it not take them,
    // the previous path is put back, so the program keeps working on a database that opens.
    CWinApp* app = AfxGetApp();
    const bool network = IsNetwork();
    const bool hadDatabaseKey = app->HasProfileKey(kGeneral, kMdbFile);
    const QString previousDatabase = app->GetProfileString(kGeneral, kMdbFile);
    if (network)
        app->WriteProfileString(kGeneral, kMdbFile, database + u';');
    const auto restoreDatabase = [&] {
        if (network && hadDatabaseKey)
            app->WriteProfileString(kGeneral, kMdbFile, previousDatabase);
        else if (network)
            app->WriteProfileString(kGeneral, kMdbFile, DefaultDatabaseSetting());
    };

    DbOperation op;
    if (!op.Open()) {
        restoreDatabase();
        return false;
    }
    // Another program's database opens as any SQLite file does: it is refused before anything is written to it.
    if (network && DatabaseCheck::IsOtherDatabase(op.Database())) {
        ShowMessage(DbOperation::NotDatabaseText(database));
        op.Database().CloseConnection();
        restoreDatabase();
        return false;
    }
    if (!IsUnread() && !StoreValues(op)) {
        restoreDatabase();
        op.ShowRecordError();
        return false;
    }
    app->WriteProfileString(kGeneral, kHtml2Pdf, TrimAroundValue(GetDlgItemText(IDC_GENERAL_HTML2PDF)));
    return true;
}

// The five values in one transaction; an emptied field leaves its row unchanged.
bool CGeneralSettingsDlg::StoreValues(DbOperation& op)
{
    if (!op.BeginTransaction())
        return false;
    CValueTable values(op);
    bool stored = true;
    if (const auto vat = NumberOf(GetDlgItemText(IDC_GENERAL_VAT)))
        stored = stored && values.SetSingle(QStringLiteral("VAT"), *vat, 2);
    if (const auto irs = NumberOf(GetDlgItemText(IDC_GENERAL_IRS_PERCENT)))
        stored = stored && values.SetSingle(QStringLiteral("IRSPercent"), *irs, 2);
    if (const auto words = WholeNumberOf(GetDlgItemText(IDC_GENERAL_WORDS_PER_PAGE)))
        stored = stored && values.SetInt(QStringLiteral("WordsPerPage"), int(*words));
    if (const auto chars = WholeNumberOf(GetDlgItemText(IDC_GENERAL_CHARS_PER_SHEET)))
        stored = stored && values.SetLong(QStringLiteral("CharsPerSheet"), *chars);
    stored = stored && values.SetLong(QStringLiteral("VATMinReport"), m_lVatMinReport);
    if (!stored || !op.Commit()) {
        op.Rollback();
        return false;
    }
    return true;
}

void CGeneralSettingsDlg::OnBrowseDatabase()
{
    const QString chosen = AfxGetOpenFileName(DialogWidget(),
        { GetDlgItemText(IDC_GENERAL_MDB_FILE), QStringLiteral("sqlite"),
            QStringLiteral("VC_DB Files (vc_db.sqlite)|vc_db.sqlite|All Files (*.*)|*.*||") });
    if (!chosen.isEmpty())
        SetDlgItemText(IDC_GENERAL_MDB_FILE, chosen);
}

void CGeneralSettingsDlg::OnBrowseConverter()
{
    const QString chosen = AfxGetOpenFileName(
        DialogWidget(), { GetDlgItemText(IDC_GENERAL_HTML2PDF), QString(), QStringLiteral("All Files (*.*)|*.*||") });
    if (!chosen.isEmpty())
        SetDlgItemText(IDC_GENERAL_HTML2PDF, chosen);
}
