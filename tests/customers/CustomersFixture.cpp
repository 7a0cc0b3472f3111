#include "tests/customers/CustomersFixture.h"

#include "resources/main/MainResources.h"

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
    Exec(QStringLiteral(
             "INSERT INTO TblTariff (Tariff_Name, Tariff_CustomerCode, Tariff_CostPerWord) VALUES (?, %1, %2)")
             .arg(customerCode)
             .arg(perWord),
        { name });
    return LastCode(QStringLiteral("TblTariff"), QStringLiteral("Tariff_Code"));
}

