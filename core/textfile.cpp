#include "textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Bytes 128 to 159 of Windows-1252. The codes it leaves undefined stand for
// the C1 control characters of the same number, so every byte has a character.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 128-135
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 136-143
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 144-151
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 152-159
};

// Line breaks are converted on the bytes: CR and LF are single bytes in both
// encodings and never part of another character, and memchr finds them far
// faster than a loop over the characters.

qsizetype indexOfByte(QByteArrayView bytes, char byte, qsizetype from)
{
    if (from >= bytes.size())
        return -1;
    const void *found = std::memchr(bytes.data() + from, byte, size_t(bytes.size() - from));
    return found ? static_cast<const char *>(found) - bytes.data() : -1;
}

qsizetype countByte(QByteArrayView bytes, char byte)
{
    qsizetype count = 0;
    for (qsizetype at = indexOfByte(bytes, byte, 0); at >= 0; at = indexOfByte(bytes, byte, at + 1))
        ++count;
    return count;
}

// The CR LF pairs among the bytes.
qsizetype countCrLf(QByteArrayView bytes)
{
    qsizetype count = 0;
    for (qsizetype at = indexOfByte(bytes, '\n', 1); at >= 0; at = indexOfByte(bytes, '\n', at + 1))
        count += bytes[at - 1] == '\r';
    return count;
}

// Each LF becomes CR LF, also one that follows a CR: that CR stays a
// character of its line.
QByteArray lfToCrLf(QByteArrayView bytes, qsizetype lineFeeds)
{
    QByteArray out(bytes.size() + lineFeeds, Qt::Uninitialized);
    char *to = out.data();
    qsizetype from = 0;
    for (qsizetype at = indexOfByte(bytes, '\n', 0); at >= 0; at = indexOfByte(bytes, '\n', from)) {
        std::memcpy(to, bytes.data() + from, size_t(at - from));
        to += at - from;
        *to++ = '\r';
        *to++ = '\n';
        from = at + 1;
    }
    std::memcpy(to, bytes.data() + from, size_t(bytes.size() - from));
    return out;
}

// Each CR LF becomes LF.
QByteArray crLfToLf(const QByteArray &bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    char *to = out.data();
    qsizetype from = 0;
    for (qsizetype at = indexOfByte(bytes, '\n', 1); at >= 0; at = indexOfByte(bytes, '\n', at + 1)) {
        if (bytes[at - 1] != '\r')
            continue;
        std::memcpy(to, bytes.constData() + from, size_t(at - 1 - from));
        to += at - 1 - from;
        from = at;
    }
    std::memcpy(to, bytes.constData() + from, size_t(bytes.size() - from));
    out.truncate(to + (bytes.size() - from) - out.constData());
    return out;
}

// UTF-8 cannot hold half of a surrogate pair. Texts rarely hold surrogates at
// all, so four characters at a time are checked for any first.
bool holdsNoLoneSurrogate(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *p = text.constData();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        // A lane is zero exactly where its character is a surrogate.
        const quint64 lanes = (word & 0xF800F800F800F800ULL) ^ 0xD800D800D800D800ULL;
        if ((lanes - 0x0001000100010001ULL) & ~lanes & 0x8000800080008000ULL)
            return text.isValidUtf16();
    }
    for (; i < n; ++i)
        if (p[i].isSurrogate())
            return text.isValidUtf16();
    return true;
}

// The line breaks of a document, as the reader of its file will count them.
struct BreakCounts
{
    qsizetype crLf = 0;         // CR LF pairs
    qsizetype loneLf = 0;       // LFs that do not follow a CR
    qsizetype crBeforeCrLf = 0; // CR LF pairs that follow another CR
};

BreakCounts countBreaks(const QString &text)
{
    BreakCounts counts;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1)) {
        if (at > 0 && text[at - 1] == u'\r') {
            ++counts.crLf;
            counts.crBeforeCrLf += at > 1 && text[at - 2] == u'\r';
        } else {
            ++counts.loneLf;
        }
    }
    return counts;
}

// Written with LF breaks, each CR LF becomes an LF and a CR before it makes a
// CR LF of the file; the file reads back as the document when those LFs are
// the majority (or there are none) and the document had no lone LF, which
// would come back as a line break.
bool readsBackWithLf(const BreakCounts &counts)
{
    return counts.loneLf == 0 && (counts.crLf == 0 || counts.crLf > 2 * counts.crBeforeCrLf);
}

// Written as they are, the breaks read back unless lone LFs are the majority.
bool readsBackAsIs(const BreakCounts &counts)
{
    return counts.loneLf <= counts.crLf;
}

// The length of the UTF-8 sequence that starts at p[0] (a byte above 0x7F),
// or 0 where none does. The range of the first continuation byte rules out
// overlong forms, surrogates and code points above U+10FFFF.
int utf8SequenceLength(const unsigned char *p, qsizetype available)
{
    const unsigned char lead = p[0];
    int continuation = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
    } else if (lead == 0xE0) {
        continuation = 2;
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        continuation = 2;
    } else if (lead == 0xED) {
        continuation = 2;
        high = 0x9F;
    } else if (lead == 0xF0) {
        continuation = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        continuation = 3;
    } else if (lead == 0xF4) {
        continuation = 3;
        high = 0x8F;
    } else {
        return 0;
    }
    if (available <= continuation || p[1] < low || p[1] > high)
        return 0;
    for (int k = 2; k <= continuation; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return continuation + 1;
}

bool holdsUtf8Sequence(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (p[i] >= 0x80 && utf8SequenceLength(p + i, bytes.size() - i) > 0)
            return true;
    return false;
}

QString tooLarge(qint64 size)
{
    const QLocale locale = QLocale::system();
    const QString limit = locale.toString(MaximumTextFileSize);
    if (size > MaximumTextFileSize)
        return QCoreApplication::translate("TextFile", "File too large: %1 bytes, more than the "
                                                       "%2 bytes (256 MiB) a document can hold")
            .arg(locale.toString(size), limit);
    return QCoreApplication::translate("TextFile",
                                       "File too large: more than the %1 bytes (256 MiB) a "
                                       "document can hold")
        .arg(limit);
}

// Reads to the end in chunks, one byte past the limit at most, so a file that
// reports no size or a wrong one, or a stream that never ends, is refused
// instead of filling the memory. `expectedSize` sizes the first buffer.
bool readBounded(int descriptor, qint64 expectedSize, DecodedText &content, QString &error)
{
    // Reads ask for whole chunks: some files of the system refuse a read
    // that does not fit their record size.
    constexpr qint64 Chunk = qint64(1) << 16;
    const qint64 ceiling = MaximumTextFileSize + Chunk;
    QByteArray bytes(std::min((expectedSize / Chunk + 1) * Chunk, ceiling), Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        if (size > MaximumTextFileSize) {
            error = tooLarge(-1);
            return false;
        }
        if (size == bytes.size())
            bytes.resize(std::min(2 * size, ceiling));
        const ssize_t count = read(descriptor, bytes.data() + size, size_t(bytes.size() - size));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            error = systemErrorText(errno);
            return false;
        }
        if (count == 0)
            break;
        size += count;
    }
    bytes.truncate(size);
    content = decodeTextFile(bytes);
    return true;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight plain ASCII bytes at a time: most text is mostly ASCII.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8SequenceLength(p + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QChar windows1252Character(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? QChar(Windows1252High[byte - 0x80])
                                         : QChar(char16_t(byte));
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = windows1252Character(byte);
    }
    return text;
}

bool toWindows1252(const QString &text, QByteArray &bytes)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = char(c);
            continue;
        }
        int byte = -1;
        for (int k = 0; k < 32; ++k) {
            if (Windows1252High[k] == c) {
                byte = 0x80 + k;
                break;
            }
        }
        if (byte < 0)
            return false;
        out[i] = char(byte);
    }
    bytes = out;
    return true;
}

DecodedText decodeTextFile(const QByteArray &bytes)
{
    DecodedText out;
    const qsizetype lineFeeds = countByte(bytes, '\n');
    const qsizetype crLfs = countCrLf(bytes);
    const bool linuxLines = lineFeeds == 0 || lineFeeds - crLfs > crLfs;
    out.format.lineBreaks = linuxLines ? TextLineBreaks::Lf : TextLineBreaks::AsIs;
    const QByteArray lines = linuxLines && lineFeeds > 0 ? lfToCrLf(bytes, lineFeeds) : bytes;
    if (isValidUtf8(bytes)) {
        out.format.encoding = TextEncoding::Utf8;
        out.format.byteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
        const QByteArrayView body = out.format.byteOrderMark
            ? QByteArrayView(lines).sliced(Utf8ByteOrderMark.size())
            : QByteArrayView(lines);
        // A second byte-order mark is text, so the decoder must not drop it.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        out.text = decoder.decode(body);
    } else {
        out.format.encoding = TextEncoding::Windows1252;
        out.text = fromWindows1252(lines);
        out.holdsUtf8Sequences = holdsUtf8Sequence(bytes);
    }
    return out;
}

EncodedText encodeTextFile(const QString &text, const TextFileFormat &format)
{
    EncodedText out;
    out.format = format;
    if (format.encoding == TextEncoding::Windows1252) {
        out.format.byteOrderMark = false;
        if (toWindows1252(text, out.bytes)) {
            // Bytes that happen to form UTF-8 read back as other characters,
            // but they are the ones the file held: a stray byte removed from
            // a UTF-8 text read as Windows-1252 gives back its UTF-8 letters.
            const bool ascii = std::all_of(out.bytes.cbegin(), out.bytes.cend(),
                                           [](char byte) { return (byte & 0x80) == 0; });
            out.exact = ascii || !isValidUtf8(out.bytes);
        } else {
            out.format.encoding = TextEncoding::Utf8;
        }
    }
    if (out.format.encoding == TextEncoding::Utf8) {
        // A document that begins with U+FEFF keeps it only behind a mark.
        out.format.byteOrderMark = out.format.byteOrderMark || text.startsWith(QChar(0xFEFF));
        out.bytes = out.format.byteOrderMark ? Utf8ByteOrderMark + text.toUtf8() : text.toUtf8();
        out.exact = holdsNoLoneSurrogate(text);
    }

    const BreakCounts breaks = countBreaks(text);
    const bool lf = format.lineBreaks == TextLineBreaks::Lf;
    if (lf && !readsBackWithLf(breaks) && readsBackAsIs(breaks))
        out.format.lineBreaks = TextLineBreaks::AsIs;
    if (out.format.lineBreaks == TextLineBreaks::Lf) {
        out.exact = out.exact && readsBackWithLf(breaks);
        if (breaks.crLf > 0)
            out.bytes = crLfToLf(out.bytes);
    } else {
        out.exact = out.exact && readsBackAsIs(breaks);
    }
    return out;
}

QString systemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool readTextDescriptor(int descriptor, DecodedText &content, QString &error)
{
    return readBounded(descriptor, 0, content, error);
}

bool readTextFile(const QString &path, DecodedText &content, QString &error, TextSource source)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            error = systemErrorText(EISDIR);
            return false;
        }
        // Opening a pipe waits for a writer, and a device may never end.
        if (!S_ISREG(info.st_mode) && source == TextSource::RegularFile) {
            error = QCoreApplication::translate("TextFile", "Not a regular file");
            return false;
        }
    }
    const int descriptor = open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = systemErrorText(errno);
        return false;
    }
    const auto closing = qScopeGuard([descriptor] { close(descriptor); });
    if (fstat(descriptor, &info) != 0) {
        error = systemErrorText(errno);
        return false;
    }
    const qint64 reportedSize = S_ISREG(info.st_mode) ? qint64(info.st_size) : 0;
    if (reportedSize > MaximumTextFileSize) {
        error = tooLarge(reportedSize);
        return false;
    }
    return readBounded(descriptor, reportedSize, content, error);
}
