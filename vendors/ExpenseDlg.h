#pragma once

#include "common/ExpenseTypeCodes.h"
#include "common/Money.h"
#include "common/NumericEdit.h"
#include "common/RecordDlg.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

// The details of one expense: date, description, vendor, expense type, VAT deal type, payment
// details, the vendor's invoice number, the amounts before VAT, VAT and with VAT (each completing the
// others at the VAT percent), and whether it is still unpaid. The expenses list loads the members
// before the run and saves, deletes or adds again after IDOK.
class CExpenseDlg : public CRecordDlg {
public:
    CExpenseDlg();
    ~CExpenseDlg() override;

    long m_nCode = 0; // 0: a new expense
    QDateTime m_dtDate;
    QString m_strDesc;
    long m_nVendorCode = 0; // 0: none
    QString m_strVendorName; // out
    long m_nTypeCode = ExpenseTypeCodes::kNone; // none: the vendor's preset type is offered
    QString m_strTypeName; // out
    long m_nDealTypeCode = 0; // 0: none
    QString m_strPaymentData;
    QString m_strInvoiceNo;
    double m_fNet = 0;
    double m_fVat = 0;
    double m_fTotal = 0;
    int m_bNotPaid = 0;
    long m_nWorkCode = 0; // a subcontractor work made into this expense; 0 none
    double m_fVatRate = 0; // the VAT percent that completes the amounts
    bool m_bSaveAndAdd = false; // out

    // The general settings dialog that button "עדכן" beside the VAT runs (the main program installs
    // it): gives the VAT percent saved there, none when the dialog was cancelled.
    using VatSettingsRunner = std::function<std::optional<double>()>;
    static void SetVatSettingsRunner(VatSettingsRunner runner);

    bool FillCombos();
    double GetAmount(int id);
    bool AmountsMatch();
    bool HasDescAndAmounts();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void OnUpdateVat();
    void OnUpdateTypes();
    void OnDelete();
    void OnUpdateSuppliers();
    void OnUpdateSubcontractors();
    void OnRelatedWorks();
    void OnSaveAndAdd();
    void OnHelp();
    void OnKillFocusAmount();
    void OnKillFocusVat();
    void OnKillFocusTotal();
    void OnSelChangeVendor();

private:
    void ShowVatRate();
    Money GetMoney(int id);
    void SetAmount(int id, const Money& value);
    void SelectTypeCode(long code);

    CComboBox m_comboVendor;
    CComboBox m_comboType;
    CComboBox m_comboDealType;
    CDateTimeCtrl m_date;
    CNumericEdit m_editNet { 9, 4 };
    CNumericEdit m_editVat { 9, 4 };
    CNumericEdit m_editTotal { 9, 4 };
    // Each vendor's preset expense type, by vendor code (the vendor list's item data is the code alone).
    QHash<long, long> m_vendorTypes;
};
