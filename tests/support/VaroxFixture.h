#pragma once

#include "platform/afx/ModalDriver.h"
#include "platform/afx/WinApp.h"
#include "tests/support/ListRows.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class CDialog;

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '[' << texts.join(u'|').toStdString() << ']';
}

// A program folder of its own for each test: a fresh database made from the shipped schema, a
// varox.ini naming it, the current directory set there, a fixed clock, the message box installed and
// a modal driver whose unanswered dialogs fail the test.
class VaroxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Path(const QString& relative) const;
    QString DatabasePath() const { return Path(QStringLiteral("vc_db.sqlite")); }

    // Database helpers for arranging and checking (they go through the program's own layer).
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    void Exec(const QString& sql, const QVariantList& params = {});
    // The highest key of a table (the row added last).
    long LastCode(const QString& table, const QString& keyColumn);
    // A customer of the status (0 active, 1 inactive, 2 potential); its code.
    long AddCustomer(const QString& name, int status = 0);
    // Makes the program folder's database a small office as the generator makes a busy one: some forty
    // customers with their contacts and price lists, works, billing documents, vendors and expenses.
    void UseGeneratedOffice();
    // The look every program sets up (SetUpProgramLook): right to left, its font; the test's end puts the
    // direction back.
    void UseProgramLook();

    // One of the office's document-kind switches ("SecondDoc", "ProformaAsInvoice"), as the database keeps it.
    void SetDocumentKind(const QString& name, int value);
    // The test goes on as another PC of the same office: a program folder of its own (made inside the test's
    // folder, and the current directory) with a fresh varox.ini that names the same database.
    void UseOtherPc(const QString& name);

    // INI helpers (section "General").
    QString Ini(const QString& key, const QString& def = QString()) const;
    int IniInt(const QString& key, int def = 0) const;
    void SetIni(const QString& key, const QString& value);
    void SetIni(const QString& key, int value);

    // Answers the next message box whose text contains part with the given button (IDOK or IDCANCEL).
    void AnswerMessage(const QString& part, int button = 1);
    // The same, and while that message is on screen another program takes the database's write lock at once: no
    // transaction of ours holds the database while the user reads.
    void AnswerMessageWithDatabaseFree(const QString& part, int button = 1);
    // The texts of the message boxes shown so far.
    QStringList Messages() const;

    // The rows of a running dialog's list control, each as its column texts (column 0 first).
    static QList<QStringList> Rows(CDialog& dialog, int listId) { return ListRows(dialog, listId); }
    // Column c of every row.
    static QStringList Column(CDialog& dialog, int listId, int column) { return ListColumn(dialog, listId, column); }

    static QDateTime FixedNow() { return QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0)); }

    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<CWinApp> m_app;
    ModalDriver driver;
};
