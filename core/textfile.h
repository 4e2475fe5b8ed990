#pragma once

#include <QByteArray>
#include <QString>

// Text files: how their bytes become a document text (CR LF line breaks) and
// back. Open, Save As, View ReadMe, the file named on the command line and the
// command-line filter all go through here, so a file reads the same wherever
// it is opened.
//
// Reading never fails for the encoding: bytes that are valid UTF-8 are UTF-8
// (a byte-order mark is dropped and remembered), anything else is
// Windows-1252, one character per byte, so every byte value comes back when
// the document is written again. A file with LF line breaks and no CR LF (the
// Linux norm) is read with CR LF, so every command sees its lines, and written
// back with LF; any other file keeps its breaks exactly as they are.

enum class TextEncoding { Utf8, Windows1252 };

// How the document's line breaks are stored in the file.
enum class TextLineBreaks {
    Lf,   // each CR LF of the document is one LF in the file
    AsIs, // the characters as they are: CR LF stays CR LF, lone CR and LF stay
};

// What a file looked like, remembered so that Save As writes the document back
// the way it came. A new document is UTF-8 with LF breaks and no byte-order mark.
struct TextFileFormat
{
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false; // UTF-8 only
    TextLineBreaks lineBreaks = TextLineBreaks::Lf;

    bool operator==(const TextFileFormat &other) const
    {
        return encoding == other.encoding && byteOrderMark == other.byteOrderMark
            && lineBreaks == other.lineBreaks;
    }
    bool operator!=(const TextFileFormat &other) const { return !(*this == other); }
};

struct DecodedText
{
    QString text;
    TextFileFormat format;
};

struct EncodedText
{
    QByteArray bytes;
    // The format the bytes are actually in; it differs from the one asked for
    // when that one could not hold the document.
    TextFileFormat format;
    // The bytes read back as exactly the document. False only for documents no
    // file can hold: lone LFs without any CR LF (they read back as line breaks)
    // or unpaired surrogate halves.
    bool exact = true;
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const QByteArray &bytes);

// Windows-1252, one character per byte; the five codes it leaves undefined
// (129, 141, 143, 144, 157) are U+0081, U+008D, U+008F, U+0090 and U+009D.
QString fromWindows1252(const QByteArray &bytes);
// The character of one Windows-1252 byte, by the same rule.
QChar windows1252Character(unsigned char byte);
// False when a character has no Windows-1252 byte.
bool toWindows1252(const QString &text, QByteArray &bytes);

// The document a file's bytes hold, and the format to write it back in.
DecodedText decodeTextFile(const QByteArray &bytes);

// The bytes of a document in `format`. Windows-1252 is used only where every
// character fits, else UTF-8. When the bytes would not read back as the same
// document (a lone LF among LF breaks, Windows-1252 bytes that happen to form
// UTF-8), the characters are written as they are instead, or in UTF-8: the
// first of those that reads back exactly is taken.
EncodedText encodeTextFile(const QString &text, const TextFileFormat &format);

// Files larger than this (256 MiB) are refused before any byte is read. Such a
// file becomes twice its size in characters, held again by the editor and the
// undo copy, and every command makes another copy: beyond this a machine runs
// out of memory or the window stops answering for minutes.
constexpr qint64 MaximumTextFileSize = qint64(256) << 20;

// Reads a whole file. False with the system's description of the failure in
// `error` (missing file, a folder, no permission, a device or pipe), or, for a
// file above MaximumTextFileSize, a description that gives both sizes.
bool readTextFile(const QString &path, DecodedText &content, QString &error);

// Writes a whole document through a temporary file that replaces the target
// only when it is complete, so a failed save leaves the old file as it was.
// False with the system's description of the failure in `error`.
bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   QString &error);
