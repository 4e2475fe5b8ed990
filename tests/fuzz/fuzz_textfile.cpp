// Text files: any bytes read and written back, any document written and read
// back, through memory and through real files.
//
// Input: flags, then either raw file bytes (flag bit 0) or a document text.
// Bits 1 to 3 choose the format asked for when writing.

#include "fuzzsupport.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using fuzz::check;
using fuzz::shown;

namespace {

// Reports show at most the first 400 bytes, as hex pairs split by spaces, so an amplified input
// still gives a short report.
QByteArray hex(const QByteArray &bytes)
{
    return bytes.left(400).toHex(' ');
}

// Strict UTF-8, one code point at a time.
bool literalValidUtf8(const QByteArray &bytes)
{
    // Each lead byte's bit pattern fixes the sequence length and its payload bits. Bytes 0x80 to
    // 0xBF and 0xF8 and up match no pattern and are refused, as are sequences cut off by the end
    // or with a byte that is not 10xxxxxx.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = p[i];
        int length;
        char32_t c;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, values past U+10FFFF and surrogate code points are refused. For example,
        // C0 80 decodes to c = 0, which is below 0x80, so it is refused.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Qt's check fails on a surrogate half without its partner, which no UTF-8 or Windows-1252 file
// can hold.
bool hasLoneSurrogate(const QString &text)
{
    return !text.isValidUtf16();
}

// Lone LFs outnumbering the CR LF pairs: written as they are, the file
// reads as LF lines; written with LF breaks, the lone ones become breaks.
bool loneLineFeedsOutnumberCrLf(const QString &text)
{
    // Counting "a\nb\r\nc\n": three LFs, one of them in a CR LF, so two lone LFs outnumber one
    // pair.
    const qsizetype crLf = text.count(QLatin1String("\r\n"));
    return text.count(u'\n') - crLf > crLf;
}

// Windows-1252 bytes that form UTF-8 beyond ASCII read back as other
// characters, but are written all the same.
bool windows1252BytesReadAsUtf8(const EncodedText &encoded)
{
    return encoded.format.encoding == TextEncoding::Windows1252 && isValidUtf8(encoded.bytes)
        && std::any_of(encoded.bytes.cbegin(), encoded.bytes.cend(),
                       [](char byte) { return (byte & 0x80) != 0; });
}

// The directory is made on the first call and shared by every later input. Each document reuses
// the same file name in it, which is why the last check expects exactly one file.
QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// Bit 1 picks Windows-1252, bit 2 a byte-order mark, and bit 3 line breaks kept as they are. For
// example, flags 0x0A give Windows-1252, no mark, AsIs.
TextFileFormat formatFrom(uint8_t flags)
{
    TextFileFormat format;
    format.encoding = flags & 0x02 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
    format.byteOrderMark = flags & 0x04;
    format.lineBreaks = flags & 0x08 ? TextLineBreaks::AsIs : TextLineBreaks::Lf;
    return format;
}

// Reading decides the format, and writing with that format must reproduce the input byte for byte
// and report itself exact.
void checkBytes(const QByteArray &bytes)
{
    const QByteArray details = "bytes " + hex(bytes);
    check(isValidUtf8(bytes) == literalValidUtf8(bytes), "isValidUtf8 equals strict UTF-8",
          details);
    const DecodedText decoded = decodeTextFile(bytes);
    check(decoded.format.encoding
              == (literalValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252),
          "valid UTF-8 is UTF-8 and anything else Windows-1252", details);
    const EncodedText encoded = encodeTextFile(decoded.text, decoded.format);
    check(encoded.bytes == bytes && encoded.exact && encoded.format == decoded.format,
          "a document read from a file is written back as the same bytes",
          details + "\nwritten " + hex(encoded.bytes));

    // Each byte becomes one character, undefined codes included, so the lengths match and all 256
    // byte values must convert back unchanged.
    const QString latin = fromWindows1252(bytes);
    QByteArray back;
    check(latin.size() == bytes.size() && toWindows1252(latin, back) && back == bytes,
          "every byte comes back through Windows-1252", details);
}

// Real files are used only when throughFiles is set; the entry point clears it for amplified
// texts.
void checkDocument(const QString &text, const TextFileFormat &format, bool throughFiles)
{
    const QByteArray details = "text " + shown(text) + "\nformat "
        + QByteArray::number(int(format.encoding)) + " " + QByteArray::number(format.byteOrderMark)
        + " " + QByteArray::number(int(format.lineBreaks));
    const EncodedText encoded = encodeTextFile(text, format);
    const DecodedText decoded = decodeTextFile(encoded.bytes);
    // An inexact write is allowed only for the three kinds of document the helpers above
    // recognise.
    if (encoded.exact)
        check(decoded.text == text, "bytes called exact read back as the document",
              details + "\nread " + shown(decoded.text));
    else
        check(hasLoneSurrogate(text) || loneLineFeedsOutnumberCrLf(text)
                  || windows1252BytesReadAsUtf8(encoded),
              "only a document no file can hold, or Windows-1252 bytes that spell UTF-8, are "
              "written inexactly",
              details);
    // When Windows-1252 was asked for, the encoder must keep it exactly when every character
    // converts, and report another encoding otherwise.
    if (format.encoding == TextEncoding::Windows1252) {
        QByteArray asWindows1252;
        check(toWindows1252(text, asWindows1252)
                  == (encoded.format.encoding == TextEncoding::Windows1252),
              "Windows-1252 is kept whenever every character fits", details);
    }

    if (!throughFiles)
        return;
    const QString path = folder() + QStringLiteral("/document.txt");
    QString error;
    // writeTextFile must store the very bytes encodeTextFile gave for the same text and format.
    check(writeTextFile(path, text, format, error), "a document can be written",
          details + "\nerror " + error.toUtf8());
    QFile written(path);
    check(written.open(QIODevice::ReadOnly) && written.readAll() == encoded.bytes,
          "the file holds the encoded bytes", details);
    DecodedText read;
    check(readTextFile(path, read, error), "a written file can be read",
          details + "\nerror " + error.toUtf8());
    if (encoded.exact)
        check(read.text == text, "a file written exactly reads back as the same document",
              details + "\nread " + shown(read.text));
    // Only document.txt may remain, so any file a save makes along the way must be gone.
    check(QDir(folder()).entryList(QDir::Files).size() == 1, "a save leaves no other file behind",
          details);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    // Flag bit 0 takes the rest of the input unparsed, so every byte value, 0xFF included, reaches
    // the decoder.
    if (flags & 0x01) {
        QByteArray bytes = input.rest();
        if (fuzz::amplify(flags) && !bytes.isEmpty())
            bytes = bytes.repeated(int(fuzz::AmplifiedLength / bytes.size()) + 1);
        checkBytes(bytes);
        return 0;
    }
    QString text = input.text();
    const bool amplified = fuzz::amplify(flags);
    if (amplified)
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
    checkDocument(text, formatFrom(flags), !amplified);
    return 0;
}
