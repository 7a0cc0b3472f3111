/*
 * Prepares the customers' dialog tests: after the base set-up it registers the main program's
 * resources, then offers inserts that return the new row's code and a reader for list box texts.
 */
#include "tests/customers/CustomersFixture.h"

#include "platform/afx/Dialog.h"
#include "resources/main/MainResources.h"

#include <QListWidget>

void CustomersTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
}

long CustomersTest::AddContact(long customerCode, const QString& name, const QString& email)
{
    Exec(QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_Email, Contact_CustomerCode) VALUES (?, ?, %1)")
             .arg(customerCode),
        { name, email });
    return LastCode(QStringLiteral("TblContact"), QStringLiteral("Contact_Code"));
}

long CustomersTest::AddTariff(long customerCode, const QString& name, double perWord)
{
    // QString::arg writes the double with a decimal point whatever the locale, so 0.5 arrives in
    // the SQL as 0.5.
    Exec(QStringLiteral(
             "INSERT INTO TblTariff (Tariff_Name, Tariff_CustomerCode, Tariff_CostPerWord) VALUES (?, %1, %2)")
             .arg(customerCode)
             .arg(perWord),
        { name });
    return LastCode(QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"));
}

QStringList CustomersTest::Entries(CDialog& dialog, int listBoxId)
{
    auto* list = qobject_cast<QListWidget*>(dialog.ControlWidget(listBoxId));
    QStringList texts;
    // A control that is missing or no QListWidget gives an empty list.
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
