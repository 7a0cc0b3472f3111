#include "platform/afx/ListCells.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace {
using Length = qint32;
constexpr qsizetype kHeader = sizeof(Length);
constexpr Length kNull = -1;

char16_t unit(char c)
{
    return uchar(c);
}

char16_t unit(QChar c)
{
    return c.unicode();
}

Length lengthAt(const char* at)
{
    Length length = 0;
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

qsizetype ListCells::Room(QAnyStringView text)
{
    return kHeader + text.size(); // bytes of UTF-8 or Latin-1, characters of UTF-16
}

qsizetype ListCells::offsetOf(qsizetype index) const
{
    const char* bytes = m_bytes.constData();
    qsizetype offset = 0;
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
                m_bytes.resize(start + kHeader + encoder.requiredSpace(wide.size()));
                char* out = m_bytes.data() + start + kHeader;
                written = encoder.appendToBuffer(out, wide) - out;
                m_bytes.resize(start + kHeader + written);
            }
        }
    });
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
    removeAt(index);
    insert(index, text);
}
