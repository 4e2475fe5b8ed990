#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

QString systemDescription(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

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

bool hasCrLf(QByteArrayView bytes)
{
    for (qsizetype at = indexOfByte(bytes, '\n', 1); at >= 0; at = indexOfByte(bytes, '\n', at + 1))
        if (bytes[at - 1] == '\r')
            return true;
    return false;
}

qsizetype countByte(QByteArrayView bytes, char byte)
{
    qsizetype count = 0;
    for (qsizetype at = indexOfByte(bytes, byte, 0); at >= 0; at = indexOfByte(bytes, byte, at + 1))
        ++count;
    return count;
}

// For bytes without CR LF: each LF becomes CR LF.
QByteArray lfToCrLf(QByteArrayView bytes)
{
    const qsizetype lineFeeds = countByte(bytes, '\n');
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

// Whether `bytes`, written for `text` in `format`, read back as `text`:
// decided without decoding them for the cases that make up nearly every
// document; false when unsure.
bool surelyReadsBack(const QString &text, const TextFileFormat &format, const QByteArray &bytes)
{
    bool loneLf = false;
    bool crBeforeCrLf = false;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0 && !loneLf; at = text.indexOf(u'\n', at + 1)) {
        if (at > 0 && text[at - 1] == u'\r')
            crBeforeCrLf = crBeforeCrLf || (at > 1 && text[at - 2] == u'\r');
        else
            loneLf = true;
    }
    // A lone LF would come back as a line break; written with LF breaks, a CR
    // before a CR LF would make the file's first CR LF.
    if (loneLf || (format.lineBreaks == TextLineBreaks::Lf && crBeforeCrLf))
        return false;
    if (format.encoding == TextEncoding::Windows1252) {
        // Such bytes must not pass for UTF-8, unless they are all ASCII.
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                       [](char byte) { return (byte & 0x80) == 0; });
        return ascii || !isValidUtf8(bytes);
    }
    const bool startsWithMark = text.startsWith(QChar(0xFEFF));
    return holdsNoLoneSurrogate(text) && (format.byteOrderMark || !startsWithMark);
}

// The bytes for one way of writing; false when the encoding cannot hold a
// character of the text.
bool encodeAs(const QString &text, const TextFileFormat &format, QByteArray &bytes)
{
    if (format.encoding == TextEncoding::Windows1252) {
        if (!toWindows1252(text, bytes))
            return false;
    } else {
        bytes = format.byteOrderMark ? Utf8ByteOrderMark + text.toUtf8() : text.toUtf8();
    }
    if (format.lineBreaks == TextLineBreaks::Lf)
        bytes = crLfToLf(bytes);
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
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The range of the first continuation byte rules out overlong forms,
        // surrogates and code points above U+10FFFF.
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
            return false;
        }
        if (n - i <= continuation || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= continuation; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += continuation + 1;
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
    // Without a single CR LF, every LF is a line break of a Linux text file.
    // With one, the file is taken exactly as it is.
    const bool linuxLines = !hasCrLf(bytes);
    out.format.lineBreaks = linuxLines ? TextLineBreaks::Lf : TextLineBreaks::AsIs;
    const QByteArray lines = linuxLines && bytes.contains('\n') ? lfToCrLf(bytes) : bytes;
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
    }
    return out;
}

EncodedText encodeTextFile(const QString &text, const TextFileFormat &format)
{
    TextFileFormat asked = format;
    if (asked.encoding == TextEncoding::Windows1252)
        asked.byteOrderMark = false;

    QByteArray direct;
    if (encodeAs(text, asked, direct) && surelyReadsBack(text, asked, direct))
        return {direct, asked, true};

    // The asked format first; then the same without line-break conversion;
    // then UTF-8, which holds every character; a byte-order mark last, for a
    // document that itself begins with U+FEFF.
    QList<TextFileFormat> tries;
    auto add = [&tries](TextFileFormat f) {
        if (!tries.contains(f))
            tries << f;
    };
    add(asked);
    add({asked.encoding, asked.byteOrderMark, TextLineBreaks::AsIs});
    add({TextEncoding::Utf8, asked.byteOrderMark, asked.lineBreaks});
    add({TextEncoding::Utf8, asked.byteOrderMark, TextLineBreaks::AsIs});
    add({TextEncoding::Utf8, true, asked.lineBreaks});
    add({TextEncoding::Utf8, true, TextLineBreaks::AsIs});

    EncodedText fallback;
    bool haveFallback = false;
    for (const TextFileFormat &f : std::as_const(tries)) {
        QByteArray bytes;
        if (!encodeAs(text, f, bytes))
            continue;
        if (decodeTextFile(bytes).text == text)
            return {bytes, f, true};
        if (!haveFallback) {
            fallback = {bytes, f, false};
            haveFallback = true;
        }
    }
    return fallback;
}

bool readTextFile(const QString &path, DecodedText &content, QString &error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        error = systemDescription(EISDIR);
        return false;
    }
    // A device or a pipe could block or never end.
    if (info.exists() && !info.isFile()) {
        error = QStringLiteral("Not a regular file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.size() > MaximumTextFileSize) {
        const QLocale locale = QLocale::system();
        error = QStringLiteral("File too large: %1 bytes, more than the %2 bytes (256 MiB) a "
                               "document can hold")
                    .arg(locale.toString(file.size()), locale.toString(MaximumTextFileSize));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    content = decodeTextFile(bytes);
    return true;
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   QString &error)
{
    const EncodedText encoded = encodeTextFile(text, format);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // A write can stop part-way without an error; the next one then reports
    // why (a full disk, a size limit).
    for (qsizetype written = 0; written < encoded.bytes.size();) {
        const qint64 count =
            file.write(encoded.bytes.constData() + written, encoded.bytes.size() - written);
        if (count <= 0) {
            error = count < 0 ? file.errorString() : systemDescription(EIO);
            file.cancelWriting();
            return false;
        }
        written += count;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
