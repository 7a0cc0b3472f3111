/*
 * Writes a document's currency, VAT percent and rate into its form and fetches a new rate on
 * request. It holds nothing but the DocumentFields it is given, which must outlive it, and reaches
 * the controls by id through that. Show fills the line, Enable opens or closes its controls, and
 * Download replaces the rate that Show put there.
 */
#include "billing/details/DocumentCurrencyLine.h"

#include "billing/details/DocumentCurrency.h"
#include "billing/details/DocumentFields.h"
#include "common/ExchangeRate.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "resources/main/resource.h"

namespace {
// The controls of the foreign-currency line.
constexpr int kCurrencyIds[] = { IDC_DOC_RATE, IDC_DOC_TOTAL_NIS, IDC_DOC_USE_CURR, IDC_DOC_NIS_LABEL1,
    IDC_DOC_NIS_LABEL2, IDC_DOC_NIS_LABEL3, IDC_DOC_NIS_LABEL4, IDC_DOC_CURRENCY_NAME, IDC_DOC_UPDATE_RATE };
}

DocumentCurrencyLine::DocumentCurrencyLine(DocumentFields& fields)
    : m_fields(fields)
{
}

void DocumentCurrencyLine::Show(const QString& currencyName, double vatPercent, double rate)
{
    const QString name = currencyName.isEmpty() ? QStringLiteral("ש''ח") : currencyName;
    m_fields.SetFieldText(IDC_DOC_CURRENCY_NAME, name);
    m_fields.SetFieldText(IDC_DOC_CURRENCY_LABEL, name + u':');
    m_fields.SetFieldText(IDC_DOC_VAT_PERCENT, FloatToText(vatPercent, 2) + u'%');
    m_fields.SetQuietly(IDC_DOC_RATE, FloatToText(rate, 2));
}

void DocumentCurrencyLine::Enable(bool foreign)
{
    for (int id : kCurrencyIds)
        m_fields.EnableField(id, foreign);
}

bool DocumentCurrencyLine::Download(int currencyCode, const QDate& date)
{
    const QString key = DocumentCurrency::EnglishName(currencyCode);
    double rate = 0;
    QString lastUpdate;
    if (!GetExchangeRate(key, date, rate, lastUpdate)) {
        ShowMessage(QStringLiteral("חלה שגיאה, לא ניתן לברר את התעריף."));
        return false;
    }
    ShowMessage(
        QStringLiteral("התעריף נכון ל-") + lastUpdate + QStringLiteral(" בבנק ישראל הוא ") + FloatToText(rate, 2));
    // After a failed download the edit keeps the rate it had. The write is quiet, as in Show, so
    // that a downloaded rate does not count as typed.
    m_fields.SetQuietly(IDC_DOC_RATE, FloatToText(rate, 2));
    return true;
}
