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
// the document is written again. Line breaks go by the majority: a file whose
// lone LFs outnumber its CR LF pairs (the Linux norm) is read with every LF
// made CR LF, so every command sees its lines, and written back with LF; the
// CR of a stray CR LF in it stays a character at the end of its line. Any
// other file keeps its breaks exactly as they are.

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
    // Read as Windows-1252 although valid UTF-8 sequences of several bytes
    // stand in it: most likely a UTF-8 text with a stray byte, whose letters
    // beyond ASCII now show as two to four characters each.
    bool holdsUtf8Sequences = false;
};

struct EncodedText
{
    QByteArray bytes;
    // The format the bytes are actually in: UTF-8 where Windows-1252 was asked
    // for but a character does not fit, as is where converted line breaks
    // would not read back.
    TextFileFormat format;
    // The bytes read back as exactly the document. False for documents no
    // file can hold (lone LFs outnumbering the CR LF pairs, unpaired
    // surrogate halves), and for Windows-1252 bytes that would now read as
    // UTF-8: they are written all the same, since writing the UTF-8 of their
    // Windows-1252 reading would double every such letter for good.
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

// The bytes of a document in `format`. Windows-1252 is kept whenever every
// character fits, else UTF-8. Line breaks are converted to LF only where the
// file would read back with the same lines, else written as they are. An
// unchanged document gives back the bytes it was read from.
EncodedText encodeTextFile(const QString &text, const TextFileFormat &format);

// Files larger than this (256 MiB) are refused. Such a file becomes twice its
// size in characters, held again by the editor and the undo copy, and every
// command makes another copy: beyond this a machine runs out of memory or the
// window stops answering for minutes.
constexpr qint64 MaximumTextFileSize = qint64(256) << 20;

// What reading may open besides regular files.
enum class TextSource {
    RegularFile, // the window: a pipe or a device could wait for ever
    AnyFile,     // the filter: pipes and devices are read like its standard input
};

// Reads a whole file in chunks, never more than MaximumTextFileSize bytes
// whatever size the system reports for it (a file in /proc or on FUSE may
// report none). False with a description of the failure in `error`: the
// system's (missing file, a folder, no permission), "Not a regular file" for a
// pipe or device where only regular files are read, or one that gives the
// limit for a file that is too large.
bool readTextFile(const QString &path, DecodedText &content, QString &error,
                  TextSource source = TextSource::RegularFile);
// The same for a descriptor that is already open, such as standard input.
bool readTextDescriptor(int descriptor, DecodedText &content, QString &error);

// Writes a whole document and keeps the file's identity: a file that exists
// keeps its mode, owner, group and hard links, and a pipe or a device is
// written to, never replaced (see textfilesave.cpp for how). A failure never
// leaves a partial file as the only copy of the text. False with a description
// of the failure that names its cause in `error`.
bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   QString &error);

// Writes all of `bytes` to an open descriptor, resuming after interruptions
// and short writes. False with the error number of the failure.
bool writeToDescriptor(int descriptor, const QByteArray &bytes, int &errorNumber);

// The system's text for an error number, such as "Permission denied".
QString systemErrorText(int errorNumber);
