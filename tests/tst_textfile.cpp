#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TextFileFormat)

namespace {

// "UTF-8 BOM, LF", "Windows-1252, as is": a format as a row reads it.
TextFileFormat format(const char *picture)
{
    const QString p = QString::fromLatin1(picture);
    TextFileFormat f;
    f.encoding = p.startsWith(QLatin1String("Windows-1252")) ? TextEncoding::Windows1252
                                                             : TextEncoding::Utf8;
    f.byteOrderMark = p.contains(QLatin1String("BOM"));
    f.lineBreaks = p.endsWith(QLatin1String("as is")) ? TextLineBreaks::AsIs : TextLineBreaks::Lf;
    return f;
}

QString systemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

} // namespace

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

    void init();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void readFailures_data();
    void readFailures();
    void readWithoutPermission();
    void readFromAPipeDoesNotWait();
    void saveFailures_data();
    void saveFailures();
    void saveOverAReadOnlyFile();
    void saveFailingWhileWritingKeepsTheOldFile();
    void saveReplacesTheOldFileAndKeepsItsPermissions();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return QByteArrayLiteral("<unreadable>");
        return in.readAll();
    }
};

void TestTextFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextFileFormat>("expectedFormat");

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
    QTest::newRow("BOM BOM x: the second is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "x") << QString(QChar(0xFEFF)) + u'x'
        << format("UTF-8 BOM, LF");
    QTest::newRow("F0 9F 98 80: a character beyond 16 bits")
        << QByteArray("\xF0\x9F\x98\x80") << QString::fromUcs4(U"\U0001F600")
        << format("UTF-8, LF");
    QTest::newRow("caf E9 80 \\r\\n: Windows-1252, CR LF")
        << QByteArray("caf\xE9 \x80\r\n") << QString::fromUtf8("café €\r\n")
        << format("Windows-1252, as is");
    QTest::newRow("81 8D 8F 90 9D: the undefined Windows-1252 codes")
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D") << format("Windows-1252, LF");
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
    QTest::newRow("BOM FF: a BOM before invalid UTF-8 is Windows-1252 text")
        << QByteArray("\xEF\xBB\xBF\xFF") << QString::fromUtf8("ï»¿ÿ")
        << format("Windows-1252, LF");
    QTest::newRow("E9 \\n: Windows-1252, LF lines")
        << QByteArray("caf\xE9\nok\n") << QString::fromUtf8("café\r\nok\r\n")
        << format("Windows-1252, LF");
    QTest::newRow("a\\r\\nb\\nc: mixed breaks stay as they are")
        << QByteArray("a\r\nb\nc") << "a\r\nb\nc" << format("UTF-8, as is");
    QTest::newRow("a\\rb: lone CR stays a character") << QByteArray("a\rb") << "a\rb"
                                                       << format("UTF-8, LF");
    QTest::newRow("a\\rb\\nc: LF lines with a lone CR")
        << QByteArray("a\rb\nc") << "a\rb\r\nc" << format("UTF-8, LF");
    QTest::newRow("a\\r: a lone CR at the end") << QByteArray("a\r") << "a\r"
                                               << format("UTF-8, LF");
    QTest::newRow("\\r\\n alone") << QByteArray("\r\n") << "\r\n" << format("UTF-8, as is");
    QTest::newRow("\\r\\n\\n: CR LF, then a lone LF")
        << QByteArray("\r\n\n") << "\r\n\n" << format("UTF-8, as is");
    QTest::newRow("a\\r\\r\\nb: CR before a CR LF")
        << QByteArray("a\r\r\nb") << "a\r\r\nb" << format("UTF-8, as is");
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
        QCOMPARE(decoded.text.size(),
                 bytes.size() + (decoded.format.lineBreaks == TextLineBreaks::Lf
                                     ? bytes.count('\n') : 0));
        QCOMPARE(encodeTextFile(decoded.text, decoded.format).bytes, bytes);
    }
}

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
    const QString text = fromWindows1252(QByteArray(1, char(byte)));
    QCOMPARE(text, QString(QChar(char16_t(character))));
    QByteArray back;
    QVERIFY(toWindows1252(text, back));
    QCOMPARE(back, QByteArray(1, char(byte)));
}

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

void TestTextFile::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextFileFormat>("asked");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextFileFormat>("written");
    QTest::addColumn<bool>("exact");

    QTest::newRow("one\\r\\ntwo, a new document: UTF-8 with LF")
        << "one\r\ntwo" << TextFileFormat() << QByteArray("one\ntwo") << format("UTF-8, LF")
        << true;
    QTest::newRow("caf\xc3\xa9\\r\\n, Windows-1252 with LF")
        << QString::fromUtf8("café\r\n") << format("Windows-1252, LF")
        << QByteArray("caf\xE9\n") << format("Windows-1252, LF") << true;
    QTest::newRow("a\\r\\nb\\nc: a lone LF among LF lines is written as it is")
        << "a\r\nb\nc" << format("UTF-8, LF") << QByteArray("a\r\nb\nc")
        << format("UTF-8, as is") << true;
    QTest::newRow("a\\r\\r\\nb: CR before CR LF among LF lines")
        << "a\r\r\nb" << format("UTF-8, LF") << QByteArray("a\r\r\nb")
        << format("UTF-8, as is") << true;
    QTest::newRow("snowman in a Windows-1252 document: UTF-8")
        << QString::fromUtf8("café ☃\r\n") << format("Windows-1252, as is")
        << QByteArray("caf\xC3\xA9 \xE2\x98\x83\r\n") << format("UTF-8, as is") << true;
    QTest::newRow("U+0080 has no Windows-1252 byte")
        << QString(QChar(0x80)) << format("Windows-1252, LF") << QByteArray("\xC2\x80")
        << format("UTF-8, LF") << true;
    QTest::newRow("\xc3\x83\xc2\xa9 in Windows-1252 would spell UTF-8: UTF-8")
        << QString::fromUtf8("Ã©") << format("Windows-1252, LF")
        << QByteArray("\xC3\x83\xC2\xA9") << format("UTF-8, LF") << true;
    QTest::newRow("FEFF x without a BOM: a BOM keeps the character")
        << QString(QChar(0xFEFF)) + u'x' << format("UTF-8, LF")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "x") << format("UTF-8 BOM, LF") << true;
    QTest::newRow("empty document with a BOM") << QString() << format("UTF-8 BOM, LF")
                                               << QByteArray("\xEF\xBB\xBF")
                                               << format("UTF-8 BOM, LF") << true;
    QTest::newRow("a\\nb: lone LF and no CR LF, no file holds it")
        << "a\nb" << format("UTF-8, LF") << QByteArray("a\nb") << format("UTF-8, LF") << false;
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
    QCOMPARE(decodeTextFile(encoded.bytes).text == text, exact);
}

void TestTextFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestTextFile::fileRoundTrip_data()
{
    decode_data();
}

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
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    writeBytes(path(QStringLiteral("plain.txt")), "text");
    DecodedText content{QStringLiteral("untouched"), {}};
    QString error;
    QVERIFY(!readTextFile(name.startsWith(u'/') ? name : path(name), content, error));
    QCOMPARE(error, description);
    QCOMPARE(content.text, QStringLiteral("untouched"));
}

void TestTextFile::readWithoutPermission()
{
    if (runningAsRoot())
        QSKIP("root reads any file; the path through a file covers an unopenable file");
    const QString locked = path(QStringLiteral("locked.txt"));
    writeBytes(locked, "secret");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    DecodedText content;
    QString error;
    QVERIFY(!readTextFile(locked, content, error));
    QCOMPARE(error, systemText(EACCES));
}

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

void TestTextFile::saveFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("into a folder that does not exist")
        << "no such folder/out.txt" << systemText(ENOENT);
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
    if (!description.isEmpty())
        QCOMPARE(error, description);
    QCOMPARE(bytesOf(path(QStringLiteral("plain.txt"))), QByteArray("old"));
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"folder", "plain.txt"}));
}

void TestTextFile::saveOverAReadOnlyFile()
{
    if (runningAsRoot())
        QSKIP("root writes any file; the failure while writing covers a failed save");
    const QString target = path(QStringLiteral("readonly.txt"));
    writeBytes(target, "old");
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner));
    QString error;
    QVERIFY(!writeTextFile(target, QStringLiteral("new"), TextFileFormat(), error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(bytesOf(target), QByteArray("old"));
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
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool written = writeTextFile(target, QString(1 << 20, QLatin1Char('n')),
                                        TextFileFormat(), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(error, systemText(EFBIG));
    QCOMPARE(bytesOf(target), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"old.txt"});
}

void TestTextFile::saveReplacesTheOldFileAndKeepsItsPermissions()
{
    const QString target = path(QStringLiteral("notes.txt"));
    writeBytes(target, "a much longer old content\n");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(target, permissions));
    QString error;
    QVERIFY2(writeTextFile(target, QStringLiteral("new\r\n"), TextFileFormat(), error),
             qPrintable(error));
    QCOMPARE(bytesOf(target), QByteArray("new\n"));
    QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             permissions);
}

// The writer decides most cases without decoding its bytes again; whatever it
// calls exact must really read back, for every document and every format.
void TestTextFile::exactWritesReadBackForAnyDocument()
{
    const QString pieces[] = {
        QStringLiteral("a"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
        QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("\ufeff"),
        QString(QChar(char16_t(0xd800))), QStringLiteral("\U0001F600"), QStringLiteral("\u00c3\u00a9"),
    };
    const TextFileFormat formats[] = {
        {TextEncoding::Utf8, false, TextLineBreaks::Lf},
        {TextEncoding::Utf8, true, TextLineBreaks::Lf},
        {TextEncoding::Utf8, false, TextLineBreaks::AsIs},
        {TextEncoding::Windows1252, false, TextLineBreaks::Lf},
        {TextEncoding::Windows1252, false, TextLineBreaks::AsIs},
    };
    QRandomGenerator random(1252);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        for (int k = random.bounded(7); k > 0; --k)
            text += pieces[random.bounded(int(std::size(pieces)))];
        for (const TextFileFormat &format : formats) {
            const EncodedText encoded = encodeTextFile(text, format);
            if (encoded.exact && decodeTextFile(encoded.bytes).text != text)
                QFAIL(qPrintable(QStringLiteral("called exact but reads back otherwise: %1")
                                     .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()))));
        }
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
