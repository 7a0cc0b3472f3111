/*
 * Reads, writes and deletes TblVendor rows for both kinds of vendor. The kind decides which
 * columns take part: a supplier uses the common ones, a subcontractor also the contact details,
 * terms and rates. Load records the row's version inside the record, and Save compares it before
 * writing, so the same record must travel from one to the other.
 */
#include "vendors/VendorStore.h"

#include "common/DbOperation.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"

namespace {
// In the order of VendorRecord::Unit, which indexes it; a new unit needs its name at the same
// position.
constexpr const char* kUnitNames[VendorRecord::UnitCount] = { "Hour", "Page", "Word", "Sheet", "Char" };

const QString kCode = QStringLiteral("Vendor_Code");

bool isSubcontractor(CVendorStore::Kind kind)
{
    return kind == CVendorStore::Subcontractor;
}
}

QString VendorRecord::RateColumn(int unit, bool editing)
{
    // Word with editing gives "Vendor_CostPerWord_Edit", without it "Vendor_CostPerWord". The unit
    // is not range checked and must be below UnitCount.
    return QStringLiteral("Vendor_CostPer") + QLatin1String(kUnitNames[unit])
        + (editing ? QStringLiteral("_Edit") : QString());
}

QString CVendorStore::StatusText(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("פעיל");
    case 1:
        return QStringLiteral("לא פעיל");
    // Any value other than 0 and 1 is shown as potential, not just 2.
    default:
        return QStringLiteral("פוטנציאלי");
    }
}

bool CVendorStore::Load(Kind kind, long code, VendorRecord& r)
{
    DbOperation db;
    CADORecordset rs;
    // The stored counts follow the vendor's works and expenses; the dialog neither shows nor saves them.
    r.version.AddRow(QStringLiteral("TblVendor"), kCode, code,
        { QStringLiteral("Vendor_OpenWorks"), QStringLiteral("Vendor_DueInvoices") });
    // The version is read before the fields. A change made between the two reads then differs from
    // the version and shows up on saving; in the reverse order it would pass unnoticed and be
    // overwritten.
    if (!db.Open() || !r.version.Read(db)
        || !db.Query(rs, QStringLiteral("SELECT * FROM TblVendor WHERE Vendor_Code = ") + LongToText(code)))
        return false;
    if (rs.IsEOF())
        return true;
    r.code = code;
    rs.ReadTextField(QStringLiteral("Vendor_Name"), r.name);
    rs.ReadTextField(QStringLiteral("Vendor_BusinessID"), r.businessId);
    rs.ReadTextField(QStringLiteral("Vendor_Comment"), r.comment);
    rs.ReadIntField(QStringLiteral("Vendor_Status"), r.status);
    rs.ReadLongField(QStringLiteral("Vendor_ExpenseTypeCode"), r.expenseTypeCode);
    rs.ReadLongField(QStringLiteral("Vendor_CurrencyCode"), r.currencyCode);
    // For a supplier the remaining fields keep their defaults, and Save leaves their columns out
    // in turn.
    if (!isSubcontractor(kind))
        return true;
    rs.ReadTextField(QStringLiteral("Vendor_Address"), r.address);
    rs.ReadTextField(QStringLiteral("Vendor_Email"), r.email);
    rs.ReadTextField(QStringLiteral("Vendor_Phone"), r.phone);
    rs.ReadTextField(QStringLiteral("Vendor_Fax"), r.fax);
    rs.ReadTextField(QStringLiteral("Vendor_Mobile"), r.mobile);
    // Phone numbers pass through the same PhoneNumber::Read and widths here and in Save, so both
    // directions apply one form.
    r.phone = PhoneNumber::Read(r.phone, PhoneNumber::kPhoneWidth);
    r.fax = PhoneNumber::Read(r.fax, PhoneNumber::kPhoneWidth);
    r.mobile = PhoneNumber::Read(r.mobile, PhoneNumber::kMobileWidth);
    rs.ReadIntField(QStringLiteral("Vendor_Shotef"), r.terms);
    rs.ReadDoubleField(QStringLiteral("Vendor_MinPayment"), r.minPayment);
    for (int unit = 0; unit < VendorRecord::UnitCount; ++unit) {
        rs.ReadDoubleField(VendorRecord::RateColumn(unit, false), r.rates[unit]);
        rs.ReadDoubleField(VendorRecord::RateColumn(unit, true), r.editRates[unit]);
    }
    return true;
}

long CVendorStore::Save(Kind kind, const VendorRecord& r)
{
    DbOperation db;
    CADORecordset rs;
    // The order matters: the version is compared inside the transaction that also holds the write,
    // and before the row is opened for saving. If any step fails, 0 is returned and no field has
    // been written.
    if (!db.Open() || !db.BeginTransaction() || !r.version.StillAsRead(db)
        || !db.OpenForSave(rs, QStringLiteral("TblVendor"), kCode, r.code))
        return 0;
    rs.WriteTextField(QStringLiteral("Vendor_Name"), TrimAndCut(r.name, 50));
    rs.WriteLongField(QStringLiteral("Vendor_ExpenseTypeCode"), r.expenseTypeCode);
    rs.WriteTextField(QStringLiteral("Vendor_Comment"), TrimAndCut(r.comment, 255));
    rs.WriteLongField(QStringLiteral("Vendor_CurrencyCode"), r.currencyCode);
    rs.WriteIntField(QStringLiteral("Vendor_Status"), r.status);
    // This column separates the two lists, since CVendorListDlg selects its rows by it. It is
    // written on every save, so the kind passed in must be the vendor's own.
    rs.WriteIntField(QStringLiteral("Vendor_IsVendor"), isSubcontractor(kind) ? 0 : 1);
    // The business number is kept exactly as typed.
    rs.WriteTextField(QStringLiteral("Vendor_BusinessID"), r.businessId);
    // Skipped for a supplier, whose dialog does not carry these fields: writing them would replace
    // stored values with blanks and zeros.
    if (isSubcontractor(kind)) {
        rs.WriteTextField(QStringLiteral("Vendor_Address"), TrimAndCut(r.address, 100));
        rs.WriteTextField(QStringLiteral("Vendor_Phone"), PhoneNumber::Read(r.phone, PhoneNumber::kPhoneWidth));
        rs.WriteTextField(QStringLiteral("Vendor_Fax"), PhoneNumber::Read(r.fax, PhoneNumber::kPhoneWidth));
        rs.WriteTextField(QStringLiteral("Vendor_Email"), TrimAndCut(TrimAroundValue(r.email), 100));
        rs.WriteTextField(QStringLiteral("Vendor_Mobile"), PhoneNumber::Read(r.mobile, PhoneNumber::kMobileWidth));
        rs.WriteIntField(QStringLiteral("Vendor_Shotef"), r.terms);
        rs.WriteDoubleField(QStringLiteral("Vendor_MinPayment"), r.minPayment);
        for (int unit = 0; unit < VendorRecord::UnitCount; ++unit) {
            rs.WriteDoubleField(VendorRecord::RateColumn(unit, false), r.rates[unit]);
            rs.WriteDoubleField(VendorRecord::RateColumn(unit, true), r.editRates[unit]);
        }
    }
    // The code comes from FinishSave because a new vendor has none until its row is stored. It is
    // returned only after a successful commit, so the details dialog stays open on 0 and closes
    // only on a stored row.
    const long code = long(db.FinishSave(rs, kCode));
    return code != 0 && db.Commit() ? code : 0;
}

bool CVendorStore::Delete(long code)
{
    DbOperation db;
    // The code alone identifies the row, so no kind is needed.
    return db.Open() && db.Execute(QStringLiteral("DELETE FROM TblVendor WHERE Vendor_Code = ") + LongToText(code));
}
