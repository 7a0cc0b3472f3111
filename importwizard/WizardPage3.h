#pragma once

#include "importwizard/CsvFile.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ProgressCtrl.h"
#include "platform/afx/PropertyPage.h"

// The wizard's third page: the file's rows by their names, to choose from; Finish imports the chosen ones.
class CWizardPage3 : public CPropertyPage {
public:
    CWizardPage3();

    bool OnSetActive() override;
    bool OnWizardFinish() override;

    void SetupColumns();
    bool FillRows();
    // The indexes of the selected rows, ascending, each followed by a comma, after a leading comma
    // (",0,3,4,"; "," when none is selected).
    QString GetSelectedRows() const;
    bool DoImport();
    static QString GetCsvField(const QString& line, int field);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void DeclareMessageMap() override;
    void OnSelectAll();

private:
    void showError(const QString& text);

    CListCtrl m_list;
    CProgressCtrl m_progress;
    // The file as the list shows it: the rows chosen are imported from this, never from a later reading.
    CsvFile m_shownFile;
};
