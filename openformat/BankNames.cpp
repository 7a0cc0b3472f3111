#include "openformat/BankNames.h"

#include "common/DbOperation.h"
#include "openformat/OpenFormatRecords.h"
#include "platform/afx/OneLineText.h"

namespace {

// Two banks under one name: the name says neither.
constexpr qint64 kShared = -1;

bool isQuote(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'\'':
    case u'`':
    case 0x05F3: // geresh
    case 0x05F4: // gershayim
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
        return true;
    default:
        return false;
    }
}

bool isHyphen(QChar c)
{
    return c == u'-' || c.unicode() == 0x05BE /* maqaf */ || c.unicode() == 0x2013 || c.unicode() == 0x2014;
}

// The name without the word for "bank" that opens it; empty when it has no other word.
QString withoutBankWord(const QString& normalised)
{
    for (const QString& word : { QStringLiteral("בנק "), QStringLiteral("הבנק ") })
        if (normalised.startsWith(word))
            return normalised.mid(word.size());
    return QString();
}

} // namespace

QString BankNames::Normalised(const QString& name)
{
    QString text;
    text.reserve(name.size());
    for (const QChar c : AfxOneLineText(name)) {
        if (isQuote(c))
            continue;
        text += isHyphen(c) || c.isSpace() ? QChar(u' ') : c;
    }
    return text.simplified().toCaseFolded();
}

void BankNames::add(QHash<QString, qint64>& names, const QString& name, qint64 number)
{
    if (name.isEmpty())
        return;
    const auto found = names.constFind(name);
    if (found == names.constEnd())
        names.insert(name, number);
    else if (*found != number)
        names[name] = kShared;
}

bool BankNames::Load(DbOperation& db)
{
    m_fullNames.clear();
    m_shortNames.clear();
    CADORecordset rs;
    if (!db.QueryQuiet(rs, Sql()))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString number;
        QString name;
        rs.ReadTextField(QStringLiteral("Bank_Num"), number);
        rs.ReadTextField(QStringLiteral("Bank_Name"), name);
        const qint64 value = OpenFormatRecords::LeadingNumber(number);
        if (value <= 0)
            continue;
        const QString normalised = Normalised(name);
        add(m_fullNames, normalised, value);
        add(m_shortNames, withoutBankWord(normalised), value);
    }
    return true;
}

qint64 BankNames::find(const QString& name) const
{
    const QString normalised = Normalised(name);
    if (normalised.isEmpty())
        return 0;
    // A table name in full first: "בנק X" typed in full is never taken for a bank whose short name is "בנק X".
    qint64 number = m_fullNames.value(normalised, 0);
    if (number == 0)
        number = m_shortNames.value(normalised, 0);
    if (number == 0) {
        // A name typed without the opening word, or with it where the table has none.
        const QString shortName = withoutBankWord(normalised);
        number = m_fullNames.value(shortName, 0);
        if (number == 0)
            number = m_shortNames.value(shortName, 0);
    }
    return number;
}

qint64 BankNames::Number(const QString& name) const
{
    const qint64 number = find(name);
    return number == kShared ? 0 : number;
}

bool BankNames::Shared(const QString& name) const
{
    return find(name) == kShared;
}
