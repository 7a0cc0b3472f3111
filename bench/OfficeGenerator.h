#pragma once

#include <QString>

// How big the generated office is. The defaults are a busy translation office after ten years.
struct OfficeSize {
    int customers = 5000;
    int maxContactsPerCustomer = 4; // each customer gets 1 to this many
    int maxTariffsPerCustomer = 3; // each customer gets 1 to this many price lists
    int works = 60000; // over the last ten years, with their files and tax invoice links
    int documents = 60000; // deal invoices, tax invoices and receipts, with their work links
    int payments = 100000; // the receipts' payments
    int expenses = 20000; // over the same ten years
    int subcontractors = 80; // and half as many suppliers
    int subcontractorWorks = 20000; // parts of the works handed to subcontractors, a third booked as expenses
    unsigned seed = 20261216; // the same seed gives the same office
};

// Fills a new database at path (made from the shipped schema) with customers, their contacts, their
// price lists, their works, billing documents, vendors, subcontractor works and expenses, in one transaction. False,
// with the reason in error, when it could not.
bool GenerateOffice(const QString& path, const OfficeSize& size = {}, QString* error = nullptr);
