#pragma once

#include "importwizard/ImportFields.h"
#include "importwizard/WizardPage1.h"
#include "importwizard/WizardPage2.h"
#include "importwizard/WizardPage3.h"
#include "platform/afx/PropertySheet.h"

// The import wizard: choose the file, match its columns to the fields, choose the rows and import them.
// It holds what crosses the pages: the file's path and the column chosen for each field.
class CWizardSheet : public CPropertySheet {
public:
    CWizardSheet();

    void SetFilePath(const QString& path) { m_strFilePath = path; }
    QString GetFilePath() const { return m_strFilePath; }
    // The 0-based column of the file chosen for each field, -1 for none, in the order of ImportField.
    void SetColumns(const ImportColumns& columns) { m_nColumns = columns; }
    void GetColumns(ImportColumns& columns) const { columns = m_nColumns; }
    // The header line the columns were matched against on page 2 (empty until a header was read).
    void SetHeader(const QString& header) { m_strHeader = header; }
    QString GetHeader() const { return m_strHeader; }
    bool IsListSetUp() const { return m_bListSetUp; }
    void SetListSetUp(bool setUp) { m_bListSetUp = setUp; }

    // A topic of the program's help file ("topic.htm"), as the shell shows it.
    static QString HelpTopic(const QString& topic);

    CWizardPage1 m_page1;
    CWizardPage2 m_page2;
    CWizardPage3 m_page3;

protected:
    bool OnInitDialog() override;
    void DeclareMessageMap() override;
    void OnHelp();

private:
    QString m_strFilePath;
    ImportColumns m_nColumns;
    QString m_strHeader;
    bool m_bListSetUp = false;
};
