#include "platform/afx/IniFile.h"

#include "platform/afx/RegularFile.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isSectionLine(const QString& trimmed)
{
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString sectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

// The key of a "key=value" line, or an empty text for other lines.
QString keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return {};
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';'))
        return {};
    return line.left(eq).trimmed();
}

// The characters of the bytes 0x80 to 0xFF in Windows-1255, each byte on its own (whole lines would
// let the converter compose a letter with its points). A byte the code page leaves unassigned
// becomes U+FFFD.
const std::array<char16_t, 128>& windows1255Table()
{
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t {};
        t.fill(0xFFFD);
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1255");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return t;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            char in = char(byte);
            char16_t out[4] = {};
            char* inPtr = &in;
            size_t inLeft = 1;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)) {
                iconv(cd, nullptr, nullptr, &outPtr, &outLeft); // what the converter held back
                if (sizeof out - outLeft == 2)
                    t[size_t(byte - 0x80)] = out[0];
            }
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

QString fromWindows1255(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x80 ? QChar(byte) : QChar(windows1255Table()[byte - 0x80]);
    }
    return text;
}

// Eight-bit text: UTF-8 where it is, Windows-1255 for every line that is not.
QString fromEightBit(const QByteArray& bytes)
{
    QStringDecoder whole(QStringConverter::Utf8);
    QString text = whole(bytes);
    if (!whole.hasError())
        return text;
    text.clear();
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString decoded = utf8(line);
        text += utf8.hasError() ? fromWindows1255(line) : decoded;
        if (end < bytes.size())
            text += u'\n';
        start = end + 1;
    }
    return text;
}

qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Holds an exclusive lock on the lock file while it lives.
class LockGuard {
public:
    explicit LockGuard(int fd)
        : m_fd(fd)
    {
        if (m_fd < 0)
            return;
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_fd = -1;
                return;
            }
        }
    }
    ~LockGuard()
    {
        if (m_fd >= 0)
            flock(m_fd, LOCK_UN);
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;
    bool Locked() const { return m_fd >= 0; }

private:
    int m_fd;
};

quint64 readGeneration(int fd)
{
    quint64 generation = 0;
    if (fd < 0 || pread(fd, &generation, sizeof generation, 0) != ssize_t(sizeof generation))
        return 0;
    return generation;
}
}

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

IniFile::~IniFile()
{
    closeLock();
}

void IniFile::SetPath(const QString& path)
{
    if (path == m_path)
        return;
    closeLock();
    m_path = path;
    m_loaded = false;
    m_lines.clear();
}

void IniFile::closeLock()
{
    if (m_lockFd >= 0)
        close(m_lockFd);
    m_lockFd = -1;
}

// The lock file beside the INI, opened once and kept; create: made when missing (a writer).
// A lock file that was removed or replaced meanwhile is opened afresh, so every program locks the
// same file.
int IniFile::lockFile(bool create) const
{
    if (m_locked)
        return m_lockFd; // held: never closed under the lock
    const QByteArray lockPath = QFile::encodeName(m_path + QStringLiteral(".lock"));
    struct stat onDisk { };
    const bool exists = ::stat(lockPath.constData(), &onDisk) == 0;
    if (m_lockFd >= 0) {
        struct stat open { };
        if (exists && fstat(m_lockFd, &open) == 0 && open.st_ino == onDisk.st_ino && open.st_dev == onDisk.st_dev)
            return m_lockFd;
        close(m_lockFd);
        m_lockFd = -1;
    }
    if (!exists && !create)
        return -1;
    m_lockFd = ::open(lockPath.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    // Another user's lock file still locks (a lock needs no write access); only its count of
    // writes stays as it is, and this program then reads the file again after its own writes.
    if (m_lockFd < 0 && exists)
        m_lockFd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
    return m_lockFd;
}

IniFile::Stamp IniFile::currentStamp() const
{
    Stamp stamp;
    struct stat info { };
    if (::stat(QFile::encodeName(m_path).constData(), &info) == 0) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = nanoseconds(info.st_mtim);
        stamp.changed = nanoseconds(info.st_ctim);
    }
    stamp.generation = readGeneration(lockFile(false));
    return stamp;
}

void IniFile::load(const Stamp& stamp) const
{
    m_lines.clear();
    m_values.clear();
    m_encoding = Encoding::Utf8;
    m_stamp = stamp;
    m_loaded = true;
    QFile file(m_path);
    if (!AfxOpenRegularFile(file))
        return;
    ++m_fileReads;
    const QByteArray bytes = file.readAll();
    QString text;
    const bool markLE = bytes.startsWith("\xFF\xFE");
    const bool markBE = bytes.startsWith("\xFE\xFF");
    // Without a mark, UTF-16 shows itself by a zero byte beside the first (ASCII) character.
    const bool bareLE = !markLE && !markBE && bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0;
    const bool bareBE = !markLE && !markBE && bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0;
    if (markLE || markBE || bareLE || bareBE) {
        m_encoding = Encoding::Utf16;
        QStringDecoder decoder(markLE || bareLE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(QByteArrayView(bytes).sliced(markLE || markBE ? 2 : 0));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8WithMark;
        text = fromEightBit(bytes.mid(3));
    } else {
        text = fromEightBit(bytes);
    }
    text.replace(u"\r\n"_qs, u"\n"_qs);
    m_lines = text.split(u'\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    buildIndex();
}

const QList<QString>& IniFile::lines() const
{
    const Stamp stamp = currentStamp();
    if (!m_loaded || !(stamp == m_stamp))
        load(stamp);
    return m_lines;
}

// Sections and keys compare without case: both folded, with a line break (which neither can hold)
// between them.
QString IniFile::indexKey(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + u'\n' + key.trimmed().toCaseFolded();
}

// Every value by its section and key; where a key is there twice, the first one counts.
void IniFile::buildIndex() const
{
    m_values.clear();
    QString section;
    bool inSection = false;
    for (const QString& line : m_lines) {
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed)) {
            section = sectionName(trimmed);
            inSection = true;
            continue;
        }
        const QString lineKey = keyOf(line);
        if (!inSection || lineKey.isEmpty())
            continue;
        const QString found = indexKey(section, lineKey);
        if (!m_values.contains(found))
            m_values.insert(found, line.mid(line.indexOf(u'=') + 1).trimmed());
    }
}

std::optional<QString> IniFile::lookup(const QString& section, const QString& key) const
{
    lines();
    const auto found = m_values.constFind(indexKey(section, key));
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return lookup(section, key).value_or(def);
}

int IniFile::ReadInt(const QString& section, const QString& key, int def) const
{
    const std::optional<QString> value = lookup(section, key);
    if (!value)
        return def;
    // As the Windows function: the leading decimal number, 0 when there is none.
    QString digits;
    const QString v = *value;
    qsizetype i = 0;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+'))
        digits += v[i++];
    while (i < v.size() && v[i].isDigit())
        digits += v[i++];
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : 0;
}

bool IniFile::HasKey(const QString& section, const QString& key) const
{
    return lookup(section, key).has_value();
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (value.contains(u'\n') || value.contains(u'\r') || key.isEmpty())
        return false;
    const int fd = lockFile(true);
    const LockGuard lock(fd);
    if (!lock.Locked())
        return false;
    m_locked = true;
    const auto unlocked = qScopeGuard([this] { m_locked = false; });
    // Under the lock: the file as the last writer left it.
    QList<QString> edited = lines();
    const QString entry = key + u'=' + value;

    qsizetype sectionStart = -1;
    qsizetype sectionEnd = -1; // one past the last non-empty line of the section
    bool inSection = false;
    for (qsizetype i = 0; i < edited.size(); ++i) {
        const QString trimmed = edited[i].trimmed();
        if (isSectionLine(trimmed)) {
            if (inSection)
                break;
            inSection = sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!trimmed.isEmpty())
            sectionEnd = i + 1;
        const QString lineKey = keyOf(edited[i]);
        if (!lineKey.isEmpty() && lineKey.compare(key, Qt::CaseInsensitive) == 0) {
            edited[i] = lineKey + u'=' + value;
            sectionStart = -2; // written in place
            break;
        }
    }
    if (sectionStart >= 0) {
        edited.insert(sectionEnd, entry);
    } else if (sectionStart == -1) {
        edited.append(u'[' + section + u']');
        edited.append(entry);
    }

    QString text;
    for (const QString& line : edited)
        text += line + QStringLiteral("\r\n");
    QByteArray out;
    switch (m_encoding) {
    case Encoding::Utf16:
        out = QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE)(text);
        break;
    case Encoding::Utf8WithMark:
        out = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf8:
        out = text.toUtf8();
        break;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return false;
    // Tells the other programs that the file changed, even where its size and times cannot.
    const quint64 generation = readGeneration(fd) + 1;
    if (pwrite(fd, &generation, sizeof generation, 0) != ssize_t(sizeof generation))
        m_loaded = false;
    m_lines = edited;
    buildIndex();
    m_stamp = currentStamp();
    return true;
}

bool IniFile::WriteInt(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}
