#include "customers/TariffStore.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

#include <QStringList>

namespace {
const QString kNameTaken = QStringLiteral("קיים כבר תעריפון בשם הזה, נא להקליד שם אחר.");

// A comma list of codes for "IN (…)"; "0" for none, which no AutoNumber key equals.
QString codeList(const QList<long>& codes)
{
    QStringList texts;
    for (long code : codes)
        texts << LongToText(code);
    return texts.isEmpty() ? QStringLiteral("0") : texts.join(u',');
}
}

CTariffStore::CTariffStore(long customerCode)
    : m_nCustomerCode(customerCode)
{
}

const QStringList& CTariffStore::RateColumns()
{
    static const QStringList columns = {
        QStringLiteral("Tariff_CostPerDay"),
        QStringLiteral("Tariff_CostPerDay_Edit"),
        QStringLiteral("Tariff_CostPerHour"),
        QStringLiteral("Tariff_CostPerHour_Edit"),
        QStringLiteral("Tariff_CostPerPage"),
        QStringLiteral("Tariff_CostPerPage_Edit"),
        QStringLiteral("Tariff_CostPerWord"),
        QStringLiteral("Tariff_CostPerWord_Edit"),
        QStringLiteral("Tariff_CostPerSheet"),
        QStringLiteral("Tariff_CostPerSheet_Edit"),
        QStringLiteral("Tariff_CostPerChar"),
        QStringLiteral("Tariff_CostPerChar_Edit"),
        QStringLiteral("Tariff_CostPerMisc"),
        QStringLiteral("Tariff_CostPerMisc_Edit"),
        QStringLiteral("Tariff_MinPayment"),
    };
    return columns;
}

int CTariffStore::Decimals(const QString& column)
{
    return column.startsWith(QLatin1String("Tariff_CostPerWord"))
            || column.startsWith(QLatin1String("Tariff_CostPerChar"))
        ? 4
        : 2;
}

// The rows that belong to this customer; for a customer being created, only the lists made here.
QString CTariffStore::OwnerCondition() const
{
    if (m_nCustomerCode != 0)
        return QStringLiteral("Tariff_CustomerCode = ") + LongToText(m_nCustomerCode);
    return QStringLiteral("Tariff_CustomerCode = 0 AND Tariff_Code IN (") + codeList(m_pending) + u')';
}

bool CTariffStore::List(QList<TariffEntry>& entries)
{
    entries.clear();
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Tariff_Code, Tariff_Name FROM TblTariff WHERE ") + OwnerCondition()
                + QStringLiteral(" ORDER BY Tariff_Name")))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        TariffEntry entry;
        rs.ReadLongField(QStringLiteral("Tariff_Code"), entry.code);
        rs.ReadTextField(QStringLiteral("Tariff_Name"), entry.name);
        entries.append(entry);
    }
    return true;
}

bool CTariffStore::Load(long code, TariffRates& rates)
{
    rates = {};
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT * FROM TblTariff WHERE Tariff_Code = ") + LongToText(code)))
        return false;
    if (rs.IsEOF())
        return true;
    for (const QString& column : RateColumns()) {
        double value = 0;
        rs.ReadDoubleField(column, value);
        rates.values.insert(column, value);
    }
    rs.ReadTextField(QStringLiteral("Tariff_MiscTitle"), rates.miscTitle);
    return true;
}

bool CTariffStore::Save(long& code, const QString& name, const TariffRates& rates)
{
    CWaitCursor wait;
    DbOperation db;
    CADORecordset rs;
    const bool isNew = code <= 0;
    if (!db.Open() || !db.OpenForSave(rs, QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"), isNew ? 0 : code))
        return false;
    if (isNew) {
        rs.WriteTextField(QStringLiteral("Tariff_Name"), name);
        rs.WriteLongField(QStringLiteral("Tariff_CustomerCode"), m_nCustomerCode);
    }
    for (const QString& column : RateColumns())
        rs.WriteFloatField(column, float(rates.Value(column)));
    rs.WriteTextField(QStringLiteral("Tariff_MiscTitle"), TrimAndCut(rates.miscTitle, 50));
    const qint64 saved = db.FinishSave(rs, QStringLiteral("Tariff_Code"));
    if (saved == 0)
        return false;
    if (isNew) {
        code = long(saved);
        if (m_nCustomerCode == 0)
            m_pending.append(code);
    }
    return true;
}

bool CTariffStore::IsNameTaken(const QString& name, bool* failed)
{
    DbOperation db;
    CADORecordset rs;
    *failed = !db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT Tariff_Code, Tariff_Name, Tariff_CustomerCode FROM TblTariff WHERE ")
                + OwnerCondition() + QStringLiteral(" AND Tariff_Name = ?"),
            { name });
    if (*failed)
        return true;
    if (rs.IsEOF())
        return false;
    ShowMessage(kNameTaken);
    return true;
}

long CTariffStore::Insert(const QString& name)
{
    bool failed = false;
    if (IsNameTaken(name, &failed))
        return 0;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.OpenForSave(rs, QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"), 0))
        return 0;
    rs.WriteTextField(QStringLiteral("Tariff_Name"), name);
    rs.WriteLongField(QStringLiteral("Tariff_CustomerCode"), m_nCustomerCode);
    const long code = long(db.FinishSave(rs, QStringLiteral("Tariff_Code")));
    if (code != 0 && m_nCustomerCode == 0)
        m_pending.append(code);
    return code;
}

bool CTariffStore::Rename(long code, const QString& name)
{
    bool failed = false;
    if (IsNameTaken(name, &failed))
        return false;
    if (code <= 0)
        return true;
    DbOperation db;
    return db.Open()
        && db.ExecuteOrWarn(
            QStringLiteral("UPDATE TblTariff SET Tariff_Name = ? WHERE Tariff_Code = ") + LongToText(code), { name });
}

bool CTariffStore::Delete(long code)
{
    DbOperation db;
    if (!db.Open())
        return false;
    db.Execute(QStringLiteral("DELETE FROM TblTariff WHERE Tariff_Code = ") + LongToText(code));
    m_pending.removeAll(code);
    return true;
}

bool CTariffStore::AttachPending(DbOperation& db, long customerCode, const QList<long>& pending)
{
    if (customerCode == 0 || pending.isEmpty())
        return true;
    return db.Execute(QStringLiteral("UPDATE TblTariff SET Tariff_CustomerCode = ") + LongToText(customerCode)
        + QStringLiteral(" WHERE Tariff_CustomerCode = 0 AND Tariff_Code IN (") + codeList(pending) + u')');
}

void CTariffStore::DeletePending(const QList<long>& pending)
{
    if (pending.isEmpty())
        return;
    DbOperation db;
    if (db.Open())
        db.Execute(QStringLiteral("DELETE FROM TblTariff WHERE Tariff_CustomerCode = 0 AND Tariff_Code IN (")
            + codeList(pending) + u')');
}

void EnableTariffSave(CDialog& dialog, bool enable)
{
    dialog.GetDlgItem(IDC_TARIFF_SAVE)->EnableWindow(enable);
}
