#include "common/BusinessNumber.h"

#include <gtest/gtest.h>

// Nine digits, or eight without the leading zero, and nothing else: no separator, blank, control character or
// digit of another script, nothing that would read as a path.
TEST(BusinessNumberTest, OnlyTheAuthoritysDigitsPass)
{
    for (const char* number : { "512345678", "012345678", "12345678", "000000000" })
        EXPECT_TRUE(BusinessNumber::IsAuthorityDigits(QString::fromLatin1(number))) << number;
    const QString refused[] = {
        QString(), QStringLiteral("1234567"), QStringLiteral("5123456789"), QStringLiteral("../../x1"),
        QStringLiteral("../../.."), QStringLiteral("12/34/56"), QStringLiteral("/dev/nul"),
        QStringLiteral("/home/office/openfrmt"), QStringLiteral("C:\\varox"), QStringLiteral("5123\n45678"),
        QStringLiteral("51234567\r"), QStringLiteral(" 512345678"), QStringLiteral("51-234567-8"),
        QStringLiteral("٥١٢٣٤٥٦٧٨"), // Arabic-Indic digits
        QStringLiteral("５１２３４５６７８"), // full-width digits
    };
    for (const QString& number : refused)
        EXPECT_FALSE(BusinessNumber::IsAuthorityDigits(number)) << number.toStdString();
}
