/*
 * Runs the filter dialog shared by several invoice reports: it fills the lists, adapts them to the
 * flags the caller has set, and turns the selections into the members the caller reads afterwards.
 * m_bFull, m_bReceiptsOnly and m_strTitle take effect in OnInitDialog, so they must be set before
 * the dialog opens. The chosen document kind is kept in the application profile and offered again
 * the next time.
 */
#include "reports/InvoiceReportDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentKinds.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kKindKey = QStringLiteral("InvoiceReportType");
}

CInvoiceReportDlg::CInvoiceReportDlg()
    : CReportFilterDlg(IDD_INVOICE_REPORT)
{
}

void CInvoiceReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CReportFilterDlg::DoDataExchange(pDX);
    Bind(pDX, IDC_REPORT_KIND, m_comboKind);
    Bind(pDX, IDC_REPORT_CUSTOMER, m_comboCustomer);
    Bind(pDX, IDC_REPORT_STATUSES, m_listStatuses);
    Bind(pDX, IDC_REPORT_STATE, m_comboState);
    Bind(pDX, IDC_REPORT_FORMAT, m_comboFormat);
    Bind(pDX, IDC_REPORT_SORT, m_comboSort);
    DDX_Check(pDX, IDC_REPORT_FOREIGN, m_bForeignSeparately);
    DDX_Check(pDX, IDC_REPORT_REMARKS, m_bShowRemarks);
}

bool CInvoiceReportDlg::FillLists()
{
    DbOperation op;
    if (!op.Open())
        return false;
    if (!FillCustomers(op, m_comboCustomer) || !FillStatuses(op, m_listStatuses, QStringLiteral("TblInvoiceStatus")))
        return false;
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    // The document settings change the wording of the second and third entries, never their
    // positions. Positions count because the profile stores the index and OnInitDialog uses 2 for
    // the receipts kind; reordering the list would give a stored index another meaning.
    FillFixed(m_comboKind,
        { QStringLiteral("חשבוניות מס"),
            kinds.proformaAsInvoice ? QStringLiteral("חשבוניות עסקה") : QStringLiteral("חשבונות עסקה"),
            kinds.secondDoc ? QStringLiteral("קבלות") : QStringLiteral("חשבוניות מס/קבלה") });
    FillFixed(m_comboFormat, { QStringLiteral("מסוכם חודשי"), QStringLiteral("מפורט") });
    FillFixed(m_comboState, { QStringLiteral("הכל"), QStringLiteral("פתוחה"), QStringLiteral("סגורה") });
    FillFixed(m_comboSort, { QStringLiteral("סדר יורד"), QStringLiteral("סדר עולה") });
    return true;
}

bool CInvoiceReportDlg::OnInitDialog()
{
    CReportFilterDlg::OnInitDialog();
    FillLists();
    SetWindowText(m_strTitle);
    // Disabling a list does not clear it. The state list stays on its first entry, which is
    // neither of the two words that the report's FilterTerms tests, so it adds no condition.
    GetDlgItem(IDC_REPORT_CUSTOMER)->EnableWindow(m_bFull);
    GetDlgItem(IDC_REPORT_STATE)->EnableWindow(m_bFull);
    GetDlgItem(IDC_REPORT_FOREIGN)->EnableWindow(!m_bReceiptsOnly);
    GetDlgItem(IDC_REPORT_KIND)->EnableWindow(!m_bReceiptsOnly);
    GetDlgItem(IDC_REPORT_REMARKS)->EnableWindow(!m_bReceiptsOnly);
    // With the kind fixed, the profile is not consulted. Otherwise a profile without a stored
    // choice gives 0, the tax invoices.
    m_comboKind.SetCurSel(m_bReceiptsOnly ? 2 : AfxGetApp()->GetProfileInt(kGeneral, kKindKey, 0));
    m_comboFormat.SetCurSel(1);
    m_comboState.SetCurSel(0);
    InitPickersAndSort(m_comboSort);
    if (m_comboCustomer.GetCount() > 0)
        m_comboCustomer.SetCurSel(0);
    return true;
}

void CInvoiceReportDlg::OnOK()
{
    m_nCustomer = SelectedData(m_comboCustomer);
    m_strState.clear();
    m_strStatuses = SelectedStatuses(m_listStatuses);
    if (m_comboState.GetCurSel() >= 0)
        m_strState = m_comboState.GetLBText(m_comboState.GetCurSel());
    if (m_comboFormat.GetCurSel() >= 0)
        m_strFormat = m_comboFormat.GetLBText(m_comboFormat.GetCurSel());
    // The text goes to the caller and the index to the profile, since the wording of an entry can
    // change with the document settings while its position does not.
    if (m_comboKind.GetCurSel() >= 0) {
        m_strKind = m_comboKind.GetLBText(m_comboKind.GetCurSel());
        AfxGetApp()->WriteProfileInt(kGeneral, kKindKey, m_comboKind.GetCurSel());
    }
    ReadSort(m_comboSort, m_strSort);
    CReportFilterDlg::OnOK();
}
