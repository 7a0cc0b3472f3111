/*
 * Reads numbers typed into dialog fields and writes the currency labels beside amounts.
 */
#include "works/PricingFields.h"

#include "platform/afx/Dialog.h"

#include <QRegularExpression>

double CPricingFields::Read(CDialog& dialog, int id)
{
    const QString text = dialog.GetDlgItemText(id);
    if (text.isEmpty()) {
        dialog.SetDlgItemText(id, QStringLiteral("0"));
        return 0;
    }
    // Each part of the pattern is optional, so some match is found for every text: "12.5 kg" gives
    // 12.5, "1,200" gives 1 and "abc" gives 0.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*-?\\d*\\.?\\d*"));
    return leadingNumber.match(text).captured(0).trimmed().toDouble();
}

void CPricingFields::ShowCurrencyLabels(CDialog& dialog, const QString& currencyName, std::initializer_list<int> ids)
{
    const QString name = currencyName.isEmpty() ? QStringLiteral("ש''ח") : currencyName;
    for (int id : ids)
        dialog.SetDlgItemText(id, u'(' + name + QStringLiteral("):"));
}
