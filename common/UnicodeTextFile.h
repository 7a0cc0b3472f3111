#pragma once

#include <QFile>
#include <QString>
#include <optional>

// A line-oriented text file that reads UTF-16LE with a byte-order mark, UTF-8 (with or without
// its mark) or code-page text, recognised when it is opened for reading, and writes UTF-16LE
// with a byte-order mark or code-page text, as the caller asks when opening. No line ends are
// translated: a writer puts "\r\n" where it wants one, a reader gets its lines without them.
class CUnicodeTextFile {
public:
    // Open flags.
    static constexpr quint32 modeRead = 0x0000;
    static constexpr quint32 modeWrite = 0x0001;
    static constexpr quint32 modeCreate = 0x1000;
    static constexpr quint32 modeNoTruncate = 0x2000;
    static constexpr quint32 typeText = 0x4000;
    static constexpr quint32 typeBinary = 0x8000;
    // Write UTF-16LE with a byte-order mark.
    static constexpr quint32 modeUnicode = 0x20000;

    // Code page values of m_nCodePage.
    static constexpr int codePageAnsi = -1; // Windows-1255
    static constexpr int codePageUtf8 = 65001;

    CUnicodeTextFile() = default;
    CUnicodeTextFile(const CUnicodeTextFile&) = delete;
    CUnicodeTextFile& operator=(const CUnicodeTextFile&) = delete;

    // Returns false when the file cannot be opened (for reading: when it is no regular file, such as a
    // pipe, which would wait for a writer). modeCreate without modeNoTruncate
    // creates or empties the file; modeWrite alone needs an existing file. A file opened
    // for reading is read as UTF-16LE when it starts with FF FE (m_bUnicode), as UTF-8 when
    // it starts with EF BB BF or is valid UTF-8 throughout (m_nCodePage becomes
    // codePageUtf8), and otherwise in m_nCodePage.
    bool Open(const QString& path, quint32 flags);
    // One line without its line end; false at the end of the file.
    bool ReadString(QString& text);
    // Writes the text unchanged (a byte-order mark first at position 0 in Unicode mode);
    // false when not all of it could be written.
    bool WriteString(const QString& text);
    qint64 SeekToEnd();
    void Close();

    // True when the file can be read and starts with the bytes FF FE.
    static bool IsFileUnicode(const QString& path);
    // The text in a code page, "#" for every character it cannot hold; empty for an unknown code page.
    static QByteArray Encode(const QString& text, int codePage = codePageAnsi);
    // The bytes of a file written with modeUnicode that holds the text: the byte-order mark, then UTF-16LE.
    static QByteArray EncodeUnicode(const QString& text);
    // Code-page bytes as text, each byte on its own; a byte the code page does not define becomes
    // U+FFFD. Nothing when the code page is unknown.
    static std::optional<QString> Decode(const QByteArray& bytes, int codePage);

    bool m_bUnicode = false;
    quint32 m_nFlags = 0;
    int m_nCodePage = codePageAnsi;

private:
    bool readUnicodeLine(QString& text);
    bool readCodePageLine(QString& text);
    void recogniseUtf8();

    QFile m_file;
};
