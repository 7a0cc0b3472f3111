/*
 * Binds the quote's titles to COrderPage::Build, which makes the pages; nonzero abroad selects
 * English.
 */
#include "documents/QuoteDocument.h"

#include "documents/OrderPage.h"

namespace {
const COrderPage::Titles kTitles { QStringLiteral("הצעת מחיר מספר "), QStringLiteral("Quote Number ") };
}

bool CQuoteDocument::BuildDocument(long code, int abroad)
{
    return COrderPage::Build(code, abroad != 0, kTitles);
}
