#pragma once

#include "common/Money.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/Dialog.h"
#include "vatexport/VatLineCheck.h"
#include "vatexport/VatProblemsDlg.h"

#include <QStringList>

class DbOperation;
class CADORecordset;

// The one window of the VAT report export program: the user picks a kind of sales document and a
// calendar month, and "בצע" writes the month's detailed VAT report file (pcn874.txt in the program
// folder): an opening record, one line per sales document, per reversal of a cancelled document and
// per paid expense of the month, and a closing record, in Windows-1255 with CR LF line ends.
// A run that cannot read everything it needs writes no file; so does a run on a damaged database, one without
// the business's number, or one stopped by the user at the list of lines the tax authority would reject. The
// file is written whole or not at all: a run that cannot write it leaves an earlier file as it was.
class CVatExportDlg : public CDialog {
public:
    CVatExportDlg();

    // The totals of one run: sums of the lines' whole-shekel figures, so that they equal the lines.
    struct Totals {
        Money taxableSales = kZero; // sales lines with VAT: amounts
        Money salesVat = kZero; // the same lines: VAT
        Money exemptSales = kZero; // sales lines without VAT: amounts
        qint64 salesCount = 0;
        Money otherInputVat = kZero; // deductible VAT of expenses that are not fixed assets
        Money assetInputVat = kZero; // deductible VAT of fixed-asset expenses
        qint64 inputCount = 0;
        static constexpr Money kZero = Money::FromHundredths(0, Money::kHome);
    };

    // The table of the chosen document kind ("TblInvoice", "TblInvoiceDeal", "TblInvoiceRec").
    QString GetTableForKind();
    // The chosen month and year; both keep the caller's values when no month is chosen.
    void GetSelectedMonth(int& month, int& year);
    // Writes the file for that month of that table; false when the run failed (then no file was written).
    bool RunExport(const QString& table, int month, int year);

    static QString ResultPath();

    // Fixed-width fields. An alpha field: the text (the default number when empty) on one line (a line break or
    // another control character a space), padded on the right with "0" and cut to the width. The width counts the
    // bytes the file is written in, so a character that the code page writes as two (a letter and its point
    // stored as one character) or as "#" takes the room it is written in.
    static QString FormatAlpha(const QString& value, int defaultNumber, int width);
    // A number rounded to the decimals, digits zero-padded on the left without a point; a signed field
    // starts with "-" for a value below zero after rounding, "+" otherwise.
    static QString FormatNumeric(double value, int decimals, bool isSigned, int width);
    // A number held as text (a VAT number, an invoice number): its digits, zero-padded on the left. A
    // VAT number too long keeps its first digits; a reference number keeps its last ones.
    static QString FormatVatNumber(const QString& text);
    static QString FormatReference(const QString& text);

    // The records.
    static QString OpeningRecord(const QString& vatNumber, int month, int year, const Totals& totals);
    static QString ClosingRecord(const QString& vatNumber);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillCombos();
    void FillInvoiceKinds();
    void FillMonths();
    void OnSelChangeKind();
    void OnSysCommand(const AfxNotify& notify);
    void SetStatus(const QString& text);

    bool ExportSales(const QString& table, int month, int year, QStringList& lines, Totals& totals);
    bool ExportExpenses(int month, int year, QStringList& lines, Totals& totals);
    bool GetDefaultDealType(int income, QString& dealType);
    bool GetNumberOffset(const QString& table, qint64& offset);
    bool GetVatNumber(QString& vatNumber);
    // The business's number is there, long enough and the authority's digits, or the run is refused with a message.
    bool CheckBusinessNumber(const QString& vatNumber);
    // The lines the tax authority would reject, if any, and the user's choice: false to stop.
    bool ConfirmProblems();
    // One detail line: written with the entry type the layout wants for it, and named in the list of
    // problems when the layout would reject it. The fields show the amounts in whole shekels.
    QString DetailLine(VatLineCheck::Side side, const QString& dealType, const QString& vatNumber,
        const QDateTime& date, const QString& reference, const Money& vat, const Money& amount, const QString& name);
    bool WriteOpeningRecordAndAssemble(
        const QStringList& lines, const QString& vatNumber, int month, int year, const Totals& totals);

    // Opens the operation's connection, or shows 102; runs a query, or shows 103.
    static bool OpenDatabase(DbOperation& op);
    static bool OpenQuery(DbOperation& op, CADORecordset& rs, const QString& sql, const QVariantList& params = {});

    CComboBox m_comboKind;
    CComboBox m_comboMonth;
    QList<CVatProblemsDlg::Problem> m_problems; // of the current run
};
