#pragma once

#include "common/RecordListDlg.h"

// The foreign currencies with their rates to the shekel. Codes 0 and 1 (the home currency) are never
// listed; a currency that any record names (a customer, vendor, work, quote, subcontractor work or
// document) is not deleted.
class CCurrencyListDlg : public CRecordListDlg {
public:
    CCurrencyListDlg();
    ~CCurrencyListDlg() override;

    bool FillList();
    void EditCurrency(bool isNew);
    long SaveCurrency(long code, const QString& engName, float toShekel, const QString& name);
    bool DeleteCurrency(bool ask);

protected:
    bool OnInitDialog() override;

    void EditRecord(bool isNew) override { EditCurrency(isNew); }
    void DeleteRecord(bool ask) override { DeleteCurrency(ask); }
};
