/*
 * Fills the shared filter combos from the database, reads the choices back as codes or texts, and
 * turns them into SQL conditions that a derived list appends to its own statement. The control ids
 * given to the constructor drive both the control binding and the help button's handler. The
 * combos must be bound by the data exchange before they are filled or read. A code of 0 means no
 * filter throughout, whether nothing is chosen or the "הכל" row is.
 */
#include "works/WorkRowListDlg.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"

namespace {
const QString kAll = QStringLiteral("הכל");

long chosenCode(const CComboBox& combo)
{
    const int index = combo.GetCurSel();
    return index >= 0 ? long(combo.GetItemData(index)) : 0;
}
}

CWorkRowListDlg::CWorkRowListDlg(
    int templateId, RecordListLayout layout, const FilterIds& ids, const QString& helpTopic)
    : CRecordListDlg(templateId, std::move(layout))
    , m_filterIds(ids)
    , m_helpTopic(helpTopic)
{
}

void CWorkRowListDlg::DeclareMessageMap()
{
    CRecordListDlg::DeclareMessageMap();
    MapClicked(m_filterIds.help, &CWorkRowListDlg::OnHelp);
}

void CWorkRowListDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_filterIds.customer, m_comboCustomer);
    DDX_Control(pDX, m_filterIds.status, m_comboStatus);
    DDX_Control(pDX, m_filterIds.state, m_comboState);
    DDX_Control(pDX, m_filterIds.withWithout, m_comboWithWithout);
}

// The length check guards the fixed positions read below, up to index 9. For example, "2024-03-07
// 10:15:00" gives "07/03/2024", and the time is ignored.
QString CWorkRowListDlg::ListDate(const QString& stored)
{
    if (stored.size() < 10 || stored.startsWith(QLatin1String("1970")))
        return {};
    // Written in place: a list fill turns thousands of stored dates at once.
    QString shown(10, Qt::Uninitialized);
    // The buffer starts uninitialized, so the writes below must cover all ten characters: 0 to 5
    // for day, month and slashes, 6 to 9 for the year.
    QChar* out = shown.data();
    const QChar* in = stored.constData();
    out[0] = in[8], out[1] = in[9], out[2] = u'/', out[3] = in[5], out[4] = in[6], out[5] = u'/';
    std::copy(in, in + 4, out + 6);
    return shown;
}

// If the database can't be opened or the query fails, the combo keeps just the "הכל" row with
// nothing chosen.
void CWorkRowListDlg::FillCombo(CComboBox& combo, const QString& sql, long selected)
{
    combo.ResetContent();
    combo.SetItemData(combo.AddString(kAll), 0);
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, sql))
        return;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const long code = long(rs.GetFieldValue(0).toLongLong());
        const int index = combo.AddString(rs.GetFieldValue(1).toString());
        // The code is attached at the index AddString returned, so it stays with its name wherever
        // the combo put the row.
        combo.SetItemData(index, code);
        if (selected != 0 && code == selected)
            combo.SetCurSel(index);
    }
}

// statusTable goes into the statement as written, so it must name a table with Status_Code and
// Status_Name columns.
void CWorkRowListDlg::FillFilterCombos(long customer, const QString& statusTable)
{
    FillCombo(m_comboCustomer,
        QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer ORDER BY Customer_Name"), customer);
    FillCombo(m_comboStatus,
        QStringLiteral("SELECT Status_Code, Status_Name FROM %1 ORDER BY Status_Name").arg(statusTable), 0);
    m_comboState.ResetContent();
    for (const QString& text : { kAll, kOpen, kClosed })
        m_comboState.AddString(text);
    // There is no "הכל" row here; having no choice is what yields the empty text.
    m_comboWithWithout.ResetContent();
    for (const QString& text : { kWith, kWithout })
        m_comboWithWithout.AddString(text);
}

long CWorkRowListDlg::ChosenCustomer() const
{
    return chosenCode(m_comboCustomer);
}

long CWorkRowListDlg::ChosenStatus() const
{
    return chosenCode(m_comboStatus);
}

QString CWorkRowListDlg::ChosenWithWithout() const
{
    const int index = m_comboWithWithout.GetCurSel();
    return index >= 0 ? m_comboWithWithout.GetLBText(index) : QString();
}

// With nothing chosen, state keeps the caller's value, so a preset state survives.
void CWorkRowListDlg::TakeChosenState(QString& state) const
{
    if (const int index = m_comboState.GetCurSel(); index >= 0)
        state = m_comboState.GetLBText(index);
}

// The with/without combo keeps its choice.
void CWorkRowListDlg::ClearFilterCombos()
{
    for (CComboBox* combo : { &m_comboCustomer, &m_comboStatus, &m_comboState })
        combo->SetCurSel(-1);
}

// The statement must already have a WHERE clause and include TblCustomer, TblWork and TblStatus as
// the filters need them. Customer 12, status 0 and "פתוחה" give " AND TblCustomer.Customer_Code =
// 12 AND TblStatus.Status_IsOpen = 1". The state text is compared, never inserted.
QString CWorkRowListDlg::FilterConditions(long customer, long status, const QString& state)
{
    QString conditions;
    if (customer > 0)
        conditions += QStringLiteral(" AND TblCustomer.Customer_Code = ") + LongToText(customer);
    if (status > 0)
        conditions += QStringLiteral(" AND TblWork.Work_StatusCode = ") + LongToText(status);
    if (state == kOpen)
        conditions += QStringLiteral(" AND TblStatus.Status_IsOpen = 1");
    else if (state == kClosed)
        conditions += QStringLiteral(" AND TblStatus.Status_IsOpen = 0");
    return conditions;
}

void CWorkRowListDlg::OnHelp()
{
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/") + m_helpTopic);
}
