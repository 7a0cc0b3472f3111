#include "openformat/BankNames.h"

#include "common/DbOperation.h"
#include "tests/support/VaroxFixture.h"

namespace {

class BankNamesTest : public VaroxTest { };

} // namespace

// A bank stored only as its name finds its number through the bank table's names, as they read: blanks, quotes,
// hyphens and case aside, the opening word "בנק" optional. Only a whole name matches: neither a shorter text that a
// name starts with, nor a longer one that starts with a name; a name two banks share says neither.
TEST_F(BankNamesTest, ANameFindsTheBankOfTheSameName)
{
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES ('68', 'Dexia Israel'), "
                        "('70', 'בנק כפול'), ('71', 'בנק כפול')"));
    DbOperation db;
    ASSERT_TRUE(db.Open(true));
    BankNames banks;
    ASSERT_TRUE(banks.Load(db));
    struct Case {
        const char16_t* name;
        qint64 number;
    };
    const Case cases[] = {
        { u"בנק הדואר", 9 },
        { u"בנק פועלי אגודת ישראל", 52 },
        { u"  בנק   הפועלים ", 12 },
        { u"בנק \"הפועלים\"", 12 },
        { u"בנק מזרחי-טפחות", 20 },
        { u"בנק מזרחי\u05BEטפחות", 20 },
        { u"לאומי", 10 },
        { u"הבינלאומי הראשון", 31 },
        { u"בנק הבינלאומי הראשון", 31 },
        { u"בנק דיסקונט", 11 },
        { u"בנק מרכנתיל דיסקונט", 17 },
        { u"dexia  ISRAEL", 68 },
        { u"בנק פועלי", 0 }, // the start of a name
        { u"בנק הפועלים סניף 645", 0 }, // a name and more
        { u"בנק מרכנתיל", 0 },
        { u"בנק כפול", 0 }, // two banks
        { u"פועלים", 0 },
        { u"Bank Leumi", 0 },
        { u"", 0 },
        { u"בנק", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(banks.Number(QString::fromUtf16(c.name)), c.number) << QString::fromUtf16(c.name).toStdString();
    EXPECT_TRUE(banks.Shared(QStringLiteral("בנק  כפול")));
    EXPECT_TRUE(banks.Shared(QStringLiteral("כפול")));
    EXPECT_FALSE(banks.Shared(QStringLiteral("בנק הדואר")));
    EXPECT_FALSE(banks.Shared(QStringLiteral("בנק <דמיוני>")));
}
