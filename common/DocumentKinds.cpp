/*
 * Answers two on/off switches from rows of TblValue, using the program's profile for a row that is
 * missing or when the database cannot be read. The Current without an operation keeps a successful
 * answer in one static value for the rest of the user action. Store does not clear that value;
 * Forget does, and belongs after the commit. CarryInFromProfile copies profile values into rows
 * the database lacks.
 */
#include "common/DocumentKinds.h"

#include "common/DbOperation.h"
#include "common/OfficeSetting.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/WinApp.h"

#include <QList>

#include <optional>

namespace {
const QString kGeneral = QStringLiteral("General");

struct Cached {
    unsigned long action = 0; // the user action the switches were read in; 0: nothing kept
    DocumentKinds::Switches switches;
};

Cached& cache()
{
    static Cached cached;
    return cached;
}

bool profileValue(QLatin1String name)
{
    // A key absent from the profile counts as on.
    return AfxGetApp()->GetProfileInt(kGeneral, name, 1) != 0;
}

DocumentKinds::Switches fromProfile()
{
    return { profileValue(DocumentKinds::kSecondDoc), profileValue(DocumentKinds::kProformaAsInvoice) };
}

// The rows the database holds, by name (exactly as written); false when they could not be read.
bool readRows(DbOperation& op, std::optional<bool>& secondDoc, std::optional<bool>& proformaAsInvoice)
{
    CADORecordset rs;
    if (!op.QueryQuiet(rs,
            QStringLiteral("SELECT TblValue.Value_Desc, TblValue.Value_IntValue FROM TblValue WHERE "
                           "TblValue.Value_Desc IN (?, ?)"),
            { QString(DocumentKinds::kSecondDoc), QString(DocumentKinds::kProformaAsInvoice) }))
        return false;
    // A missing row leaves its optional empty, which callers can tell from a stored 0. If a name
    // has several rows, the last one read counts.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString name;
        int value = 0;
        if (!rs.ReadTextField(QStringLiteral("Value_Desc"), name)
            || !rs.ReadIntField(QStringLiteral("Value_IntValue"), value))
            return false;
        if (name == DocumentKinds::kSecondDoc)
            secondDoc = value != 0;
        else if (name == DocumentKinds::kProformaAsInvoice)
            proformaAsInvoice = value != 0;
    }
    return true;
}

const QString kColumn = QStringLiteral("Value_IntValue");
}

DocumentKinds::Switches DocumentKinds::Current()
{
    Cached& cached = cache();
    const unsigned long action = AfxUserAction();
    // Action 0 must not match, since an empty cache also holds 0 and would pass off default
    // switches as read ones.
    if (action != 0 && cached.action == action)
        return cached.switches;
    DbOperation op;
    Switches switches;
    // The profile's answer is not kept, so the next call tries the database again.
    if (!op.Open(true) || !Read(op, switches))
        return fromProfile();
    cached = { action, switches };
    return switches;
}

DocumentKinds::Switches DocumentKinds::Current(DbOperation& op)
{
    Switches switches;
    // Reads on the caller's connection, so it sees that transaction's uncommitted changes, and it
    // bypasses the cache both ways. Inside a transaction a failed read also makes Commit refuse.
    return Read(op, switches) ? switches : fromProfile();
}

bool DocumentKinds::IsOn(const QString& name)
{
    const Switches switches = Current();
    // Any name other than kSecondDoc is answered with the second switch.
    return name == kSecondDoc ? switches.secondDoc : switches.proformaAsInvoice;
}

bool DocumentKinds::Read(DbOperation& op, Switches& switches)
{
    std::optional<bool> secondDoc, proformaAsInvoice;
    if (!readRows(op, secondDoc, proformaAsInvoice))
        return false;
    // Each switch falls back on its own: one may come from the database and the other from the
    // profile.
    switches.secondDoc = secondDoc ? *secondDoc : profileValue(kSecondDoc);
    switches.proformaAsInvoice = proformaAsInvoice ? *proformaAsInvoice : profileValue(kProformaAsInvoice);
    return true;
}

bool DocumentKinds::Store(DbOperation& op, QLatin1String name, bool on)
{
    return OfficeSetting::Store(op, QString(name), kColumn, on ? 1 : 0);
}

void DocumentKinds::Forget()
{
    cache() = {};
}

void DocumentKinds::CarryInFromProfile()
{
    // Only keys really present are carried in; otherwise the default of 1 would be stored as if it
    // had been chosen.
    QList<QLatin1String> held;
    for (QLatin1String name : { kSecondDoc, kProformaAsInvoice })
        if (AfxGetApp()->HasProfileKey(kGeneral, name))
            held << name;
    if (held.isEmpty())
        return;
    DbOperation op;
    if (!op.Open(true))
        return;
    // Read first: a database that holds its rows (every start but the first) is not written to.
    std::optional<bool> secondDoc, proformaAsInvoice;
    if (!readRows(op, secondDoc, proformaAsInvoice) || (secondDoc && proformaAsInvoice))
        return;
    if (!op.BeginTransaction())
        return;
    // Each row only where it is still missing, decided by the insert itself: another PC may carry its own in.
    for (QLatin1String name : std::as_const(held))
        OfficeSetting::AddIfMissing(op, QString(name), kColumn, profileValue(name) ? 1 : 0);
    // Results of the inserts need no check of their own, as Commit fails after a failed statement.
    // Forgetting makes the next Current read the new rows.
    if (op.Commit())
        Forget();
}
