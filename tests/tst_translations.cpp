// The window in German, Qt's own buttons included; the translation complete;
// prune in English whatever the language.

#include "frmremove.h"
#include "remove.h"
#include "translations.h"
#include "windowfixture.h"

#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// initTestCase installs the German translations once, before any test slot runs, so every check
// below sees the window in German.
class TestTranslations : public WindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextHasItsGermanTranslation();
    void menusDialogsAndMessagesAreGerman();
    void qtsOwnButtonsAreGerman();
    void pruneStaysEnglish();
};

void TestTranslations::initTestCase()
{
    // Loads both the program's German translation and Qt's, from the directory fixed at build
    // time, for a German locale.
    installTranslations(QLocale(QLocale::German, QLocale::Germany),
                        QStringLiteral(PRUNER_TRANSLATIONS_DIR));
}

// Each text of the program in the translation file has its German, none is
// left unfinished or forgotten.
void TestTranslations::everyTextHasItsGermanTranslation()
{
    // Reads the .ts source from the source tree rather than a compiled catalogue, so unfinished or
    // vanished markers can still be counted.
    QFile file(QStringLiteral(PRUNER_SOURCE_DIR "/resources/translations/pruner_de.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ts = QString::fromUtf8(file.readAll());
    QVERIFY(ts.contains(QLatin1String("language=\"de_DE\"")));
    const int messages = int(ts.count(QLatin1String("<message>")));
    // Guards against a nearly empty file, in which the equalities below would hold trivially.
    QVERIFY(messages > 100);
    QCOMPARE(int(ts.count(QLatin1String("type=\"unfinished\""))), 0);
    QCOMPARE(int(ts.count(QLatin1String("type=\"vanished\""))), 0);
    // The plain "<translation>" tag matches only tags without a type attribute, so this equality
    // holds only if every message has a finished translation.
    QCOMPARE(int(ts.count(QLatin1String("<translation>"))), messages);
}

void TestTranslations::menusDialogsAndMessagesAreGerman()
{
    QStringList menus;
    for (QAction *menu : m_window->menuBar()->actions())
        menus << menu->text();
    // The four top-level menus, in menu-bar order, each with its German accelerator.
    QCOMPARE(menus, (QStringList{"&Datei", "&Bearbeiten", "&Spezial", "&Aufräumen"}));
    QCOMPARE(action("menuSelectAll")->text().trimmed(), QStringLiteral("&Alles auswählen"));
    QCOMPARE(control<QAbstractButton>(m_window, "cmdRemove")->text(), QStringLiteral("&Entfernen..."));

    // A dialog, and a refusal the formatting layer words.
    box()->setText(QStringLiteral("text"));
    auto *dialog = openedBy<FrmRemove>("menuRemove");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Entfernen..."));
    // The refusal is checked through the formatting layer's function while the dialog is open, not
    // through a message shown by the dialog.
    QCOMPARE(removeAsciiRefusal(), QStringLiteral("Dezimale ASCII-Werte reichen von 0 bis 254. "
                                                  "Bitte erneut versuchen."));
    dialog->close();

    // The question asked on closing.
    QTest::keyClick(box(), Qt::Key_A);
    // The key press leaves the document unsaved, so closing asks first; answering No keeps the
    // window open, which is why close() returns false.
    m_prompts->answers << QStringLiteral("No");
    QVERIFY(!m_window->close());
    QCOMPARE(m_prompts->texts(QStringLiteral("question")),
             QStringList{"Sie haben diese Datei nicht gespeichert. Wollen Sie Pruner wirklich "
                         "beenden?"});
}

// Yes, No, OK and Cancel of message boxes, and the file and print dialogs,
// come from Qt's own German translation.
void TestTranslations::qtsOwnButtonsAreGerman()
{
    // These contexts are Qt's own, so they pass only if Qt's German translation is installed next
    // to the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("S&peichern"));
}

void TestTranslations::pruneStaysEnglish()
{
    // Runs the command-line tool with German set in LANG and LANGUAGE and a code of 255, which
    // lies outside 0 to 254, and requires the refusal on standard error in English, word for word.
    QProcess prune;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    prune.setProcessEnvironment(environment);
    prune.start(QStringLiteral(PRUNE_PATH), {QStringLiteral("remove"), QStringLiteral("--code"),
                                             QStringLiteral("255")});
    QVERIFY(prune.waitForStarted());
    // Closing stdin gives the tool end of input at once, so it cannot wait for input; waiting for
    // it to finish is capped at 60 seconds.
    prune.closeWriteChannel();
    QVERIFY(prune.waitForFinished(60000));
    QCOMPARE(prune.readAllStandardError(),
             QByteArray("Decimal ASCII values are from 0-254. Try again.\n"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
