// A delete that the database refuses (a locked row, a full disk; here a trigger) is reported once and the record
// keeps its row, in the table and on the screen: it never looks done.
#include "tests/customers/CustomersFixture.h"

#include "customers/BankListDlg.h"
#include "customers/ContactListDlg.h"
#include "customers/CurrencyListDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/ExpenseTypesDlg.h"
#include "customers/StatusesDlg.h"
#include "resources/main/resource.h"

namespace {
const QString kRecordError = QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה");

class RefusedDeleteTest : public CustomersTest {
protected:
    template <class Dlg> void Run(std::function<int(Dlg&)> script)
    {
        driver.Answer<Dlg>(std::move(script));
        Dlg dlg;
        dlg.DoModal();
    }
    // Selects the list row of the code and presses Delete; the row is still shown afterwards. Returns the code.
    template <class List> long DeleteListRow(long code)
    {
        Run<List>([code](List& d) {
            const QStringList codes = Column(d, IDC_LIST_ROWS, 0);
            d.SelectRow(IDC_LIST_ROWS, int(codes.indexOf(QString::number(code))));
            d.Click(IDC_LIST_DELETE);
            EXPECT_TRUE(Column(d, IDC_LIST_ROWS, 0).contains(QString::number(code)));
            EXPECT_EQ(d.GetSelectedCode(), code);
            return d.Click(IDCANCEL);
        });
        return code;
    }
    long Insert(const QString& sql, const QString& table, const QString& key)
    {
        Exec(sql);
        return LastCode(table, key);
    }
    // Selects the entry of a name in a list box of names beside a form and presses the form's Delete.
    template <class Dlg> void DeleteEntry(int listId, int deleteId, const QString& name, int kindCombo = 0)
    {
        Run<Dlg>([=](Dlg& d) {
            if (kindCombo)
                d.SelectComboText(kindCombo, QStringLiteral("עבודות"));
            d.SelectListBoxItem(listId, int(Entries(d, listId).indexOf(name)));
            d.Click(deleteId);
            EXPECT_TRUE(Entries(d, listId).contains(name));
            return d.Click(IDOK);
        });
    }
};
}

TEST_F(RefusedDeleteTest, EveryKindShowsTheFailureAndKeepsItsRow)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    struct Kind {
        const char* table;
        const char* key;
        const char* question;
        std::function<long()> deleteIt; // arranges the record, deletes it through its dialog, returns its code
    };
    const Kind kinds[] = {
        { "TblContact", "Contact_Code", "האם למחוק את איש הקשר?",
            [&] { return DeleteListRow<CContactListDlg>(AddContact(customer, QStringLiteral("רון"))); } },
        { "TblCurrency", "Currency_Code", "האם למחוק את המטבע?",
            [&] {
                return DeleteListRow<CCurrencyListDlg>(Insert(
                    QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName) VALUES ('אירו', 'EUR')"),
                    QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code")));
            } },
        { "TblBank", "Bank_Code", "האם למחוק את הבנק?",
            [&] {
                return DeleteListRow<CBankListDlg>(
                    Insert(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES ('99', 'בנק נוסף')"),
                        QStringLiteral("TblBank"), QStringLiteral("Bank_Code")));
            } },
        { "TblExpenseType", "ExpenseType_Code", "האם למחוק את הפריט?",
            [&] {
                Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Desc) VALUES ('משרד')"));
                DeleteEntry<CExpenseTypesDlg>(IDC_EXPTYPE_LIST, IDC_EXPTYPE_DELETE, QStringLiteral("משרד"));
                return LastCode(QStringLiteral("TblExpenseType"), QStringLiteral("ExpenseType_Code"));
            } },
        { "TblWorkStatus", "Status_Code", "האם למחוק את הסטטוס?",
            [&] {
                Exec(QStringLiteral("INSERT INTO TblWorkStatus (Status_Name) VALUES ('ממתין ללקוח')"));
                DeleteEntry<CStatusesDlg>(
                    IDC_STATUS_LIST, IDC_STATUS_DELETE, QStringLiteral("ממתין ללקוח"), IDC_STATUS_KIND);
                return LastCode(QStringLiteral("TblWorkStatus"), QStringLiteral("Status_Code"));
            } },
        { "TblTariff", "Tariff_Code", "האם למחוק את התעריפון?",
            [&] {
                const long shown = AddTariff(customer, QStringLiteral("א")); // the first by name is shown
                AddTariff(customer, QStringLiteral("ב"));
                driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
                    d.Click(IDC_TARIFF_DELETE);
                    EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("א"));
                    EXPECT_TRUE(d.IsEnabled(IDC_TARIFF_DELETE));
                    return d.Click(IDCANCEL);
                });
                Run<CCustomerListDlg>([](CCustomerListDlg& d) {
                    d.Click(IDC_LIST_EDIT);
                    return d.Click(IDCANCEL);
                });
                return shown;
            } },
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.table);
        const QString table = QString::fromLatin1(kind.table);
        // "IF NOT EXISTS" and "IF EXISTS" make a kept connection whose schema is older than the last trigger
        // change read the schema again rather than answer from its old copy.
        Exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS RefuseDelete BEFORE DELETE ON %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(table));
        AnswerMessage(QString::fromUtf8(kind.question), IDOK);
        AnswerMessage(kRecordError);
        const qsizetype messagesBefore = Messages().size();
        const long code = kind.deleteIt();
        EXPECT_EQ(
            Scalar(
                QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(table, QLatin1String(kind.key)).arg(code))
                .toInt(),
            1);
        EXPECT_EQ(Messages().mid(messagesBefore).filter(kRecordError).size(), 1);
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS RefuseDelete"));
    }
}
