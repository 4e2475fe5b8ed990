// Open, Save As, Print, View ReadMe and the file named on the command line.

#include "frmpruner.h"

#include "frame.h"
#include "printtext.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

// The messages are marked for translation in the FrmPruner context and translated with tr() where
// they are shown.
const char *const ErrorOpeningFile = QT_TRANSLATE_NOOP("FrmPruner", "Error opening file: ");
const char *const ErrorSavingFile = QT_TRANSLATE_NOOP("FrmPruner", "Error saving file: ");
const char *const ErrorOpeningReadMe = QT_TRANSLATE_NOOP("FrmPruner", "Error opening ReadMe file: ");

// Beside the executable in a build tree; in share/pruner beside the bin
// folder once installed.
QString readMePath()
{
    // The copy beside the executable wins; the installed one is used only when that is missing and
    // the installed one exists. When neither exists the path beside the executable is returned, so
    // the error names it. With the executable in app/bin, cleanPath turns app/bin/../share/pruner
    // into app/share/pruner.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QStringLiteral("/ReadMe.txt");
    const QString installed = QDir::cleanPath(folder + QStringLiteral("/../share/pruner/ReadMe.txt"));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

} // namespace

void FrmPruner::menuOpen_Click()
{
    const QString chosen = m_prompts.openFileName(this, m_openDialogFileName);
    if (chosen.isEmpty())
        return;
    openFile(chosen);
}

void FrmPruner::openFile(const QString &path)
{
    // The path is remembered even when loading fails, so the next Open dialog starts from it.
    m_openDialogFileName = path;
    // Only a successful load marks the document saved; loading leaves the undo copy as it was.
    if (loadFile(path, tr(ErrorOpeningFile)))
        m_frame->state().booSaved = true;
}

void FrmPruner::menuSave_Click()
{
    const QString chosen = m_prompts.saveFileName(this, m_saveDialogFileName);
    if (chosen.isEmpty())
        return;
    // The name is remembered before writing, so a failed save still offers it next time.
    m_saveDialogFileName = chosen;
    BusyPointer busy;
    QString error;
    if (!writeTextFile(chosen, m_frame->text(), m_fileFormat, error)) {
        // The hourglass goes off before the message, so it is not shown while the message waits.
        busy.off();
        m_prompts.message(this, ProgramTitle, tr(ErrorSavingFile) + error,
                          Prompts::Icon::Exclamation);
        return;
    }
    m_frame->state().booSaved = true;
}

void FrmPruner::menuPrint_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_prompts.print(this, printer))
        return;
    BusyPointer busy;
    // A printer failure ends the command without a message.
    printText(printer, m_frame->text());
}

void FrmPruner::menuReadMe_Click()
{
    // The ReadMe replaces the document like an opened file and its format becomes the one Save As
    // uses, but the saved flag is not set.
    loadFile(readMePath(), tr(ErrorOpeningReadMe));
}

void FrmPruner::loadCommandLineFile(const QString &path)
{
    // An empty path means no file was named, and nothing happens.
    if (!path.isEmpty())
        loadFile(path, tr(ErrorOpeningFile));
}

bool FrmPruner::loadFile(const QString &path, const QString &failure)
{
    BusyPointer busy;
    DecodedText content;
    QString error;
    if (!readTextFile(path, content, error)) {
        busy.off();
        m_prompts.message(this, ProgramTitle, failure + error, Prompts::Icon::Exclamation);
        return false;
    }
    // The file format is kept only on success, for the next Save As; a failed read leaves document
    // and format unchanged.
    m_frame->load(content.text);
    m_fileFormat = content.format;
    return true;
}
