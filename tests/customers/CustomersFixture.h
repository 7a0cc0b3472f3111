#pragma once

#include "tests/support/VaroxFixture.h"

#include <QList>
#include <QStringList>

class CDialog;

// The customers' tests: the main program's resources, and small builders for the rows they need.
class CustomersTest : public VaroxTest {
protected:
    void SetUp() override;

    long AddContact(long customerCode, const QString& name, const QString& email = QString());
    long AddTariff(long customerCode, const QString& name, double perWord = 0);

    // The entries of a running dialog's list box, in the order it shows them.
    static QStringList Entries(CDialog& dialog, int listBoxId);
};
