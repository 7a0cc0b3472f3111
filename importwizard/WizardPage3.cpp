/*
 * Shows the names in each data row of the file and imports the rows the user selects. Entering the
 * page sets up the list and fills it from a fresh reading, which is kept as m_shownFile. Finish
 * reads the file once more, only to compare it with that copy, then gives the copy, the field
 * numbers and the selected indexes to CustomerImporter. A row's place in the list serves as its
 * index in the file, so the list must stay in file order.
 */
#include "importwizard/WizardPage3.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "importwizard/CsvFile.h"
#include "importwizard/CustomerImporter.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/importwizard/resource.h"

CWizardPage3::CWizardPage3()
    : CPropertyPage(IDD_WIZARD_PAGE3)
{
}

void CWizardPage3::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IMPORT_ROWS, m_list);
    DDX_Control(pDX, IDC_IMPORT_PROGRESS, m_progress);
}

void CWizardPage3::DeclareMessageMap()
{
    CPropertyPage::DeclareMessageMap();
    MapClicked(IDC_SELECT_ALL, &CWizardPage3::OnSelectAll);
}

QString CWizardPage3::GetCsvField(const QString& line, int field)
{
    return CsvFile::Field(line, field);
}

void CWizardPage3::showError(const QString& text)
{
    MessageBox(text, LoadString(IDS_ERROR_CAPTION), MB_ICONEXCLAMATION);
}

bool CWizardPage3::OnSetActive()
{
    GetParent()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    const bool active = CPropertyPage::OnSetActive();
    SetDlgItemText(IDC_IMPORT_STATUS, QString());
    SetupColumns();
    FillRows();
    return active;
}

void CWizardPage3::SetupColumns()
{
    auto* sheet = static_cast<CWizardSheet*>(GetParent());
    // The flag lives in the sheet, so coming back to this page does not insert the columns a
    // second time.
    if (sheet->IsListSetUp())
        return;
    // The last column takes what the two name columns leave, so rounding loses no width: a client
    // width of 420 gives w = 400, two columns of 108 and one of 184.
    const int w = m_list.GetClientRect().width() - 20;
    const int nameWidth = int(w * 0.27);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // An empty column of no width takes index 0, so the names start at 1; FillRows gives each row
    // an empty first text to match.
    m_list.InsertColumn(0, QString(), LVCFMT_RIGHT, 0);
    m_list.InsertColumn(1, QStringLiteral("שם פרטי"), LVCFMT_RIGHT, nameWidth);
    m_list.InsertColumn(2, QStringLiteral("שם משפחה"), LVCFMT_RIGHT, nameWidth);
    m_list.InsertColumn(3, QStringLiteral("שם לקוח"), LVCFMT_RIGHT, w - 2 * nameWidth);
    sheet->SetListSetUp(true);
}

bool CWizardPage3::FillRows()
{
    auto* sheet = static_cast<CWizardSheet*>(GetParent());
    ImportColumns columns;
    sheet->GetColumns(columns);
    m_list.DeleteAllItems();
    // Emptied together with the list before anything can fail, so that no rows of an earlier file
    // remain behind an error message.
    m_shownFile = CsvFile();
    CsvFile file;
    if (file.Read(sheet->GetFilePath()) != CsvFile::Status::Ok) {
        showError(file.ErrorText());
        return false;
    }
    if (file.Rows().isEmpty()) {
        showError(LoadString(IDS_ONLY_HEADER));
        return false;
    }
    // The columns were matched to the header page 2 read: under another header they would name other fields.
    if (file.Header() != sheet->GetHeader()) {
        showError(LoadString(IDS_HEADER_CHANGED));
        return false;
    }
    // The sheet's columns count from 0 with -1 for none, while a field number counts from 1 with 0
    // for none; adding 1 converts both, 3 to 4 and -1 to 0.
    const auto field = [&](const QString& line, ImportField f) { return GetCsvField(line, columns[f] + 1); };
    QList<CListCtrl::Row> rows;
    rows.reserve(file.Rows().size());
    for (const CsvFile::Row& row : file.Rows())
        rows.append({ .texts = { QString(), field(row.text, FieldFirstName), field(row.text, FieldLastName),
                          field(row.text, FieldCustomerName) } });
    m_list.AppendRows(rows);
    m_shownFile = std::move(file);
    return true;
}

void CWizardPage3::OnSelectAll()
{
    const int count = m_list.GetItemCount();
    // Works as a toggle: with 3 of 5 rows selected the first click leaves only row 0 selected, and
    // the next one selects all 5. A list of a single row can only be selected.
    if (m_list.GetSelectedCount() > 1) {
        for (int row = 0; row < count; ++row)
            m_list.SetItemState(row, 0, LVIS_SELECTED);
        if (count > 0)
            m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    for (int row = 0; row < count; ++row)
        m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

QString CWizardPage3::GetSelectedRows() const
{
    QString rows = QStringLiteral(",");
    // Starting at -1 lets row 0 be found too; a negative index ends the walk.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        rows += IntToText(row) + u',';
    return rows;
}

bool CWizardPage3::OnWizardFinish()
{
    return DoImport();
}

// Every check comes before the importer is created, so a refused import has not touched the
// database. Returns true only when the import is done; any other outcome returns false, which
// keeps the wizard open.
bool CWizardPage3::DoImport()
{
    CWaitCursor wait;
    auto* sheet = static_cast<CWizardSheet*>(GetParent());
    ImportColumns fields;
    sheet->GetColumns(fields);
    for (int& field : fields)
        ++field;

    if (m_list.GetSelectedCount() == 0) {
        showError(LoadString(IDS_NO_ROWS_SELECTED));
        return false;
    }
    QSet<int> selected;
    // Skipping empty parts matters: the text starts and ends with a comma, and an empty part would
    // convert to 0 and select the first row unasked.
    for (const QString& index : GetSelectedRows().split(u',', Qt::SkipEmptyParts))
        selected.insert(index.toInt());

    // The rows were chosen by what the list shows: a file saved again since may hold other rows at those places.
    CsvFile file;
    if (file.Read(sheet->GetFilePath()) != CsvFile::Status::Ok) {
        showError(file.ErrorText());
        return false;
    }
    if (!file.SameRows(m_shownFile)) {
        showError(LoadString(IDS_FILE_CHANGED));
        return false;
    }
    // A file without a header row matches no name, and every row would become a nameless customer.
    if (fields[FieldCustomerName] == 0 && fields[FieldFirstName] == 0 && fields[FieldLastName] == 0) {
        showError(LoadString(IDS_NO_NAME_COLUMN));
        return false;
    }

    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    // The importer holds the file by reference, so m_shownFile must not be refilled while Run is
    // working.
    CustomerImporter importer(m_shownFile, fields, selected);
    const CustomerImporter::Result result = importer.Run([this](int percent) { m_progress.SetPos(percent); });
    const QString program = LoadString(AFX_IDS_APP_TITLE);
    // A failure that names its cause (the database busy, the disk full…) says so; any other keeps the wizard's text.
    const auto failed = [&](int stringId) {
        const QString cause = DbOperation::CauseText(importer.FailureCause());
        MessageBox(cause.isEmpty() ? LoadString(stringId) : cause, program, MB_OK);
        return false;
    };
    switch (result) {
    case CustomerImporter::Result::DatabaseFailed:
        return failed(IDS_DATABASE_OPEN_FAILED);
    case CustomerImporter::Result::RecordsetFailed:
        return failed(IDS_RECORDSET_OPEN_FAILED);
    case CustomerImporter::Result::SaveFailed:
        return failed(IDS_IMPORT_FAILED);
    case CustomerImporter::Result::Done:
        break;
    }
    // Progress is reported only in steps of more than 4 percent, so the last report may have
    // stopped short of 100.
    m_progress.SetPos(100);
    QString done = LoadString(IDS_IMPORT_DONE).arg(importer.AddedCustomers()).arg(importer.AddedContacts());
    if (importer.RowsWithoutName() > 0)
        done += u'\n' + LoadString(IDS_ROWS_WITHOUT_NAME).arg(importer.RowsWithoutName());
    MessageBox(done, program, MB_OK);
    return true;
}
