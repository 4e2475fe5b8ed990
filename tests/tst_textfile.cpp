/*
 * Tests how document text is turned into file bytes and back, and how files, pipes and devices are
 * read and saved on the real file system. Byte-level cases feed data tables to decodeTextFile and
 * encodeTextFile. Several tables reuse decode_data, so one list of files checks decoding, writing
 * an unchanged document and a round trip through disk. Before each test function, init() gives it
 * a fresh temporary folder. Failures are checked by their exact message, which is the strerror
 * text, sometimes followed by an explanation in parentheses. Tests that need other owners, group
 * membership or a mount run only as root, and do the save while an Unprivileged object is alive,
 * so the checks after that scope run as the original user.
 */
#include "textfile.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QtTest>

#include <optional>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

// Lets TextFileFormat be a QTest column and be read with QFETCH; the toString overload below lets
// QCOMPARE print it when a comparison fails.
Q_DECLARE_METATYPE(TextFileFormat)

namespace {

// "UTF-8 BOM, LF", "Windows-1252, as is": a format as a row reads it.
TextFileFormat format(const char *picture)
{
    // The picture is checked only by prefix, substring and suffix. Anything not starting with
    // "Windows-1252" is UTF-8, and anything not ending in "as is" is LF. For example "UTF-8 BOM,
    // LF" gives Utf8, byteOrderMark true and Lf.
    const QString p = QString::fromLatin1(picture);
    TextFileFormat f;
    f.encoding = p.startsWith(QLatin1String("Windows-1252")) ? TextEncoding::Windows1252
                                                             : TextEncoding::Utf8;
    // "BOM" is looked for anywhere in the picture, so "UTF-8 BOM, as is" and "UTF-8 BOM, LF" both
    // set the mark.
    f.byteOrderMark = p.contains(QLatin1String("BOM"));
    f.lineBreaks = p.endsWith(QLatin1String("as is")) ? TextLineBreaks::AsIs : TextLineBreaks::Lf;
    return f;
}

// Builds the text that expected error messages start with, from the C library's message for errno,
// decoded as local 8-bit. Comparisons therefore hold in whatever language that library speaks.
QString systemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// The 256 byte values 0 to 255 in order, each once; it holds LF but no CR LF pair, since 0x0A and
// 0x0D are not adjacent.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// Only the effective user counts here. Tests that chown, mknod or mount skip themselves unless it
// is 0.
bool runningAsRoot()
{
    return geteuid() == 0;
}

// lstat rather than stat, so a symbolic link is described itself; saveThroughSymbolicLinks relies
// on this to see that the link is still a link. The result of lstat is not checked, so a missing
// file yields the zero-initialised struct.
struct stat statOf(const QString &file)
{
    struct stat info {};
    lstat(QFile::encodeName(file).constData(), &info);
    return info;
}

// 256 << 20 is 268,435,456, formatted with the system locale's digit grouping, so the expected
// message matches whatever that locale prints.
QString tooLargeUnreported()
{
    return QStringLiteral("File too large: more than the %1 bytes (256 MiB) a document can hold")
        .arg(QLocale::system().toString(qint64(256) << 20));
}

// Reads a pipe on a thread of its own, from a descriptor opened before anyone
// writes, so that a save finds its reader there. Until received() is asked,
// the test holds the pipe open for writing too, so the reader waits for the
// save instead of seeing the end at once. With `stopAfter` the reader goes
// away after that many bytes.
class PipeReader
{
public:
    // Members are initialised in declaration order, so the read end is opened before the write
    // end. A non-blocking open for writing fails while a FIFO has no reader, and a blocking open
    // for reading would wait for a writer; non-blocking opens avoid both.
    explicit PipeReader(const QString &pipe, qsizetype stopAfter = -1)
        : m_descriptor(open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK)),
          m_holder(open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK))
    {
        // Clears O_NONBLOCK on the read end, so the thread's read() waits for data. Otherwise it
        // would return -1 with EAGAIN on an empty pipe, which the loop would take as the end.
        fcntl(m_descriptor, F_SETFL, 0);
        // The thread is the only writer of m_received, and received() reads it only after join.
        m_thread = std::thread([this, stopAfter] {
            char buffer[4096];
            for (;;) {
                const ssize_t count = read(m_descriptor, buffer, sizeof buffer);
                // 0 means every writer, the holder included, has closed the pipe; a negative count
                // is an error; both end the loop.
                if (count <= 0)
                    break;
                m_received.append(buffer, count);
                // Reads come in chunks of up to 4096 bytes, so the reader may take more than
                // stopAfter before it stops. Once its descriptor is closed, the saver's further
                // writes have no reader; saveToAPipeOrADevice expects EPIPE then.
                if (stopAfter >= 0 && m_received.size() >= stopAfter)
                    break;
            }
            // The thread closes its own descriptor, so a reader that stopped early leaves the pipe
            // while the save is still writing.
            close(m_descriptor);
        });
    }
    // What arrived until the save closed the pipe, or the reader stopped.
    QByteArray received()
    {
        // Closing the holder first lets the reader see end of file once the save has closed its
        // own descriptor too. Setting it to -1 and checking joinable make a second call, as from
        // the destructor, do nothing more.
        if (m_holder >= 0)
            close(m_holder);
        m_holder = -1;
        if (m_thread.joinable())
            m_thread.join();
        return m_received;
    }
    // Joins the thread before the std::thread member is destroyed, since destroying a joinable
    // std::thread calls std::terminate. This also covers a test that returns early from a failed
    // QVERIFY.
    ~PipeReader() { received(); }

private:
    // Read end, used and closed by the thread.
    int m_descriptor;
    // Write end held by the test so the reader does not see end of file before the save opens the
    // pipe; -1 once closed.
    int m_holder;
    QByteArray m_received;
    std::thread m_thread;
};

} // namespace

// QTest finds this overload to print a TextFileFormat in a failed QCOMPARE. It frees the qstrdup'd
// buffer itself. The text uses the same picture that format() reads, for example "Windows-1252, as
// is".
char *toString(const TextFileFormat &f)
{
    QString text = f.encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8")
                                                    : QStringLiteral("Windows-1252");
    if (f.byteOrderMark)
        text += QStringLiteral(" BOM");
    text += f.lineBreaks == TextLineBreaks::Lf ? QStringLiteral(", LF") : QStringLiteral(", as is");
    return qstrdup(text.toUtf8().constData());
}

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void unchangedDocumentWritesTheSameBytes_data();
    void unchangedDocumentWritesTheSameBytes();
    void everyByteRoundTripsThroughWindows1252();
    void windows1252Characters_data();
    void windows1252Characters();
    void utf8Validity_data();
    void utf8Validity();

    void encode_data();
    void encode();
    void exactWritesReadBackForAnyDocument();

    // Called by QTest before each test function; see its definition for the folder it sets up.
    void init();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void readFailures_data();
    void readFailures();
    void readWithoutPermission();
    void readFromAPipeDoesNotWait();
    void readsAreBoundedWhateverTheFileReports_data();
    void readsAreBoundedWhateverTheFileReports();
    void streamsAreReadWhereAsked();
    void utf8SequencesInAWindows1252File_data();
    void utf8SequencesInAWindows1252File();
    void saveFailures_data();
    void saveFailures();
    void saveOverAReadOnlyFile();
    void saveFailingWhileWritingKeepsTheOldFile();
    void saveReplacesTheOldFileAndKeepsItsPermissions();
    void saveKeepsHardLinks();
    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void saveInAFolderThatAllowsNoNewFile();
    void saveInPlaceThatFailsPartWayKeepsACopy();
    void saveThroughSymbolicLinks_data();
    void saveThroughSymbolicLinks();
    void saveToAPipeOrADevice();

private:
    // Replaced by each init(). Resetting the pointer deletes the previous QTemporaryDir, which by
    // default removes its folder and contents.
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Creates or truncates the file. A failed QVERIFY here returns only from this helper, not from
    // the calling test.
    void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    // Returns a marker instead of an empty array when the file cannot be opened, so a comparison
    // shows it was unreadable rather than empty.
    QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return QByteArrayLiteral("<unreadable>");
        return in.readAll();
    }
};

// Each row pairs file bytes with the document text and format expected. With LF the document holds
// each LF as CR LF. With "as is" the breaks stay as they were. The kind of break that occurs more
// often decides: "a\r\nb\r\nc\n" has two CR LF and one LF, so "as is". "a\nb\r\nc\n" has two LF
// and one CR LF, so LF, and the stray CR LF keeps its CR as a character, giving "\r\r\n". A tie
// stays "as is".
void TestTextFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextFileFormat>("expectedFormat");

    // An empty file decodes to the same format as a default new document: UTF-8 without a BOM and
    // with LF.
    QTest::newRow("empty file") << QByteArray() << QString() << format("UTF-8, LF");
    QTest::newRow("abc, no line break") << QByteArray("abc") << "abc" << format("UTF-8, LF");
    QTest::newRow("caf\xc3\xa9\\n na\xc3\xafve\\n: UTF-8, LF lines")
        << QByteArray("caf\xC3\xA9\nna\xC3\xAFve\n") << QString::fromUtf8("café\r\nnaïve\r\n")
        << format("UTF-8, LF");
    QTest::newRow("\\n\\n: two empty LF lines") << QByteArray("\n\n") << "\r\n\r\n"
                                               << format("UTF-8, LF");
    QTest::newRow("BOM a\\r\\nb: UTF-8 with BOM, CR LF")
        << QByteArray("\xEF\xBB\xBF" "a\r\nb") << "a\r\nb" << format("UTF-8 BOM, as is");
    QTest::newRow("BOM a\\nb: UTF-8 with BOM, LF")
        << QByteArray("\xEF\xBB\xBF" "a\nb") << "a\r\nb" << format("UTF-8 BOM, LF");
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << QString()
                               << format("UTF-8 BOM, LF");
    // Only the first BOM is taken as a mark; a second one stays in the text as U+FEFF.
    QTest::newRow("BOM BOM x: the second is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "x") << QString(QChar(0xFEFF)) + u'x'
        << format("UTF-8 BOM, LF");
    QTest::newRow("F0 9F 98 80: a character beyond 16 bits")
        << QByteArray("\xF0\x9F\x98\x80") << QString::fromUcs4(U"\U0001F600")
        << format("UTF-8, LF");
    QTest::newRow("caf E9 80 \\r\\n: Windows-1252, CR LF")
        << QByteArray("caf\xE9 \x80\r\n") << QString::fromUtf8("café €\r\n")
        << format("Windows-1252, as is");
    // The five bytes with no Windows-1252 character decode to the control characters of the same
    // number, so every byte value has a character and can round-trip.
    QTest::newRow("81 8D 8F 90 9D: the undefined Windows-1252 codes")
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D") << format("Windows-1252, LF");
    // One invalid UTF-8 sequence anywhere makes the whole file Windows-1252; here byte 0x80
    // becomes the euro sign.
    QTest::newRow("a 80 b: a lone continuation byte")
        << QByteArray("a\x80" "b") << QString::fromUtf8("a€b") << format("Windows-1252, LF");
    QTest::newRow("ab C3: a sequence cut short at the end")
        << QByteArray("ab\xC3") << QString::fromUtf8("abÃ") << format("Windows-1252, LF");
    QTest::newRow("C0 AF: an overlong slash") << QByteArray("\xC0\xAF")
                                            << QString::fromUtf8("À¯")
                                            << format("Windows-1252, LF");
    QTest::newRow("ED A0 80: an encoded surrogate half")
        << QByteArray("\xED\xA0\x80") << QString::fromUtf8("í\u00A0€")
        << format("Windows-1252, LF");
    QTest::newRow("F4 90 80 80: beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << QString::fromUtf8("ô\u0090€€")
        << format("Windows-1252, LF");
    // A leading BOM does not force UTF-8: when the rest is invalid, the BOM's three bytes are read
    // as Windows-1252 characters too.
    QTest::newRow("BOM FF: a BOM before invalid UTF-8 is Windows-1252 text")
        << QByteArray("\xEF\xBB\xBF\xFF") << QString::fromUtf8("ï»¿ÿ")
        << format("Windows-1252, LF");
    QTest::newRow("E9 \\n: Windows-1252, LF lines")
        << QByteArray("caf\xE9\nok\n") << QString::fromUtf8("café\r\nok\r\n")
        << format("Windows-1252, LF");
    QTest::newRow("a\\nb\\r\\nc\\n: LF lines with a stray CR LF, whose CR stays a character")
        << QByteArray("a\nb\r\nc\n") << "a\r\nb\r\r\nc\r\n" << format("UTF-8, LF");
    QTest::newRow("a\\r\\nb\\r\\nc\\n: CR LF lines with a stray LF, taken as they are")
        << QByteArray("a\r\nb\r\nc\n") << "a\r\nb\r\nc\n" << format("UTF-8, as is");
    QTest::newRow("caf E9 \\r\\n a\\n b\\n: Windows-1252, LF lines with a stray CR LF")
        << QByteArray("caf\xE9\r\na\nb\n") << QString::fromUtf8("café\r\r\na\r\nb\r\n")
        << format("Windows-1252, LF");
    QTest::newRow("a\\r\\nb\\nc: a tie stays as it is")
        << QByteArray("a\r\nb\nc") << "a\r\nb\nc" << format("UTF-8, as is");
    // A lone CR counts as neither kind of break. With no LF in the file, the format stays LF, as
    // for an empty file.
    QTest::newRow("a\\rb: lone CR stays a character") << QByteArray("a\rb") << "a\rb"
                                                       << format("UTF-8, LF");
    QTest::newRow("a\\rb\\nc: LF lines with a lone CR")
        << QByteArray("a\rb\nc") << "a\rb\r\nc" << format("UTF-8, LF");
    QTest::newRow("a\\r: a lone CR at the end") << QByteArray("a\r") << "a\r"
                                               << format("UTF-8, LF");
    // A single CR LF and no lone LF: CR LF wins, so the format is "as is" and nothing is
    // converted.
    QTest::newRow("\\r\\n alone") << QByteArray("\r\n") << "\r\n" << format("UTF-8, as is");
    QTest::newRow("\\r\\n\\n: CR LF, then a lone LF")
        << QByteArray("\r\n\n") << "\r\n\n" << format("UTF-8, as is");
    QTest::newRow("a\\r\\r\\nb: CR before a CR LF")
        << QByteArray("a\r\r\nb") << "a\r\r\nb" << format("UTF-8, as is");
    // Explicit lengths are needed because QByteArray(const char *) and a plain string stop at the
    // first NUL.
    QTest::newRow("a NUL b \\n: NUL bytes")
        << QByteArray("a\0b\n", 4) << QString::fromUtf16(u"a\0b\r\n", 5) << format("UTF-8, LF");
}

void TestTextFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextFileFormat, expectedFormat);
    const DecodedText decoded = decodeTextFile(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.format, expectedFormat);
}

// Reuses every decoding row: an unchanged document must encode back to exactly the bytes it came
// from, in the same format, and be flagged exact.
void TestTextFile::unchangedDocumentWritesTheSameBytes_data()
{
    decode_data();
}

void TestTextFile::unchangedDocumentWritesTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    const DecodedText decoded = decodeTextFile(bytes);
    const EncodedText encoded = encodeTextFile(decoded.text, decoded.format);
    QCOMPARE(encoded.bytes, bytes);
    QCOMPARE(encoded.format, decoded.format);
    QVERIFY(encoded.exact);
}

// Each file in the list contains 0xFF, which never occurs in valid UTF-8, so every one of them
// must decode as Windows-1252.
void TestTextFile::everyByteRoundTripsThroughWindows1252()
{
    // The whole range in one file, forwards and backwards, and each byte on
    // its own behind a byte that makes the file Windows-1252.
    QList<QByteArray> files{allBytes()};
    QByteArray backwards = allBytes();
    std::reverse(backwards.begin(), backwards.end());
    files << backwards;
    for (int b = 0; b < 256; ++b)
        files << QByteArray("\xFF") + char(b);
    for (const QByteArray &bytes : std::as_const(files)) {
        const DecodedText decoded = decodeTextFile(bytes);
        QCOMPARE(decoded.format.encoding, TextEncoding::Windows1252);
        // Each byte becomes one character, plus one more per LF when the format is LF, because the
        // LF is held as CR LF. For "\xFF\n" the text has 3 characters. allBytes, forwards and
        // backwards, has one lone LF and no CR LF, so the text has 257.
        QCOMPARE(decoded.text.size(),
                 bytes.size() + (decoded.format.lineBreaks == TextLineBreaks::Lf
                                     ? bytes.count('\n') : 0));
        // Encoding with the decoded format must give back the bytes, including the undefined codes
        // and the controls.
        QCOMPARE(encodeTextFile(decoded.text, decoded.format).bytes, bytes);
    }
}

// Samples the ends of the ASCII range, the redefined 0x80 to 0x9F block with its five undefined
// codes, and the top of the range.
void TestTextFile::windows1252Characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("7F") << 0x7F << 0x7F;
    QTest::newRow("80 euro sign") << 0x80 << 0x20AC;
    QTest::newRow("81 undefined") << 0x81 << 0x81;
    QTest::newRow("8A S with caron") << 0x8A << 0x160;
    QTest::newRow("8D undefined") << 0x8D << 0x8D;
    QTest::newRow("8F undefined") << 0x8F << 0x8F;
    QTest::newRow("90 undefined") << 0x90 << 0x90;
    QTest::newRow("93 left double quote") << 0x93 << 0x201C;
    QTest::newRow("99 trade mark") << 0x99 << 0x2122;
    QTest::newRow("9D undefined") << 0x9D << 0x9D;
    QTest::newRow("9F Y with diaeresis") << 0x9F << 0x178;
    QTest::newRow("A0 no-break space") << 0xA0 << 0xA0;
    QTest::newRow("FF y with diaeresis") << 0xFF << 0xFF;
}

void TestTextFile::windows1252Characters()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    // One byte must become exactly one UTF-16 unit. toWindows1252 must report success and give the
    // same single byte back, so each row is checked in both directions.
    const QString text = fromWindows1252(QByteArray(1, char(byte)));
    QCOMPARE(text, QString(QChar(char16_t(character))));
    QByteArray back;
    QVERIFY(toWindows1252(text, back));
    QCOMPARE(back, QByteArray(1, char(byte)));
}

// Cases sit on the boundaries: the smallest legal and largest overlong forms, the edges of the
// surrogate range, U+FFFF and U+10FFFF, and sequences that are cut short or have a bad
// continuation byte.
void TestTextFile::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("C2 80: smallest two-byte form") << QByteArray("\xC2\x80") << true;
    QTest::newRow("C1 BF: overlong two-byte form") << QByteArray("\xC1\xBF") << false;
    QTest::newRow("E0 9F BF: overlong three-byte form") << QByteArray("\xE0\x9F\xBF") << false;
    QTest::newRow("ED 9F BF: last before the surrogates") << QByteArray("\xED\x9F\xBF") << true;
    QTest::newRow("ED B0 80: a low surrogate half") << QByteArray("\xED\xB0\x80") << false;
    QTest::newRow("EF BF BF: U+FFFF") << QByteArray("\xEF\xBF\xBF") << true;
    QTest::newRow("F0 8F BF BF: overlong four-byte form") << QByteArray("\xF0\x8F\xBF\xBF")
                                                          << false;
    QTest::newRow("F4 8F BF BF: U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("F5 80 80 80: lead byte beyond Unicode") << QByteArray("\xF5\x80\x80\x80")
                                                           << false;
    QTest::newRow("E2 82: cut short") << QByteArray("\xE2\x82") << false;
    QTest::newRow("E2 28 A1: bad second byte") << QByteArray("\xE2\x28\xA1") << false;
    QTest::newRow("E2 82 28: bad third byte") << QByteArray("\xE2\x82\x28") << false;
}

void TestTextFile::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(bytes), valid);
}

// "asked" is the format the document had; "written" is the one the writer settled on, which can
// differ when the asked format cannot hold the text. "exact" says whether reading the bytes back
// gives the same text.
void TestTextFile::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextFileFormat>("asked");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextFileFormat>("written");
    QTest::addColumn<bool>("exact");

    // A default-constructed TextFileFormat is written as UTF-8 with LF, each CR LF becoming one
    // LF.
    QTest::newRow("one\\r\\ntwo, a new document: UTF-8 with LF")
        << "one\r\ntwo" << TextFileFormat() << QByteArray("one\ntwo") << format("UTF-8, LF")
        << true;
    QTest::newRow("caf\xc3\xa9\\r\\n, Windows-1252 with LF")
        << QString::fromUtf8("café\r\n") << format("Windows-1252, LF")
        << QByteArray("caf\xE9\n") << format("Windows-1252, LF") << true;
    // Writing LF would turn the lone "\n" into a line break on reading. So the bytes stay as they
    // are; they hold one CR LF and one LF, a tie, which reads back as "as is".
    QTest::newRow("a\\r\\nb\\nc: a lone LF among LF lines is written as it is")
        << "a\r\nb\nc" << format("UTF-8, LF") << QByteArray("a\r\nb\nc")
        << format("UTF-8, as is") << true;
    QTest::newRow("a\\r\\r\\nb: CR before CR LF among LF lines")
        << "a\r\r\nb" << format("UTF-8, LF") << QByteArray("a\r\r\nb")
        << format("UTF-8, as is") << true;
    // The snowman has no Windows-1252 byte, so the whole text is written as UTF-8, keeping "as
    // is".
    QTest::newRow("snowman in a Windows-1252 document: UTF-8")
        << QString::fromUtf8("café ☃\r\n") << format("Windows-1252, as is")
        << QByteArray("caf\xC3\xA9 \xE2\x98\x83\r\n") << format("UTF-8, as is") << true;
    // Byte 0x80 stands for the euro sign, and U+0080 is not one of the five undefined codes, so
    // this character falls back to UTF-8 as well.
    QTest::newRow("U+0080 has no Windows-1252 byte")
        << QString(QChar(0x80)) << format("Windows-1252, LF") << QByteArray("\xC2\x80")
        << format("UTF-8, LF") << true;
    // A UTF-8 file with a stray byte reads as Windows-1252; with the byte
    // removed, its own bytes come back, never the UTF-8 of that reading.
    QTest::newRow("caf\xc3\x83\xc2\xa9 read as Windows-1252: its bytes, though they now read as UTF-8")
        << QString::fromUtf8("cafÃ©\r\n") << format("Windows-1252, LF")
        << QByteArray("caf\xC3\xA9\n") << format("Windows-1252, LF") << false;
    // In an LF file, "\r\n" becomes "\n" and the stray "\r\r\n" becomes "\r\n". The bytes then
    // have two LF and one CR LF, read as LF, and give the text back.
    QTest::newRow("a\\r\\nb\\r\\r\\nc\\r\\n: the stray CR LF of an LF file written back")
        << "a\r\nb\r\r\nc\r\n" << format("UTF-8, LF") << QByteArray("a\nb\r\nc\n")
        << format("UTF-8, LF") << true;
    // As LF it would be "a\r\nb\nc", a tie that reads as "as is" and not as this text. Kept as is,
    // the bytes have two CR LF and no lone LF, and read back exactly.
    QTest::newRow("a\\r\\r\\nb\\r\\nc: LF would leave a tie, so as is")
        << "a\r\r\nb\r\nc" << format("UTF-8, LF") << QByteArray("a\r\r\nb\r\nc")
        << format("UTF-8, as is") << true;
    // As is, the two lone LF outnumber the CR LF, so reading takes LF and turns every LF into CR
    // LF. As LF, the document's own lone LF would be lost. Either way the text differs, hence not
    // exact.
    QTest::newRow("a\\nb\\nc\\r\\n: lone LFs outnumber CR LF, no file holds it")
        << "a\nb\nc\r\n" << format("UTF-8, as is") << QByteArray("a\nb\nc\r\n")
        << format("UTF-8, as is") << false;
    // A leading U+FEFF without a mark would be taken as a BOM on reading and dropped, so a real
    // BOM is written in front of it.
    QTest::newRow("FEFF x without a BOM: a BOM keeps the character")
        << QString(QChar(0xFEFF)) + u'x' << format("UTF-8, LF")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "x") << format("UTF-8 BOM, LF") << true;
    QTest::newRow("empty document with a BOM") << QString() << format("UTF-8 BOM, LF")
                                               << QByteArray("\xEF\xBB\xBF")
                                               << format("UTF-8 BOM, LF") << true;
    // "a\nb" written as is reads back as LF, giving "a\r\nb"; no byte sequence decodes to a lone
    // LF among no CR LF.
    QTest::newRow("a\\nb: lone LF and no CR LF, no file holds it")
        << "a\nb" << format("UTF-8, LF") << QByteArray("a\nb") << format("UTF-8, LF") << false;
    // A lone surrogate has no UTF-8 form; it is written as "?" and the result is flagged inexact.
    QTest::newRow("an unpaired surrogate half, no file holds it")
        << QString(QChar(0xD800)) << format("UTF-8, LF") << QByteArray("?")
        << format("UTF-8, LF") << false;
}

void TestTextFile::encode()
{
    QFETCH(QString, text);
    QFETCH(TextFileFormat, asked);
    QFETCH(QByteArray, bytes);
    QFETCH(TextFileFormat, written);
    QFETCH(bool, exact);
    const EncodedText encoded = encodeTextFile(text, asked);
    QCOMPARE(encoded.bytes, bytes);
    QCOMPARE(encoded.format, written);
    QCOMPARE(encoded.exact, exact);
    // Ties the exact flag to a real re-read, so rows flagged both true and false are checked
    // against decodeTextFile.
    QCOMPARE(decodeTextFile(encoded.bytes).text == text, exact);
}

// A fresh folder for every test, so fixtures from one test or row never meet another.
void TestTextFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The decoding rows again, this time through a real file.
void TestTextFile::fileRoundTrip_data()
{
    decode_data();
}

// Reads the bytes from disk, writes the result under a new name with the format that was read, and
// expects the same bytes and, read again, the same text.
void TestTextFile::fileRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString original = path(QStringLiteral("original.txt"));
    writeBytes(original, bytes);
    DecodedText read;
    QString error;
    QVERIFY2(readTextFile(original, read, error), qPrintable(error));
    QCOMPARE(read.text, text);

    const QString copy = path(QStringLiteral("copy.txt"));
    QVERIFY2(writeTextFile(copy, read.text, read.format, error), qPrintable(error));
    QCOMPARE(bytesOf(copy), bytes);
    DecodedText again;
    QVERIFY(readTextFile(copy, again, error));
    QCOMPARE(again.text, text);
}

// Names are relative to the test folder unless they start with '/'. /dev/zero with the default
// source is refused by type before any byte is read.
void TestTextFile::readFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("a file that does not exist") << "missing.txt" << systemText(ENOENT);
    QTest::newRow("a folder") << "folder" << systemText(EISDIR);
    QTest::newRow("a path through a file, which no one can open")
        << "plain.txt/inner.txt" << systemText(ENOTDIR);
    QTest::newRow("a device that never ends") << "/dev/zero" << "Not a regular file";
}

void TestTextFile::readFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The fixtures are made for every row, since init() gives each one an empty folder.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    writeBytes(path(QStringLiteral("plain.txt")), "text");
    // A failed read must leave the caller's content as it was, hence the marker text.
    DecodedText content{QStringLiteral("untouched"), {}};
    QString error;
    QVERIFY(!readTextFile(name.startsWith(u'/') ? name : path(name), content, error));
    QCOMPARE(error, description);
    QCOMPARE(content.text, QStringLiteral("untouched"));
}

// In Qt's flags, 0x7755 gives owner and current user every right on the folder and read plus
// search to group and others, so the unprivileged user can reach the file.
void TestTextFile::readWithoutPermission()
{
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7755)));
    const QString locked = path(QStringLiteral("locked.txt"));
    writeBytes(locked, "secret");
    // Owner write only, no read for anyone; the read is done while an Unprivileged object is alive
    // so the permission applies to the caller.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    DecodedText content;
    QString error;
    bool read;
    {
        Unprivileged user;
        QVERIFY2(user.ok(), "runs as a user that permissions apply to");
        read = readTextFile(locked, content, error);
    }
    QVERIFY(!read);
    QCOMPARE(error, systemText(EACCES));
}

// The default source accepts regular files only, so the FIFO is refused with "Not a regular file"
// instead of being opened.
void TestTextFile::readFromAPipeDoesNotWait()
{
    // Opening a pipe for reading waits for a writer that never comes.
    const QString pipe = path(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    DecodedText content;
    QString error;
    QVERIFY(!readTextFile(pipe, content, error));
    QCOMPARE(error, QStringLiteral("Not a regular file"));
}

// An empty description means only that some message is given, not its wording.
void TestTextFile::saveFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("into a folder that does not exist")
        << "no such folder/out.txt"
        << systemText(ENOENT) + QStringLiteral(" (the folder %1/no such folder does not exist)");
    QTest::newRow("over a folder") << "folder" << QString();
    QTest::newRow("under a file") << "plain.txt/out.txt" << systemText(ENOTDIR);
}

void TestTextFile::saveFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    writeBytes(path(QStringLiteral("plain.txt")), "old");
    QString error;
    QVERIFY(!writeTextFile(path(name), QStringLiteral("new"), TextFileFormat(), error));
    QVERIFY(!error.isEmpty());
    // A "%1" in the expected text is the test folder's path, known only at run time.
    if (!description.isEmpty())
        QCOMPARE(error, description.contains(QLatin1String("%1")) ? description.arg(m_dir->path())
                                                                  : description);
    QCOMPARE(bytesOf(path(QStringLiteral("plain.txt"))), QByteArray("old"));
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    // After a failed save the folder holds exactly the two fixtures, with no temporary or partial
    // file left (entryList sorts by name).
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"folder", "plain.txt"}));
}

void TestTextFile::saveOverAReadOnlyFile()
{
    // Its folder would allow replacing it, but a file made read-only stays.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7777)));
    const QString target = path(QStringLiteral("readonly.txt"));
    writeBytes(target, "old");
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    // As root the file is given to the unprivileged user, who then owns a file its own mode
    // forbids it to write.
    if (runningAsRoot())
        QCOMPARE(chown(QFile::encodeName(target).constData(), Unprivileged::User, Unprivileged::Group), 0);
    QString error;
    bool written;
    {
        Unprivileged user;
        QVERIFY2(user.ok(), "runs as a user that permissions apply to");
        written = writeTextFile(target, QStringLiteral("new"), TextFileFormat(), error);
    }
    QVERIFY(!written);
    QCOMPARE(error, systemText(EACCES) + QStringLiteral(" (the file may not be written)"));
    QCOMPARE(bytesOf(target), QByteArray("old"));
    // QDir::Hidden makes a leftover hidden temporary file show up in the list.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"readonly.txt"});
}

void TestTextFile::saveFailingWhileWritingKeepsTheOldFile()
{
    // A file-size limit makes the write fail part-way, as a full disk does,
    // also for root.
    const QString target = path(QStringLiteral("old.txt"));
    QByteArray old;
    for (int i = 0; i < 1000; ++i)
        old += "old line " + QByteArray::number(i) + "\r\n";
    writeBytes(target, old);

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over RLIMIT_FSIZE normally kills the process with SIGXFSZ; with the signal ignored,
    // the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // 64 KiB; only the soft limit is lowered, so it can be raised back.
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    // 1 << 20 ASCII characters are 1 MiB of UTF-8, far over the limit.
    const bool written = writeTextFile(target, QString(1 << 20, QLatin1Char('n')),
                                        TextFileFormat(), error);
    // The limit and signal handler are restored before any check, so a failed QVERIFY cannot leave
    // them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(error, systemText(EFBIG));
    // The save failed part-way, yet the old content is whole and no other file remains.
    QCOMPARE(bytesOf(target), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"old.txt"});
}

void TestTextFile::saveReplacesTheOldFileAndKeepsItsPermissions()
{
    const QString target = path(QStringLiteral("notes.txt"));
    writeBytes(target, "a much longer old content\n");
    // Owner read-write and group read.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    QString error;
    QVERIFY2(writeTextFile(target, QStringLiteral("new\r\n"), TextFileFormat(), error),
             qPrintable(error));
    // The shorter new text must replace all of the longer old content, with CR LF written as LF.
    QCOMPARE(bytesOf(target), QByteArray("new\n"));
    // QFile::permissions also reports ReadUser and WriteUser for whoever runs the test, so those
    // flags are masked out before comparing.
    QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             permissions);
}

void TestTextFile::readsAreBoundedWhateverTheFileReports_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("source");
    // A regular file that reports no size and holds gigabytes.
    QTest::newRow("/proc/self/pagemap, where regular files are read")
        << "/proc/self/pagemap" << int(TextSource::RegularFile);
    QTest::newRow("/proc/self/pagemap, where any file is read")
        << "/proc/self/pagemap" << int(TextSource::AnyFile);
    // With AnyFile the device is accepted as a source, so only the size bound can end the read.
    QTest::newRow("/dev/zero, a device that never ends") << "/dev/zero" << int(TextSource::AnyFile);
}

void TestTextFile::readsAreBoundedWhateverTheFileReports()
{
    QFETCH(QString, file);
    QFETCH(int, source);
    DecodedText content{QStringLiteral("untouched"), {}};
    QString error;
    // The source is stored as an int in the table and cast back here.
    QVERIFY(!readTextFile(file, content, error, TextSource(source)));
    QCOMPARE(error, tooLargeUnreported());
    QCOMPARE(content.text, QStringLiteral("untouched"));
}

void TestTextFile::streamsAreReadWhereAsked()
{
    // A pipe (what /dev/stdin is in a pipeline) with a writer, read to its end.
    const QString pipe = path(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a FIFO for writing waits for a reader, so the writer runs on its own thread while
    // readTextFile opens and reads. 50000 repeats make 400,000 bytes, so the reader must keep
    // reading until the writer closes.
    std::thread writer([&pipe] {
        QFile out(pipe);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray("one\ntwo\n").repeated(50000));
    });
    DecodedText content;
    QString error;
    const bool read = readTextFile(pipe, content, error, TextSource::AnyFile);
    // Joined before any check, so the thread, which holds a reference to pipe, ends before a
    // failed QVERIFY can return.
    writer.join();
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(content.text, QStringLiteral("one\r\ntwo\r\n").repeated(50000));
    QCOMPARE(content.format, format("UTF-8, LF"));

    // The same through an open descriptor, as standard input is read.
    const int descriptor = open("/dev/null", O_RDONLY);
    QVERIFY(readTextDescriptor(descriptor, content, error));
    close(descriptor);
    QCOMPARE(content.text, QString());
}

// Rows where holdsUtf8Sequences is expected true are Windows-1252 files that also contain a
// complete, valid multi-byte UTF-8 sequence. A sequence cut short, an encoded surrogate, or a file
// that is valid UTF-8 throughout gives false.
void TestTextFile::utf8SequencesInAWindows1252File_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("holdsSequences");
    QTest::newRow("caf C3 A9, then a stray 92: UTF-8 with a stray byte")
        << QByteArray("caf\xC3\xA9 \x92") << true;
    QTest::newRow("a stray 92, then F0 9F 98 80") << QByteArray("\x92\xF0\x9F\x98\x80") << true;
    QTest::newRow("caf E9: plain Windows-1252") << QByteArray("caf\xE9") << false;
    QTest::newRow("C3 at the end, cut short") << QByteArray("\x92 \xC3") << false;
    QTest::newRow("ED A0 80: an encoded surrogate is no sequence")
        << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("caf C3 A9: valid UTF-8 is not Windows-1252 at all")
        << QByteArray("caf\xC3\xA9") << false;
}

void TestTextFile::utf8SequencesInAWindows1252File()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, holdsSequences);
    QCOMPARE(decodeTextFile(bytes).holdsUtf8Sequences, holdsSequences);
}

void TestTextFile::saveKeepsHardLinks()
{
    const QString first = path(QStringLiteral("notes.txt"));
    const QString second = path(QStringLiteral("also notes.txt"));
    writeBytes(first, "old text, longer than the new one\n");
    QCOMPARE(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    // The inode before the save; an in-place write keeps it, while replacing the file by a new one
    // would change it.
    const ino_t inode = statOf(first).st_ino;
    QString error;
    QVERIFY2(writeTextFile(first, QStringLiteral("new\r\n"), TextFileFormat(), error), qPrintable(error));
    QCOMPARE(bytesOf(second), QByteArray("new\n"));
    // Same inode and still two names: the save wrote into the existing file. The other name shows
    // the new content, truncated to the shorter length.
    QCOMPARE(statOf(first).st_ino, inode);
    QCOMPARE(statOf(first).st_nlink, nlink_t(2));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"also notes.txt", "notes.txt"}));
}

// When inPlace is false, the save is expected to produce a new inode, yet owner, group and every
// mode bit, set-group-ID included, must still match the old file.
void TestTextFile::saveKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("unprivileged"); // saved by nobody, a member of group 50 (staff)
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("a shared staff file with the set-group-ID bit, saved by a member")
        << uint(Unprivileged::User) << 50u << 02664u << true << false;
    QTest::newRow("another user's file that the group may write: overwritten in place")
        << 0u << 50u << 0664u << true << true;
    QTest::newRow("a private file of nobody's, saved by root")
        << uint(Unprivileged::User) << uint(Unprivileged::Group) << 0600u << false << false;
    QTest::newRow("an executable of root's, kept executable") << 0u << 0u << 0755u << false << false;
}

void TestTextFile::saveKeepsOwnerGroupAndMode()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    QFETCH(bool, unprivileged);
    QFETCH(bool, inPlace);
    if (!runningAsRoot())
        QSKIP("only root can give a file to another owner and group");
    // The folder is open to everyone, so a save by the unprivileged user may make new files there.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7777)));
    const QString target = path(QStringLiteral("shared.txt"));
    const QByteArray name = QFile::encodeName(target);
    writeBytes(target, "old\n");
    QCOMPARE(chown(name.constData(), owner, group), 0);
    QCOMPARE(chmod(name.constData(), mode), 0);
    const ino_t inode = statOf(target).st_ino;

    QString error;
    bool written;
    {
        // Only rows marked unprivileged switch users, with group 50 as the one supplementary
        // group; the other rows save as root.
        std::optional<Unprivileged> user;
        if (unprivileged)
            user.emplace(std::vector<gid_t>{50});
        written = writeTextFile(target, QStringLiteral("new\r\n"), TextFileFormat(), error);
    }
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(bytesOf(target), QByteArray("new\n"));
    const struct stat after = statOf(target);
    QCOMPARE(uint(after.st_uid), owner);
    QCOMPARE(uint(after.st_gid), group);
    // 07777 keeps the permission bits and the set-ID and sticky bits, dropping the file-type bits.
    QCOMPARE(uint(after.st_mode & 07777), mode);
    QCOMPARE(after.st_ino == inode, inPlace);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.txt"});
}

void TestTextFile::saveInAFolderThatAllowsNoNewFile()
{
    if (!runningAsRoot())
        QSKIP("only root can give the folder and the file to different users");
    // The copy that guards the overwrite goes to the temporary folder.
    const QString temporary = path(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(temporary));
    QVERIFY(QFile::setPermissions(temporary, QFileDevice::Permissions(0x7777)));
    // TMPDIR points into the test folder, so any copy left there is seen and removed with the
    // folder. The guard restores the old value however the test ends.
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", previousTemporary); });

    // In Qt's flags, 0x7755 leaves group and others read and search only, so the unprivileged user
    // cannot add entries to either folder.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7755)));
    const QString folder = path(QStringLiteral("closed"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
    const QString target = folder + QStringLiteral("/notes.txt");
    writeBytes(target, "old\n");
    // The unprivileged user owns the file and may write it, but may not create a file beside it.
    QCOMPARE(chown(QFile::encodeName(target).constData(), Unprivileged::User, Unprivileged::Group), 0);
    const ino_t inode = statOf(target).st_ino;

    QString saved, refused;
    bool written, created;
    {
        Unprivileged user;
        written = writeTextFile(target, QStringLiteral("new\r\n"), TextFileFormat(), saved);
        created = writeTextFile(folder + QStringLiteral("/other.txt"), QStringLiteral("x"),
                                TextFileFormat(), refused);
    }
    QVERIFY2(written, qPrintable(saved));
    QCOMPARE(bytesOf(target), QByteArray("new\n"));
    // Same inode and a folder holding nothing else: the file was overwritten in place.
    QCOMPARE(statOf(target).st_ino, inode);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
    // After a successful save the guarding copy in TMPDIR is gone.
    QCOMPARE(QDir(temporary).entryList(QDir::Files | QDir::Hidden), QStringList());
    // A new name there cannot be saved at all, and the message says why.
    QVERIFY(!created);
    QCOMPARE(refused, systemText(EACCES)
                          + QStringLiteral(" (no new file may be made in the folder %1)").arg(folder));
}

void TestTextFile::saveInPlaceThatFailsPartWayKeepsACopy()
{
    if (!runningAsRoot())
        QSKIP("mounting a small file system takes root");
    // A private view of the mounts, so the small disk vanishes with the test.
    const QString disk = path(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    // A new mount namespace, with every mount made private recursively, keeps the 256 KiB tmpfs
    // from appearing outside this process. Any step that fails skips the test with its errno text.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        QSKIP(qPrintable(QStringLiteral("this machine lets no one mount a small disk: %1")
                             .arg(systemText(errno))));
    // Unmounts the small disk however the test ends.
    const auto unmount = qScopeGuard([&] { umount(QFile::encodeName(disk).constData()); });

    const QString temporary = path(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(temporary));
    QVERIFY(QFile::setPermissions(temporary, QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7755)));
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", previousTemporary); });

    // nobody's file in root's folder on a nearly full disk: it must be
    // overwritten in place, and the longer new text does not fit.
    const QString target = disk + QStringLiteral("/notes.txt");
    // 64 KiB plus the 150 KiB filler leave roughly 42 KiB of the 256 KiB disk free.
    writeBytes(target, QByteArray(64 * 1024, 'o'));
    QCOMPARE(chown(QFile::encodeName(target).constData(), Unprivileged::User, Unprivileged::Group), 0);
    writeBytes(disk + QStringLiteral("/filler"), QByteArray(150 * 1024, 'f'));
    // 400 KiB of ASCII is 400 KiB of UTF-8; even the old file's 64 KiB plus the free space cannot
    // hold it.
    const QString text = QString(400 * 1024, QLatin1Char('n'));

    QString error;
    bool written;
    {
        Unprivileged user;
        written = writeTextFile(target, text, TextFileFormat(), error);
    }
    QVERIFY(!written);
    // Exactly one copy must be left in TMPDIR, named after the file, and the error names it.
    const QStringList copies = QDir(temporary).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(copies.size(), 1);
    const QString copy = temporary + u'/' + copies.first();
    QVERIFY2(copies.first().startsWith(QLatin1String("notes.txt.")), qPrintable(copy));
    QCOMPARE(error, systemText(ENOSPC)
                        + QStringLiteral(" (the file is incomplete now; the whole new text is in %1)")
                              .arg(copy));
    // The copy holds the whole new text, written with the default format, so nothing of the new
    // text is lost.
    QCOMPARE(bytesOf(copy), text.toUtf8());
    // The target has already been overwritten over its first 64 KiB, which is why the message
    // calls it incomplete.
    QVERIFY(bytesOf(target).startsWith(QByteArray(64 * 1024, 'n')));
}

void TestTextFile::saveThroughSymbolicLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("pointsTo");
    QTest::addColumn<QString>("description"); // empty: saved through the link
    QTest::newRow("a link to a file") << "link.txt" << "notes.txt" << QString();
    // link.txt points to folder/link2.txt, which points to ../notes.txt relative to its own
    // folder, so both rows end at notes.txt.
    QTest::newRow("a link to a link to a file in a folder")
        << "link.txt" << "folder/link2.txt" << QString();
    QTest::newRow("a dangling link")
        << "link.txt" << "gone.txt"
        << systemText(ENOENT) + QStringLiteral(" (link.txt is a symbolic link to gone.txt, which does not exist)");
    // loop.txt, made in the test, points back to link.txt, closing the loop.
    QTest::newRow("a loop of links")
        << "link.txt" << "loop.txt"
        << systemText(ELOOP) + QStringLiteral(" (link.txt is a loop of symbolic links)");
}

void TestTextFile::saveThroughSymbolicLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, pointsTo);
    QFETCH(QString, description);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    writeBytes(path(QStringLiteral("notes.txt")), "old\n");
    // Relative link targets are resolved against the folder the link is in, not the current
    // directory.
    QVERIFY(QFile::link(QStringLiteral("../notes.txt"), path(QStringLiteral("folder/link2.txt"))));
    QVERIFY(QFile::link(QStringLiteral("link.txt"), path(QStringLiteral("loop.txt"))));
    QCOMPARE(symlink(QFile::encodeName(pointsTo).constData(),
                     QFile::encodeName(path(link)).constData()), 0);

    QString error;
    const bool written = writeTextFile(path(link), QStringLiteral("new"), TextFileFormat(), error);
    QCOMPARE(error, description);
    QCOMPARE(written, description.isEmpty());
    // Checked with lstat: the link stays a link whatever the outcome, so a save writes through it
    // and never replaces it with a file.
    QVERIFY(S_ISLNK(statOf(path(link)).st_mode));
    QCOMPARE(bytesOf(path(QStringLiteral("notes.txt"))),
             description.isEmpty() ? QByteArray("new") : QByteArray("old\n"));
    // A save through a dangling link must not create the missing target.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("gone.txt"))));
}

void TestTextFile::saveToAPipeOrADevice()
{
    const QString pipe = path(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString error;

    // No one reads: refused at once rather than waited on.
    QVERIFY(!writeTextFile(pipe, QStringLiteral("lost"), TextFileFormat(), error));
    QCOMPARE(error, systemText(ENXIO) + QStringLiteral(" (no program is reading from the pipe)"));

    // A reader gets the text, and the pipe stays a pipe.
    const QString text = QStringLiteral("a line\r\n").repeated(100000);
    {
        PipeReader reader(pipe);
        QVERIFY2(writeTextFile(pipe, text, TextFileFormat(), error), qPrintable(error));
        // received() closes the holder and joins, so it returns everything written before the save
        // closed the pipe.
        QCOMPARE(reader.received(), QByteArray("a line\n").repeated(100000));
    }
    QVERIFY(S_ISFIFO(statOf(pipe).st_mode));

    // A reader that goes away ends the save with a message, not the program.
    {
        // This reader leaves after its first chunk of at least 10 bytes, while the save still has
        // most of the text to write.
        PipeReader reader(pipe, 10);
        QVERIFY(!writeTextFile(pipe, text, TextFileFormat(), error));
        QCOMPARE(error, systemText(EPIPE)
                            + QStringLiteral(" (the program reading from the pipe stopped)"));
    }

    // A device node is written to, never replaced by a file: a node of our
    // own where the machine lets us make one, else the system's.
    QString null = path(QStringLiteral("null"));
    // Making a device node needs privilege. Major 1, minor 3 are the numbers /dev/null has on
    // Linux, so the fallback passes the same rdev check.
    if (mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        null = QStringLiteral("/dev/null");
    QVERIFY2(writeTextFile(null, text, TextFileFormat(), error), qPrintable(error));
    const struct stat device = statOf(null);
    QVERIFY(S_ISCHR(device.st_mode));
    QCOMPARE(device.st_rdev, makedev(1, 3));
    // Writes to /dev/full fail with ENOSPC on Linux; the save must report that and not replace the
    // node.
    QVERIFY(!writeTextFile(QStringLiteral("/dev/full"), text, TextFileFormat(), error));
    QCOMPARE(error, systemText(ENOSPC));
}

// The writer decides most cases without decoding its bytes again; whatever it
// calls exact must really read back, for every document and every format.
void TestTextFile::exactWritesReadBackForAnyDocument()
{
    // Pieces cover both kinds of line break and their parts, characters beyond Latin-1, U+FEFF, a
    // lone surrogate, a character beyond 16 bits, and the pair that a UTF-8 é reads as in
    // Windows-1252, as in the encode_data row.
    const QString pieces[] = {
        QStringLiteral("a"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
        QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("\ufeff"),
        QString(QChar(char16_t(0xd800))), QStringLiteral("\U0001F600"), QStringLiteral("\u00c3\u00a9"),
    };
    // Five of the asked formats; Windows-1252 is never asked with a BOM here.
    const TextFileFormat formats[] = {
        {TextEncoding::Utf8, false, TextLineBreaks::Lf},
        {TextEncoding::Utf8, true, TextLineBreaks::Lf},
        {TextEncoding::Utf8, false, TextLineBreaks::AsIs},
        {TextEncoding::Windows1252, false, TextLineBreaks::Lf},
        {TextEncoding::Windows1252, false, TextLineBreaks::AsIs},
    };
    QRandomGenerator random(1252);
    // 20,000 texts of zero to six pieces, each encoded in all five formats.
    for (int i = 0; i < 20000; ++i) {
        QString text;
        for (int k = random.bounded(7); k > 0; --k)
            text += pieces[random.bounded(int(std::size(pieces)))];
        for (const TextFileFormat &format : formats) {
            const EncodedText encoded = encodeTextFile(text, format);
            // Only results flagged exact are checked; inexact ones may read back differently by
            // design.
            if (encoded.exact && decodeTextFile(encoded.bytes).text != text)
                QFAIL(qPrintable(QStringLiteral("called exact but reads back otherwise: %1")
                                     .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()))));
        }
    }
}

// Runs the tests with a QCoreApplication, with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
