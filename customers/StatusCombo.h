#pragma once

#include <QString>

class CComboBox;
class DbOperation;

// The status combo of a record's form, filled from one of the status tables (TblWorkStatus,
// TblInvoiceStatus): the statuses in name order with their codes as item data. A new record starts
// on the table's default status (Status_Default 1), a stored one on its own status, and the first
// item stands in when neither is listed. A record whose status is the cancelled one ("מבוטל") keeps
// it: the combo is disabled.
class CStatusCombo {
public:
    // False when the statuses could not be read (the message was shown). cancelled, when given, tells
    // whether the record's status is the cancelled one.
    static bool Fill(
        DbOperation& db, CComboBox& combo, const QString& table, bool isNew, long current, bool* cancelled = nullptr);
    // The same without the lock, for the records whose cancelled status is a status like any other
    // (quotes, subcontractor works).
    static bool FillUnlocked(DbOperation& db, CComboBox& combo, const QString& table, bool isNew, long current);
};
