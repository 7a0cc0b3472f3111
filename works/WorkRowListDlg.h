#pragma once

#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"

// What the works list and the quotes list share, both lists of the works table's rows (a quote is a row
// marked as an offer): the customer, status, state and with/without filters (filled, read, cleared and
// turned into the statement's conditions), the dates as both lists show them and the help topic. Each
// list adds its own filters, columns, presets and modes.
class CWorkRowListDlg : public CRecordListDlg {
public:
    // A filter combo: "הכל" (0), then each row's name with its code (first two columns); the row of
    // selected is chosen.
    static void FillCombo(CComboBox& combo, const QString& sql, long selected);
    // A stored date ("YYYY-MM-DD HH:MM:SS") as the lists show it: "dd/mm/yyyy", empty for none and 1970.
    static QString ListDate(const QString& stored);

protected:
    // The state and with/without filters' texts, as their combos show them and the filters compare them.
    inline static const QString kOpen = QStringLiteral("פתוחה");
    inline static const QString kClosed = QStringLiteral("סגורה");
    inline static const QString kWith = QStringLiteral("עם");
    inline static const QString kWithout = QStringLiteral("ללא");

    // The list's four shared filter combos and its help button.
    struct FilterIds {
        int customer;
        int status;
        int state;
        int withWithout;
        int help;
    };
    CWorkRowListDlg(int templateId, RecordListLayout layout, const FilterIds& ids, const QString& helpTopic);

    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The customers with customer chosen, the statuses of the status table, the states ("הכל", "פתוחה",
    // "סגורה") and "עם" / "ללא"; nothing else is chosen.
    void FillFilterCombos(long customer, const QString& statusTable);
    // The filters as chosen: the customer's and the status's code (0 for none and for "הכל"), the
    // with/without text (empty for none).
    long ChosenCustomer() const;
    long ChosenStatus() const;
    QString ChosenWithWithout() const;
    // When a state is chosen, its text becomes state ("הכל" then filters nothing).
    void TakeChosenState(QString& state) const;
    // Nothing chosen in the customer, status and state combos.
    void ClearFilterCombos();
    // The conditions of the customer and status (when not 0) and of the state ("פתוחה": an open status,
    // "סגורה": a closed one, anything else none), each beginning " AND ".
    static QString FilterConditions(long customer, long status, const QString& state);

    void OnHelp();

    CComboBox m_comboCustomer;
    CComboBox m_comboStatus;
    CComboBox m_comboState;
    CComboBox m_comboWithWithout;

private:
    FilterIds m_filterIds;
    QString m_helpTopic;
};
