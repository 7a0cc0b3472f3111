/*
 * Packs the texts of a row into one byte block and turns them back into QStrings on request. A row
 * whose texts are all ASCII or already UTF-8 is measured first and written in one pass; when one
 * text needs encoding, put builds the row text by text. The arena writes measured rows one behind
 * the other into shared chunks. Reading and editing inside a row go through offsetOf, which walks
 * the lengths, so m_count and the block must change together.
 */
#include "platform/afx/ListCells.h"

#include <QStringEncoder>
#include <algorithm>
#include <numeric>
#include <cstring>

namespace {
using Length = qint32;
constexpr qsizetype kHeader = sizeof(Length);
constexpr Length kNull = -1;

char16_t unit(char c)
{
    // Through uchar, as a signed char above 0x7F would turn negative: byte 0xE9 gives 0x00E9, not
    // 0xFFE9.
    return uchar(c);
}

char16_t unit(QChar c)
{
    return c.unicode();
}

Length lengthAt(const char* at)
{
    Length length = 0;
    // Copied rather than read through a pointer, as a length can start at any byte: after a first
    // text of 3 bytes the next length stands at offset 7.
    std::memcpy(&length, at, kHeader);
    return length;
}
}

template <class Texts> void ListCells::putAll(const Texts& texts)
{
    qsizetype room = 0;
    for (const auto& text : texts)
        room += Room(text);
    m_bytes.reserve(m_bytes.size() + room);
    for (const auto& text : texts)
        put(text);
}

ListCells::ListCells(std::initializer_list<QAnyStringView> texts)
{
    putAll(texts);
}

ListCells::ListCells(const QStringList& texts)
{
    putAll(texts);
}

namespace {
// The bytes a text takes as it is: its size when it is UTF-8 or ASCII, -1 when it must be encoded.
qsizetype plainSize(QAnyStringView text)
{
    return text.visit([](auto view) -> qsizetype {
        // UTF-8 needs no scan, since the block holds UTF-8 anyway. The other kinds pass only when
        // each unit is below 0x80, where one unit is one byte.
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            return view.size();
        const bool ascii = std::all_of(view.begin(), view.end(), [](auto c) { return unit(c) < 0x80; });
        return ascii ? view.size() : -1;
    });
}

// The block a row of plain texts takes, or -1 when one of them needs encoding.
qsizetype plainRoom(QAnyStringView first, std::initializer_list<QAnyStringView> others)
{
    qsizetype room = plainSize(first);
    if (room < 0)
        return -1;
    // The texts "ab" and "c" take 4 + 2 + 4 + 1 = 11 bytes.
    room += kHeader;
    for (QAnyStringView text : others) {
        const qsizetype size = plainSize(text);
        if (size < 0)
            return -1;
        room += kHeader + size;
    }
    return room;
}

// Writes plain texts, each its length and then its bytes, from out on.
void writePlain(char* out, QAnyStringView first, std::initializer_list<QAnyStringView> others)
{
    // out needs the bytes that plainRoom counted for these same texts.
    const auto write = [&out](QAnyStringView text) {
        // A null text writes -1 and an empty one 0, which keeps the two apart when they are read.
        const Length length = text.isNull() ? kNull : Length(text.size());
        std::memcpy(out, &length, kHeader);
        out += kHeader;
        text.visit([&out](auto view) {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
                std::memcpy(out, view.data(), size_t(view.size()));
                out += view.size();
            } else {
                for (auto c : view)
                    *out++ = char(unit(c));
            }
        });
    };
    write(first);
    for (QAnyStringView text : others)
        write(text);
}
}

ListCells::ListCells(QAnyStringView first, std::initializer_list<QAnyStringView> others)
{
    const qsizetype room = plainRoom(first, others);
    if (room >= 0) {
        m_bytes.resize(room);
        writePlain(m_bytes.data(), first, others);
        m_count = 1 + qsizetype(others.size());
        return;
    }
    // Only an estimate: a UTF-16 text is counted at one byte a character, and put grows the block
    // when it needs more.
    m_bytes.reserve(Room(first) + std::accumulate(others.begin(), others.end(), qsizetype(0),
                                      [](qsizetype total, QAnyStringView text) { return total + Room(text); }));
    put(first);
    for (QAnyStringView text : others)
        put(text);
}

void ListCells::Arena::takeChunk(qsizetype room)
{
    // The search only goes forward, so a chunk passed over in this fill is not tried again until
    // Release sets m_current back.
    qsizetype found = m_current + 1;
    // Only the arena holds a chunk whose rows are all gone.
    while (found < m_chunks.size() && (!m_chunks[found].isDetached() || m_chunks[found].size() < room))
        ++found;
    // A row larger than kChunk gets a chunk of its own size: a room of 70000 makes 70000 bytes,
    // not 65536.
    if (found == m_chunks.size())
        m_chunks.append(QByteArray(std::max(kChunk, room), Qt::Uninitialized));
    m_current = found;
    m_base = m_chunks[found].data(); // taken while the chunk is unshared: data() would copy it later
    m_used = 0;
}

ListCells ListCells::Arena::Make(QAnyStringView first, std::initializer_list<QAnyStringView> others)
{
    const qsizetype room = plainRoom(first, others);
    // The encoded size is not known beforehand, so such a row gets a block of its own outside the
    // chunks.
    if (room < 0)
        return ListCells(first, others);
    if (m_current < 0 || m_chunks[m_current].size() - m_used < room)
        takeChunk(room);
    char* at = m_base + m_used;
    writePlain(at, first, others);
    m_used += room;
    // The row's block is its part of the chunk: one more reference to the chunk, freed with its last row.
    // Changing the row later copies its part out first, as any shared QByteArray does.
    QByteArray::DataPointer& chunk = m_chunks[m_current].data_ptr();
    // The DataPointer built below takes over a reference without counting it, so it is counted
    // here. Otherwise the chunk could be freed or written again while the row still reads it.
    chunk.d_ptr()->ref();
    ListCells cells;
    cells.m_bytes = QByteArray(QByteArray::DataPointer(chunk.d_ptr(), at, room));
    cells.m_count = 1 + qsizetype(others.size());
    return cells;
}

void ListCells::Arena::Release()
{
    // The chunks stay in m_chunks. With -1 the next Make calls takeChunk, which looks through them
    // from the first.
    m_current = -1;
    m_base = nullptr;
    m_used = 0;
}

qsizetype ListCells::Room(QAnyStringView text)
{
    return kHeader + text.size(); // bytes of UTF-8 or Latin-1, characters of UTF-16
}

qsizetype ListCells::offsetOf(qsizetype index) const
{
    const char* bytes = m_bytes.constData();
    qsizetype offset = 0;
    // A null text's -1 counts as no bytes: for "ab", null and "c" the offsets are 0, 6 and 10.
    // index may equal m_count, which gives the end of the block, but must not exceed it.
    for (qsizetype i = 0; i < index; ++i)
        offset += kHeader + std::max<Length>(0, lengthAt(bytes + offset));
    return offset;
}

QString ListCells::value(qsizetype index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const qsizetype offset = offsetOf(index);
    const Length length = lengthAt(m_bytes.constData() + offset);
    if (length == kNull)
        return {};
    // The length is passed along because no zero byte ends a text; the next length can follow it
    // directly.
    return QString::fromUtf8(m_bytes.constData() + offset + kHeader, length);
}

QStringList ListCells::toStringList() const
{
    QStringList texts;
    texts.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        texts.append(value(i));
    return texts;
}

void ListCells::reserve(qsizetype bytes)
{
    // QByteArray::reserve takes a total, so the present size is added.
    m_bytes.reserve(m_bytes.size() + bytes);
}

void ListCells::put(QAnyStringView text)
{
    const qsizetype start = m_bytes.size();
    ++m_count;
    if (text.isNull()) {
        m_bytes.resize(start + kHeader);
        std::memcpy(m_bytes.data() + start, &kNull, kHeader);
        return;
    }
    qsizetype written = 0;
    text.visit([&](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QUtf8StringView>) {
            written = view.size();
            m_bytes.resize(start + kHeader + written);
            std::memcpy(m_bytes.data() + start + kHeader, view.data(), size_t(written));
        } else {
            // Numbers, dates and codes are plain ASCII, copied as they are; anything else is encoded.
            const bool ascii = std::all_of(view.begin(), view.end(), [](auto c) { return unit(c) < 0x80; });
            if (ascii) {
                written = view.size();
                m_bytes.resize(start + kHeader + written);
                char* out = m_bytes.data() + start + kHeader;
                for (auto c : view)
                    *out++ = char(unit(c));
            } else {
                // A Latin-1 text widened first: there is no direct encoder for it, and it is rare here.
                const auto wide = [&view] {
                    if constexpr (std::is_same_v<View, QStringView>)
                        return view;
                    else
                        return view.toString();
                }();
                QStringEncoder encoder(QStringEncoder::Utf8);
                // requiredSpace is an upper bound, so the block is cut afterwards to the bytes
                // really written.
                m_bytes.resize(start + kHeader + encoder.requiredSpace(wide.size()));
                char* out = m_bytes.data() + start + kHeader;
                written = encoder.appendToBuffer(out, wide) - out;
                m_bytes.resize(start + kHeader + written);
            }
        }
    });
    // Written last, since an encoded text's length is known only now: "é" is one character but 2
    // bytes. data() is asked again because a resize can move the block.
    const Length length = Length(written);
    std::memcpy(m_bytes.data() + start, &length, kHeader);
}

void ListCells::append(QAnyStringView text)
{
    put(text);
}

void ListCells::insert(qsizetype index, QAnyStringView text)
{
    if (index >= m_count) {
        put(text);
        return;
    }
    index = std::max<qsizetype>(0, index);
    const qsizetype offset = offsetOf(index);
    const QByteArray tail = m_bytes.mid(offset);
    const qsizetype after = m_count - index;
    m_bytes.truncate(offset);
    // put counts up by one, so the count first drops to the texts before index: inserting at 1
    // into 3 texts takes it to 1, 2 and then 4.
    m_count = index;
    put(text);
    m_bytes.append(tail);
    m_count += after;
}

void ListCells::removeAt(qsizetype index)
{
    if (index < 0 || index >= m_count)
        return;
    const qsizetype offset = offsetOf(index);
    m_bytes.remove(offset, kHeader + std::max<Length>(0, lengthAt(m_bytes.constData() + offset)));
    --m_count;
}

void ListCells::set(qsizetype index, QAnyStringView text)
{
    while (m_count < index)
        put(QAnyStringView());
    // When index is just past the last text, removeAt does nothing and insert appends: setting 3
    // in a row of 1 text puts nulls at 1 and 2, then the text at 3.
    removeAt(index);
    insert(index, text);
}
