#pragma once

#include "common/IntegerEdit.h"
#include "common/NumericEdit.h"
#include "common/RecordDlg.h"
#include "common/ValueEdit.h"
#include "common/WrittenValues.h"
#include "customers/TariffStore.h"
#include "platform/afx/ComboBox.h"

#include <array>

// The details of one customer, with its price lists in the lower group. The customers list loads the
// members before the run and saves or deletes after IDOK; the price-list group writes TblTariff
// itself while the dialog is open.
class CCustomerDlg : public CRecordDlg {
public:
    CCustomerDlg();
    ~CCustomerDlg() override;

    QString m_strName;
    long m_nCode = 0; // 0 for a new customer
    QString m_strFax;
    QString m_strPhone;
    QString m_strAddress;
    QString m_strComment;
    int m_nTerms = 0;
    long m_nCurrencyCode = 0;
    int m_bAbroad = 0;
    QString m_strAddress2;
    QString m_strBusinessID;
    bool m_bCreateContact = false; // out: open a new contact of the new customer
    long m_nTariffCode = 0; // the price list shown; 0 is the default entry without a row yet
    long m_nCharsPerSheet = 0;
    bool m_bAddressChanged = false; // the street, town or phone was edited (and the contacts follow)
    int m_nStatus = 0;
    QString m_strTemplate;
    int m_nWordsPerPage = 0;
    bool m_bLoading = false; // rates are being written into the fields

    // The price lists made in this run while the customer had no code yet (written with the customer).
    const QList<PendingTariff>& PendingTariffs() const { return m_tariffs.Pending(); }

    static const QString& DefaultTemplateText();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void OnSave();
    void OnDelete();
    void OnAbroadClicked();
    void OnAddressChanged();
    void OnRateChanged();
    void OnRateFieldLeft(const AfxNotify& notify);
    // Rewrites the rate coupled with this one from it, when it holds another value than the form wrote.
    void CoupleRate(int from);
    // A rate typed into a field not left yet (the dialog saved with Enter) is coupled as leaving it would.
    void FinishTypedRates();

    // The price lists
    void OnTariffSelChange();
    void OnNewTariff();
    void OnSaveTariff();
    void OnRenameTariff();
    void OnDeleteTariff();
    bool SaveTariff(long& code);
    void LoadTariff(long code);
    long InsertTariff(const QString& name);
    bool RenameTariff(const QString& name, long code);
    bool DeleteTariff(long code);
    void ClearTariffFields();
    void EnableDeleteTariff(bool enable);

private:
    void FillCombos();
    void FillStatusCombo();
    void FillCurrencyCombo();
    void FillTariffCombo();
    void FillTemplateCombo();
    bool ValidateName();
    bool IsNameTaken();
    float GetFieldFloat(int id);
    // Writes a rate field as the form's own value.
    void SetRateText(int id, const QString& text);
    int FindTariffIndex(long code);
    int FindTemplateStartingWith(const QString& prefix, int from);

    CComboBox m_comboStatus;
    CComboBox m_comboCurrency;
    CComboBox m_comboTariff;
    CComboBox m_comboTemplate;
    CIntegerEdit m_editTerms;
    CValueEdit m_editPhone;
    CValueEdit m_editFax;
    std::array<CNumericEdit, 15> m_editRates; // in the order of the rate fields
    CTariffStore m_tariffs;
    WrittenValues m_written; // the rates as the form wrote them
    bool m_bShowing = false; // the opening values are being shown: not the user's edits
};
