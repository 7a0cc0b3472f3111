#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A CSV file of customers, read whole and checked before anything is shown or imported from it.
//
// The text is UTF-8 when it starts with a byte-order mark or is valid UTF-8 throughout, otherwise
// Windows-1255. Lines end at LF, a CR before it is dropped. The first line is the header; the data rows
// are the lines after it that hold something, so blank lines (also lines of only commas, quotes and
// blanks, which spreadsheets write for empty rows) never become customers.
//
// Fields are separated by commas with no quoting: a comma always separates, and double quotes are
// removed from every field. A field holds no control character: a CR inside a line, a tab, a vertical tab or a
// form feed is a space (AfxOneLineText), so that no text stored from the file breaks a line of a tax file.
class CsvFile {
public:
    enum class Status {
        Ok,
        CannotOpen,
        NotText, // control characters, or bytes that are no text in either encoding
        LineTooLong,
        NoHeader, // an empty file, or a first line that names no column
    };

    struct Row {
        QString text;
        qint64 endOffset = 0; // bytes of the file up to the end of this line
    };

    // No line of a customers file comes near this; a longer one means the file is something else.
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    Status Read(const QString& path);
    Status GetStatus() const { return m_status; }
    // The message for a failed read, Hebrew, for the user.
    QString ErrorText() const;

    const QString& Header() const { return m_header; }
    const QList<Row>& Rows() const { return m_rows; }
    qint64 Size() const { return m_size; }
    // True when both hold the same header and the same data rows, in the same order: what is shown and imported
    // from one is what would be from the other, whatever the encoding or the line ends.
    bool SameRows(const CsvFile& other) const;

    // The header's column names: the text up to each comma, then the rest cut the same way; a comma
    // at the very end adds no empty column.
    static QStringList SplitHeader(const QString& line);
    // Field n of a line, counted from 1: the text between the (n-1)-th and the n-th comma (or the end
    // of the line); an empty text for n = 0 and for a line with fewer fields.
    static QString Field(const QString& line, int n);
    // True when every field of the line is empty or blank.
    static bool IsBlank(const QString& line);

private:
    Status fail(Status status, int line = 0);

    Status m_status = Status::CannotOpen;
    int m_nBadLine = 0;
    QString m_header;
    QList<Row> m_rows;
    qint64 m_size = 0;
};
