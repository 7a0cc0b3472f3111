#pragma once

#include "tests/support/VaroxFixture.h"

#include <QVariantMap>

// The document pages' tests: a program folder with two small letterhead templates (Hebrew and English),
// the business details, and builders for the rows a document reads.
class DocumentsTest : public VaroxTest {
protected:
    void SetUp() override;

    // Inserts one row of the given columns (bound values) and returns its key.
    long Insert(const QString& table, const QVariantMap& values);
    // A template file of the templates folder, written UTF-16LE with a byte-order mark.
    void WriteTemplate(const QString& name, const QString& text);

    // A customer with an address; more columns override the defaults.
    long AddCustomer(const QString& name, const QVariantMap& more = {});
    // A work of the customer issued on the date, with the given columns.
    long AddWork(long customerCode, const QString& issued, const QVariantMap& columns);
    // A document of the table (home currency, VAT 18%, status "לא שולם") with the given columns.
    long AddDocument(const QString& table, long customerCode, const QVariantMap& columns);
    void Link(const QString& linkTable, long documentCode, long workCode);

    // A written page as text (its byte-order mark checked and dropped); empty when it is missing.
    QString Page(const QString& path) const;
    // Compares a written page byte for byte with the expected file of tests/documents/data.
    // VAROX_UPDATE_GOLDEN=1 writes the expected file instead.
    void ExpectGolden(const QString& path, const QString& expectedFile) const;
    // The original, copy and mail pages against their expected files.
    void ExpectGoldenPages(const QString& original, const QString& copy, const QString& mail) const;
};
