#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

// The texts of one list row, kept together as UTF-8 in one block. A list of tens of thousands of rows
// is filled with the texts as the database stores them, one allocation a row, and a text becomes a
// QString only when it is shown or read. A null text (QString()) stays null.
class ListCells {
public:
    ListCells() = default;
    ListCells(std::initializer_list<QAnyStringView> texts);
    ListCells(const QStringList& texts);
    // The first text, then the others: one row of a list fill, its block allocated once at its exact size.
    ListCells(QAnyStringView first, std::initializer_list<QAnyStringView> others);

    // Room for the rows of fills: their blocks side by side in large chunks, so that tens of thousands of
    // rows take a few hundred allocations, written in order. A row shares its chunk until it is changed.
    // The arena keeps every chunk it made: one that no row holds any more is written again by a later fill,
    // which so writes into memory the process has, not into pages new to it. Release ends a fill: the next
    // one starts on the chunks no row holds.
    class Arena {
    public:
        ListCells Make(QAnyStringView first, std::initializer_list<QAnyStringView> others);
        void Release();

    private:
        static constexpr qsizetype kChunk = 64 * 1024;
        // Makes the current chunk one of at least room bytes that no row holds.
        void takeChunk(qsizetype room);

        QList<QByteArray> m_chunks;
        qsizetype m_current = -1; // the chunk being written; -1 between fills
        char* m_base = nullptr;
        qsizetype m_used = 0;
    };

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The text at index; a null QString outside the row.
    QString value(qsizetype index) const;
    QStringList toStringList() const;

    // Room for this many bytes of texts more, so that a row built text by text is allocated once.
    void reserve(qsizetype bytes);
    void append(QAnyStringView text);
    void insert(qsizetype index, QAnyStringView text); // at the end when index is past it
    void removeAt(qsizetype index);
    // Sets the text at index, with null texts before it when the row is shorter.
    void set(qsizetype index, QAnyStringView text);

    // The room one text takes, at most (UTF-16 texts counted as plain ASCII: anything else grows the block).
    static qsizetype Room(QAnyStringView text);

    friend bool operator==(const ListCells& left, const ListCells& right)
    {
        return left.m_count == right.m_count && left.m_bytes == right.m_bytes;
    }

private:
    qsizetype offsetOf(qsizetype index) const;
    // Writes one text (its length, then its bytes) at the end of the block.
    void put(QAnyStringView text);
    // Writes the texts, the block grown once.
    template <class Texts> void putAll(const Texts& texts);

    // Text after text: its length in bytes as a 32-bit number (-1 for a null text), then its UTF-8 bytes.
    QByteArray m_bytes;
    qsizetype m_count = 0;
};
