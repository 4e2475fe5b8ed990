// prune: every transformation of the window as a filter for pipelines.
//
//   prune COMMAND [OPTIONS] [FILE]
//
// Reads FILE (standard input when it is absent or "-") through the same file
// layer as the window, applies one command to the whole text and writes the
// result in the input's encoding and line-break style.
// Exit status: 0 written, 1 refused or unreadable, 2 usage error.

#include "commands.h"
#include "linebreaks.h"
#include "textfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

enum ExitStatus { Written = 0, Refused = 1, UsageError = 2 };

void put(FILE *stream, const QString &text)
{
    // Messages are shared with the window, whose line break is CR LF.
    const QByteArray bytes = withPlatformLineBreaks(text).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

int usageError(const QString &what, const QString &helpCommand)
{
    put(stderr, QStringLiteral("prune: %1 (try '%2')").arg(what, helpCommand));
    return UsageError;
}

QString generalHelp()
{
    QString help = QStringLiteral(
        "Usage: prune COMMAND [OPTIONS] [FILE]\n"
        "Tidies a text with one of Pruner's commands and writes the result to standard output.\n"
        "FILE absent or \"-\" reads standard input. UTF-8 or Windows-1252 input is detected by\n"
        "its bytes; the output keeps the input's encoding and line breaks.\n\nCommands:\n");
    for (const PruneCommand &command : pruneCommands())
        help += QStringLiteral("  %1  %2\n").arg(command.name.leftJustified(17), command.summary);
    help += QStringLiteral(
        "\nprune COMMAND --help describes a command's options.\n"
        "Exit status: 0 when the result was written, 1 when the command refused the text or a\n"
        "value or the file could not be read, 2 for a usage error.\n");
    return help;
}

QString commandHelp(const PruneCommand &command, const QCommandLineParser &parser)
{
    // The parser's own text names the program, not the command; the first line
    // is ours.
    QString options = parser.helpText();
    options = options.mid(options.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: prune %1 [OPTIONS] [FILE]\n%2\n%3")
        .arg(command.name, command.summary, options);
}

bool readInput(const QString &path, DecodedText &input, QString &error)
{
    if (path.isEmpty() || path == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            error = in.errorString();
            return false;
        }
        // Read no further than one byte past the limit, so an input that never
        // ends (a pipe from /dev/zero) is refused instead of filling the memory.
        QByteArray bytes;
        for (QByteArray chunk; !(chunk = in.read(qint64(1) << 20)).isEmpty();) {
            bytes += chunk;
            if (bytes.size() > MaximumTextFileSize) {
                error = QStringLiteral("The input is larger than Pruner can hold.");
                return false;
            }
        }
        if (in.error() != QFileDevice::NoError) {
            error = in.errorString();
            return false;
        }
        input = decodeTextFile(bytes);
        return true;
    }
    return readTextFile(path, input, error);
}

bool writeOutput(const QByteArray &bytes, QString &error)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size()
        || !out.flush()) {
        error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("prune"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0"));
    const QStringList args = QCoreApplication::arguments();

    if (args.size() < 2)
        return usageError(QStringLiteral("no command given"), QStringLiteral("prune --help"));
    const QString name = args.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        put(stdout, generalHelp());
        return Written;
    }
    if (name == QLatin1String("--version")) {
        put(stdout, QStringLiteral("prune 3.0"));
        return Written;
    }
    const PruneCommand *command = findPruneCommand(name);
    if (!command)
        return usageError(QStringLiteral("unknown command '%1'").arg(name),
                          QStringLiteral("prune --help"));

    const QString commandHelpHint = QStringLiteral("prune %1 --help").arg(name);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.addOptions(command->options);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The text to read; standard input when absent or -."));
    if (!parser.parse(QStringList{QStringLiteral("prune")} + args.mid(2)))
        return usageError(parser.errorText(), commandHelpHint);
    if (parser.isSet(help)) {
        put(stdout, commandHelp(*command, parser));
        return Written;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("one FILE at most"), commandHelpHint);

    const PreparedCommand prepared = command->prepare(parser);
    if (prepared.kind == PreparedCommand::UsageError)
        return usageError(prepared.message, commandHelpHint);
    if (prepared.kind == PreparedCommand::Refused) {
        put(stderr, prepared.message);
        return Refused;
    }

    DecodedText input;
    QString error;
    if (!readInput(files.value(0), input, error)) {
        put(stderr, QStringLiteral("prune: Error opening file: ") + error);
        return Refused;
    }
    const Outcome result = prepared.transform(input.text);
    if (result.isRefused()) {
        put(stderr, result.refusal);
        return Refused;
    }
    if (!writeOutput(encodeTextFile(result.text, input.format).bytes, error)) {
        put(stderr, QStringLiteral("prune: Error writing the result: ") + error);
        return Refused;
    }
    return Written;
}
