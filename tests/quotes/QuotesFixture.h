#pragma once

#include "tests/support/VaroxFixture.h"

#include <functional>

class CQuoteListDlg;

// The quotes' tests: the main program's resources and small builders for quotes and works.
class QuotesTest : public VaroxTest {
protected:
    void SetUp() override;

    // A quote row (Work_IsOffer Yes) with a number, a status and its two dates ("YYYY-MM-DD").
    long AddQuote(long customer, long num, long status = 1, const QString& issue = QStringLiteral("2026-12-01"),
        const QString& due = QStringLiteral("2026-12-01"));
    // A work row whose quote code is offer (a null QVariant stores NULL).
    long AddWork(long customer, long num, const QVariant& offer);
    // Runs the quotes list with its presets set by mode; script acts on the running list.
    void RunList(const std::function<void(CQuoteListDlg&)>& mode, std::function<int(CQuoteListDlg&)> script);
};
