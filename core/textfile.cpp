#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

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

bool hasCrLf(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *c = text.constData();
    for (qsizetype i = 1; i < n; ++i)
        if (c[i] == u'\n' && c[i - 1] == u'\r')
            return true;
    return false;
}

// For a text without CR LF: each LF becomes CR LF. One pass over the text,
// since a large file may hold millions of lines.
QString lfToCrLf(const QString &text)
{
    const qsizetype lineFeeds = text.count(u'\n');
    if (lineFeeds == 0)
        return text;
    QString out(text.size() + lineFeeds, Qt::Uninitialized);
    QChar *to = out.data();
    for (const QChar c : text) {
        if (c == u'\n')
            *to++ = u'\r';
        *to++ = c;
    }
    return out;
}

// Each CR LF becomes LF.
QString crLfToLf(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    const QChar *from = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (from[i] == u'\r' && i + 1 < n && from[i + 1] == u'\n')
            continue;
        *to++ = from[i];
    }
    out.truncate(to - out.constData());
    return out;
}

// The bytes for one way of writing; false when the encoding cannot hold a
// character of the text.
bool encodeAs(const QString &text, const TextFileFormat &format, QByteArray &bytes)
{
    const QString stored = format.lineBreaks == TextLineBreaks::Lf ? crLfToLf(text) : text;
    if (format.encoding == TextEncoding::Windows1252)
        return toWindows1252(stored, bytes);
    bytes = format.byteOrderMark ? Utf8ByteOrderMark + stored.toUtf8() : stored.toUtf8();
    return true;
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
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

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(Windows1252High[byte - 0x80])
                                                : QChar(char16_t(byte));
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
    if (isValidUtf8(bytes)) {
        out.format.encoding = TextEncoding::Utf8;
        out.format.byteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
        const QByteArrayView body = out.format.byteOrderMark
            ? QByteArrayView(bytes).sliced(Utf8ByteOrderMark.size())
            : QByteArrayView(bytes);
        // A second byte-order mark is text, so the decoder must not drop it.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        out.text = decoder.decode(body);
    } else {
        out.format.encoding = TextEncoding::Windows1252;
        out.text = fromWindows1252(bytes);
    }
    // Without a single CR LF, every LF is a line break of a Linux text file.
    // With one, the file is taken exactly as it is.
    if (hasCrLf(out.text)) {
        out.format.lineBreaks = TextLineBreaks::AsIs;
    } else {
        out.format.lineBreaks = TextLineBreaks::Lf;
        out.text = lfToCrLf(out.text);
    }
    return out;
}

EncodedText encodeTextFile(const QString &text, const TextFileFormat &format)
{
    TextFileFormat asked = format;
    if (asked.encoding == TextEncoding::Windows1252)
        asked.byteOrderMark = false;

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
        error = systemDescription(EFBIG);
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
