#include "billing/details/DocumentTotalsPanel.h"

#include "billing/details/DocumentFields.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"
#include "platform/afx/ComboBox.h"
#include "resources/main/resource.h"

DocumentTotalsPanel::DocumentTotalsPanel(DocumentFields& fields, const CComboBox& extraKind)
    : m_fields(fields)
    , m_extraKind(extraKind)
{
}

CDocumentTotals::Input DocumentTotalsPanel::Input(double worksNet, double vatPercent)
{
    CDocumentTotals::Input in;
    in.worksNet = worksNet;
    in.extraSum = m_fields.GetFloatItem(IDC_DOC_EXTRA_SUM);
    in.extraKind = m_extraKind.GetCurSel();
    in.vatPercent = vatPercent;
    return in;
}

void DocumentTotalsPanel::Show(const CDocumentTotals::Result& totals)
{
    m_fields.SetFloatItem(IDC_DOC_NET, totals.net);
    m_fields.SetFloatItem(IDC_DOC_VAT, totals.vat);
    m_fields.SetFloatItem(IDC_DOC_TOTAL, totals.total);
    UpdateShekelAmount();
}

bool DocumentTotalsPanel::HasDiscount()
{
    return !m_fields.FieldText(IDC_DOC_DISCOUNT).isEmpty();
}

bool DocumentTotalsPanel::WriteDiscount(double worksNet)
{
    // The discount is a share of the works themselves: a net that already holds an earlier discount
    // would make every further click compound it.
    const double discount = CDocumentTotals::DiscountSum(worksNet, m_fields.GetFloatItem(IDC_DOC_DISCOUNT));
    const QString text = FloatToText(discount, 2);
    if (m_fields.FieldText(IDC_DOC_EXTRA_SUM) == text)
        return false;
    m_fields.SetFieldText(IDC_DOC_EXTRA_SUM, text);
    return true;
}

void DocumentTotalsPanel::RateLeft()
{
    // A typed rate is kept as the document keeps every rate: to 2 decimals, rounded (3.8765 is 3.88).
    const QString typed = m_fields.FieldText(IDC_DOC_RATE);
    const QString kept = typed.isEmpty() ? QStringLiteral("0") : FloatToText(Rate(), 2);
    if (kept != typed)
        m_fields.SetQuietly(IDC_DOC_RATE, kept);
    UpdateShekelAmount();
}

double DocumentTotalsPanel::Rate()
{
    return DocumentAmounts::DocumentRate(m_fields.GetFloatItem(IDC_DOC_RATE));
}

void DocumentTotalsPanel::VatTyped()
{
    // An extra sum including VAT stays in the total when the VAT amount is typed.
    const double total = CDocumentTotals::TotalFromNetAndVat(m_fields.GetFloatItem(IDC_DOC_NET),
        m_fields.GetFloatItem(IDC_DOC_VAT), m_extraKind.GetCurSel(), m_fields.GetFloatItem(IDC_DOC_EXTRA_SUM));
    m_fields.SetFloatItem(IDC_DOC_TOTAL, total);
    UpdateShekelAmount();
}

void DocumentTotalsPanel::UpdateShekelAmount()
{
    if (!m_fields.IsFieldEnabled(IDC_DOC_TOTAL_NIS))
        return;
    // The total in shekels as the save will store it.
    const DocumentAmounts amounts = DocumentAmounts::FromOwn(m_fields.GetFloatItem(IDC_DOC_NET),
        m_fields.GetFloatItem(IDC_DOC_VAT), m_fields.GetFloatItem(IDC_DOC_TOTAL), Rate(), true);
    m_fields.SetFloatItem(IDC_DOC_TOTAL_NIS, amounts.withVat1);
}
