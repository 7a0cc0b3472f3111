#include "tests/importwizard/ImportWizardFixture.h"

// A CR inside a line, a tab, a vertical tab or a form feed inside a field of the file is stored as a space: the
// customer's and the contact's texts stand on one line, as the fixed-width fields of the tax files want them.
TEST_F(ImportWizardTest, ControlCharactersInsideFieldsAreStoredAsSpaces)
{
    const QString path = WriteFile(QStringLiteral("pasted.csv"),
        "Company Name,First Name,Last Name,Phone,Street,City\r\n"
        "Cohen\rLtd,Dana,Le\tvi,04\t8123456,Herzl\v5\t,Hai\ffa\r\n");
    ASSERT_TRUE(ImportAll(path));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_Name || '|' || Customer_Address || '|' || Customer_Address2 || "
                                    "'|' || Customer_Phone FROM TblCustomer"))
                  .toString(),
        QStringLiteral("Cohen Ltd|Herzl 5|Hai fa|04 8123456"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Contact_Name FROM TblContact")).toString(), QStringLiteral("Le vi Dana"));
}
