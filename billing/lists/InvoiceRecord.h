#pragma once

#include "common/RecordVersion.h"

#include <QDateTime>
#include <QString>

// One billing document as the lists load it into a details dialog and save it back: the dialog's
// record members under plain names. Amounts are in the document's own currency; totalNis is its total
// in shekels (a foreign-currency document only), shown and never saved: the save converts the own
// amounts by the one rule of DocumentAmounts.
struct InvoiceRecord {
    long code = 0;
    RecordVersion version; // what was read of the stored document, checked when it is saved
    QString subject;
    int customerCode = 0;
    QDateTime issue;
    QDateTime due;
    double net = 0;
    double vat = 0;
    double total = 0;
    double totalNis = 0;
    int statusCode = 0;
    int curr1Code = 0;
    QString curr1Name;
    int curr2Code = 0; // below 2: a home-currency document
    QString curr2Name;
    int abroad = 0;
    QString comment;
    double rate = 0;
    bool rateChanged = false; // the user typed or downloaded the rate: it becomes the currency's current rate
    QString extraDesc;
    double extraSum = 0;
    int extraType = 0;
    QString workCodes; // "0" and each work's code, "0,12,15"; empty: the links stay as they are
    int printed = 0;
    bool printingOriginal = false; // saved to be printed as an original now
    double vatRate = -1;
    double discountPercent = 0;
    int useCurr = 0;
    int archived = 0;
    int archiveChanged = 0;
    int lastRateUpdate = 0;
    int dealTypeCode = 0;
    // Receipts: "0" and the code of every listed payment; the key under which a new receipt's dialog run
    // stored the payments entered for it (0: none).
    QString payCodes;
    qint64 provisionalKey = 0;
    // The documents it is linked with: codes and shown numbers joined by ",".
    long taxInvoiceCode = 0;
    long recCode = 0;
    QString dealCodes;
    QString dealNumbers;
    QString taxCodes;
    QString taxNumbers;
};
