#pragma once

#include "importwizard/CsvFile.h"
#include "importwizard/ImportFields.h"
#include "platform/ado/AdoError.h"

#include <QHash>
#include <QSet>
#include <functional>

class CADORecordset;
class DbOperation;

// Adds a customer and a contact for every chosen row of a CSV file, unless one of that name is already stored
// (names compare in the form the import stores them in; a contact only with the contacts of its own customer, as
// the contacts dialog compares them); a row that names nobody adds nothing. Never changes or
// deletes a stored row. The whole import is one transaction: when any statement fails nothing is added.
class CustomerImporter {
public:
    enum class Result { Done, DatabaseFailed, RecordsetFailed, SaveFailed };

    // fields: the field number (1-based, 0 for none) of each import field in the file's rows;
    // rows: the indexes of the data rows to import.
    CustomerImporter(const CsvFile& file, const ImportColumns& fields, QSet<int> rows);

    // progress is told the percentage of the file read, whenever it moved by more than 4.
    Result Run(const std::function<void(int)>& progress);

    int AddedCustomers() const { return m_nAddedCustomers; }
    int AddedContacts() const { return m_nAddedContacts; }
    // The chosen rows left out for naming nobody (no customer, first or last name).
    int RowsWithoutName() const { return m_nRowsWithoutName; }
    // What the failure of the last run said about the database (busy, disk full, damaged…); Unknown when
    // it said nothing or the run was done.
    AdoError::Cause FailureCause() const { return m_failureCause; }

private:
    struct Person;

    Result fail(Result result, const DbOperation& op);
    bool readStoredNames(DbOperation& op, CADORecordset& customers, CADORecordset& contacts);
    bool importRow(const QString& line, CADORecordset& customers, CADORecordset& contacts);
    bool addCustomer(CADORecordset& customers, const Person& person, long& code);
    bool addContact(CADORecordset& contacts, const Person& person, long customerCode);

    const CsvFile& m_file;
    ImportColumns m_fields;
    QSet<int> m_rows;
    // The stored names, read at the start and grown by every row added; names compare exactly. A contact's name
    // stands with its customer's code.
    QHash<QString, long> m_customerCodes;
    QSet<std::pair<long, QString>> m_contactNames;
    int m_nAddedCustomers = 0;
    int m_nAddedContacts = 0;
    int m_nRowsWithoutName = 0;
    AdoError::Cause m_failureCause = AdoError::Cause::Unknown;
};
