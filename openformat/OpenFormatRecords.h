#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// What every record of one run repeats, and what the summary file says about the run.
struct OpenFormatHeader {
    QString vatNumber;
    QString primaryId; // "%Y%m%d%H%M%S" and the weekday (Sunday 0): 15 characters
    QString businessName;
    QString address;
    QString companyId;
    QString deductionId;
    QString softwareVersion;
    QString dataPath; // the run folder
    QDate from;
    QDate to;
    QDateTime processed;
};

// A document header: a work order or a billing document.
struct OpenFormatDocument {
    int type = 0; // 100 work order, 300 deal invoice, 305 tax invoice, 320 tax invoice/receipt, 400 receipt
    qint64 number = 0;
    QDate date;
    QString customerName;
    QString customerStreet;
    QString customerCity;
    QString customerPhone;
    qint64 customerCode = 0;
    double foreignAmount = 0;
    QString currencyCode; // blank for the home currency
    double net = 0;
    double vat = 0;
    double total = 0;
    bool cancelled = false;
};

// One line of a billing document: a unit of one of its works, or an amount of the document's own.
struct OpenFormatLine {
    int documentType = 100; // the line's document: the work order, or the billing document itself without one
    qint64 workNumber = 0; // the line's document's number: the work order's; the billing document is its base
    QDate date; // the line's document's date
    int lineNumber = 0;
    int baseType = 0;
    qint64 baseNumber = 0;
    QString description;
    QString unit;
    double quantity = 0;
    double price = 0; // the unit price before VAT, in shekels
    double total = 0; // the line's amount before VAT, in shekels, to the agora
    double vatPercent = 0;
};

// One payment of a receipt.
struct OpenFormatPayment {
    int type = 0;
    qint64 number = 0;
    int lineNumber = 0;
    QDate documentDate;
    QString payType;
    qint64 bankNumber = 0; // the bank's number in the bank table, which the payment dialog links to; 0 without
    QString bank; // a bank named as text, by payments stored before the link
    QString branch;
    QString account;
    QString cheque;
    QDate date;
    double amount = 0;
    QString cardType;
};

// The records of the uniform-structure files, each exactly its length (without the line end).
class OpenFormatRecords {
public:
    static constexpr int kA000Length = 466;
    static constexpr int kA100Length = 95;
    static constexpr int kC100Length = 444;
    static constexpr int kD110Length = 339;
    static constexpr int kD120Length = 222;
    static constexpr int kZ900Length = 110;

    static const char* SystemConstant() { return "&OF1.31&"; }
    static const char* RegistrationNumber() { return "00953816"; }
    static const char* SoftwareHouseVatNumber() { return "731946208"; }
    static QString SoftwareName();
    static QString SoftwareHouseName();

    static QByteArray A100(const OpenFormatHeader& header, int recordNumber);
    static QByteArray Z900(const OpenFormatHeader& header, int recordNumber);
    static QByteArray C100(const OpenFormatHeader& header, int recordNumber, const OpenFormatDocument& document);
    static QByteArray D110(const OpenFormatHeader& header, int recordNumber, const OpenFormatLine& line);
    static QByteArray D120(const OpenFormatHeader& header, int recordNumber, const OpenFormatPayment& payment);
    // The summary file's first line; the address is split into street, city and postal code.
    static QByteArray A000(const OpenFormatHeader& header, int totalRecords);
    // A count line of the summary file.
    static QByteArray Count(const char* code, int count);

    // Codes of the payment fields, from the free texts of the payments table. The bank and card texts are read on
    // one line (a control character a space, AfxOneLineText) before anything is taken from them. A bank text of three
    // characters at most is the bank's number; a longer one gives the code of the last of the banks' keywords it
    // contains (its letters lower-cased), 0 when none. The bank table's own names come first (BankNames).
    static int PayTypeCode(const QString& payType);
    static int BankCode(const QString& bank);
    static int CardCode(const QString& cardType);
    // The decimal digits at the start of a text after leading white space, a control character counting as a
    // space; 0 when there are none.
    static qint64 LeadingNumber(const QString& stored);
    // Rounds half away from zero to two decimals.
    static double RoundCents(double value);
    // The amount a built record states, in agorot: a C100's net (before VAT, after discount) and a D110's line
    // total. The check that a document's lines add up to its header reads them from the records as written.
    static qint64 C100Net(const QByteArray& record);
    static qint64 D110Total(const QByteArray& record);
};
