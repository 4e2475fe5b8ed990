// prune: every transformation of the window as a filter for pipelines.
//
//   prune COMMAND [OPTIONS] [FILE]
//
// Reads FILE (standard input when it is absent or "-") through the same file
// layer as the window, applies one command to the whole text and writes the
// result in the input's encoding and line-break style.
// Exit status: 0 written, 1 refused or unreadable, 2 usage error.

#include "commandframe.h"
#include "linebreaks.h"
#include "options.h"
#include "textfile.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum ExitStatus { Written = 0, Refused = 1, UsageError = 2 };

// Standard streams that were closed when prune started. Each was given
// /dev/null at once, so that no file prune opens takes its number and
// receives what was meant for the stream.
bool closedAtStart[3] = {};

void guardStandardDescriptors()
{
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedAtStart[descriptor] = true;
        const int null = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != descriptor) {
            dup2(null, descriptor);
            close(null);
        }
    }
}

bool writeAll(int descriptor, const QByteArray &bytes, int &errorNumber)
{
    if (closedAtStart[descriptor]) {
        errorNumber = EBADF;
        return false;
    }
    return writeToDescriptor(descriptor, bytes, errorNumber);
}

// Messages are shared with the window, whose line break is CR LF.
QByteArray lines(const QString &text)
{
    QByteArray bytes = withPlatformLineBreaks(text).toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    return bytes;
}

void say(const QString &message)
{
    int ignored;
    writeAll(STDERR_FILENO, lines(message), ignored);
}

QString describeWriteFailure(int errorNumber)
{
    return errorNumber == EBADF && closedAtStart[STDOUT_FILENO]
        ? QStringLiteral("prune: standard output is closed")
        : QStringLiteral("prune: standard output: Error writing the result: ")
            + systemErrorText(errorNumber);
}

// Help, version and results alike: a write that fails is an error.
int output(const QByteArray &bytes)
{
    int failure = 0;
    if (!writeAll(STDOUT_FILENO, bytes, failure)) {
        say(describeWriteFailure(failure));
        return Refused;
    }
    return Written;
}

int usageError(const QString &what, const QString &helpCommand)
{
    say(QStringLiteral("prune: %1 (try '%2')").arg(what, helpCommand));
    return UsageError;
}

QString generalHelp()
{
    QString help = QStringLiteral(
        "Usage: prune COMMAND [OPTIONS] [FILE]\n"
        "Tidies a text with one of Pruner's commands and writes the result to standard output.\n"
        "FILE absent or \"-\" reads standard input. UTF-8 or Windows-1252 input is detected by\n"
        "its bytes; the output keeps the input's encoding and line breaks.\n\nCommands:\n");
    for (const Command &command : commands())
        help += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name).leftJustified(17),
                         QString::fromUtf8(command.summary));
    help += QStringLiteral(
        "\nprune COMMAND --help describes a command's options.\n"
        "Exit status: 0 when the result was written, 1 when the command refused the text or a\n"
        "value or the file could not be read, 2 for a usage error.\n");
    return help;
}

QString commandHelp(const Command &command, const QCommandLineParser &parser)
{
    // The parser's own text names the program, not the command; the first line
    // is ours.
    QString options = parser.helpText();
    options = options.mid(options.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: prune %1 [OPTIONS] [FILE]\n%2\n%3")
        .arg(QString::fromLatin1(command.name), QString::fromUtf8(command.summary), options);
}

bool isStandardInput(const QString &path)
{
    return path.isEmpty() || path == QLatin1String("-");
}

// Standard input and named files are read alike: in chunks up to the size
// limit, pipes and devices included.
bool readInput(const QString &path, DecodedText &input, QString &error)
{
    if (!isStandardInput(path))
        return readTextFile(path, input, error, TextSource::AnyFile);
    if (closedAtStart[STDIN_FILENO]) {
        error = systemErrorText(EBADF) + QStringLiteral(" (it is closed)");
        return false;
    }
    return readTextDescriptor(STDIN_FILENO, input, error);
}

} // namespace

int main(int argc, char *argv[])
{
    guardStandardDescriptors();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("prune"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PRUNER_VERSION));
    const QStringList args = QCoreApplication::arguments();

    if (args.size() < 2)
        return usageError(QStringLiteral("no command given"), QStringLiteral("prune --help"));
    const QString name = args.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h"))
        return output(lines(generalHelp()));
    if (name == QLatin1String("--version"))
        return output(lines(QStringLiteral("prune " PRUNER_VERSION)));
    const Command *command = findCommand(name);
    if (!command)
        return usageError(QStringLiteral("unknown command '%1'").arg(name),
                          QStringLiteral("prune --help"));

    const QString commandHelpHint = QStringLiteral("prune %1 --help").arg(name);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.addOptions(pruneOptions(*command));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The text to read; standard input when absent or -."));
    if (!parser.parse(QStringList{QStringLiteral("prune")} + args.mid(2)))
        return usageError(parser.errorText(), commandHelpHint);
    if (parser.isSet(help))
        return output(lines(commandHelp(*command, parser)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("one FILE at most"), commandHelpHint);

    const PreparedCommand prepared = prepareCommand(*command, parser);
    if (prepared.kind == PreparedCommand::UsageError)
        return usageError(prepared.message, commandHelpHint);
    if (prepared.kind == PreparedCommand::Refused) {
        say(prepared.message);
        return Refused;
    }
    if (closedAtStart[STDOUT_FILENO]) {
        say(describeWriteFailure(EBADF));
        return Refused;
    }

    const QString path = files.value(0);
    const QString inputName = isStandardInput(path) ? QStringLiteral("standard input") : path;
    DecodedText input;
    QString error;
    if (!readInput(path, input, error)) {
        say(QStringLiteral("prune: %1: Error opening file: %2").arg(inputName, error));
        return Refused;
    }
    if (input.holdsUtf8Sequences)
        say(QStringLiteral("prune: %1: read as Windows-1252, since it is not valid UTF-8 "
                           "throughout, although it holds UTF-8 characters")
                .arg(inputName));

    // Every command leaves an empty text as it is, as the window's commands
    // never run on an empty document.
    TextResult result = TextResult::done(input.text);
    if (!input.text.isEmpty())
        result = runCommand(*command, input.text, prepared);
    if (result.isRefused()) {
        say(result.message);
        return Refused;
    }
    if (result.isFailed()) {
        say(commandFrame::operationErrorReport(result.source, result.message));
        return Refused;
    }
    const EncodedText encoded = encodeTextFile(result.value, input.format);
    if (input.format.encoding == TextEncoding::Windows1252
        && encoded.format.encoding == TextEncoding::Utf8)
        say(QStringLiteral("prune: %1: written as UTF-8, since the result holds characters "
                           "that Windows-1252 cannot hold")
                .arg(inputName));
    return output(encoded.bytes);
}
