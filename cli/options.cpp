// prune's side of the declared commands: options in, answers out.

#include "options.h"

#include "asciicode.h"
#include "linelength.h"

#include <QCommandLineParser>

namespace {

// Callers may still set leavesTextAsItIs on the result, as readRemovals does.
PreparedCommand ready(Answers answers)
{
    return {PreparedCommand::Ready, QString(), std::move(answers)};
}

// main prints this message with the command's help hint and exits with 2. A refused value is
// printed alone and exits with 1.
PreparedCommand usage(const QString &message)
{
    return {PreparedCommand::UsageError, message, {}};
}

PreparedCommand refused(const QString &message)
{
    return {PreparedCommand::Refused, message, {}};
}

// Built once on first use. Matching against --mode is exact and case-sensitive, so "Upper" is an
// unknown mode.
const QList<QPair<QString, CaseMode>> &caseModes()
{
    static const QList<QPair<QString, CaseMode>> modes = {
        {QStringLiteral("sentence"), CaseMode::Sentence}, {QStringLiteral("lower"), CaseMode::Lower},
        {QStringLiteral("upper"), CaseMode::Upper},       {QStringLiteral("title"), CaseMode::Title},
        {QStringLiteral("alternating"), CaseMode::Alternating},
    };
    return modes;
}

// One side of a replacement: exactly one of a string, a line break or a tab.
bool readSide(const QCommandLineParser &parser, const QString &prefix, ReplaceOptions::Kind &kind,
              QString &string, QString &error)
{
    // A side given as a string has the bare prefix as its option name, so the names here must
    // match those declared in pruneOptions.
    const QString asString = prefix;
    const QString asLineBreak = prefix + QStringLiteral("-line-break");
    const QString asTab = prefix + QStringLiteral("-tab");
    // isSet counts an option even when its value is empty, so --with "" counts as one side given.
    // This is how a replacement can delete what it finds.
    const int given = int(parser.isSet(asString)) + int(parser.isSet(asLineBreak))
        + int(parser.isSet(asTab));
    if (given != 1) {
        // For the search side this reads "give exactly one of --find S, --find-line-break,
        // --find-tab".
        error = QStringLiteral("give exactly one of --%1 S, --%2, --%3").arg(asString, asLineBreak, asTab);
        return false;
    }
    kind = parser.isSet(asLineBreak) ? ReplaceOptions::Kind::LineBreak
        : parser.isSet(asTab)        ? ReplaceOptions::Kind::Tab
                                     : ReplaceOptions::Kind::String;
    // For a line break or a tab this is the option's unset value, which is empty because no
    // default is declared.
    string = parser.value(asString);
    return true;
}

// Each removal is read independently, so any combination of them may be asked for at once.
PreparedCommand readRemovals(const QCommandLineParser &parser)
{
    Answers answers;
    RemoveOptions &options = answers.removals;
    options.removeString = parser.isSet(QStringLiteral("string"));
    options.string = parser.value(QStringLiteral("string"));
    options.tabs = parser.isSet(QStringLiteral("tabs"));
    options.carriageReturns = parser.isSet(QStringLiteral("cr"));
    options.lineFeeds = parser.isSet(QStringLiteral("lf"));
    options.extraSpaces = parser.isSet(QStringLiteral("extra-spaces"));
    options.asciiValue = parser.isSet(QStringLiteral("code"));
    options.ascii = parser.value(QStringLiteral("code"));
    // This is tested before --code is parsed. When it holds, runCommand hands the text back
    // without calling the command's work.
    if (removesNothingAtAll(options)) {
        PreparedCommand unchanged = ready(answers);
        unchanged.leavesTextAsItIs = true;
        return unchanged;
    }
    // Refused rather than a usage error: the message is the window's own refusal, and prune exits
    // with 1.
    if (options.asciiValue && asciiCode::parse(options.ascii).verdict != asciiCode::Verdict::Accepted)
        return refused(removeAsciiRefusal());
    return ready(answers);
}

PreparedCommand readReplacement(const QCommandLineParser &parser)
{
    Answers answers;
    ReplaceOptions &options = answers.replacement;
    QString error;
    // The sides are read in order and the test short-circuits, so when the search side is wrong,
    // only its error is reported.
    if (!readSide(parser, QStringLiteral("find"), options.search, options.searchString, error)
        || !readSide(parser, QStringLiteral("with"), options.replacement, options.replacementString,
                     error))
        return usage(error);
    if (options.searchValue().isEmpty())
        return usage(QStringLiteral("the string to find must not be empty"));
    return ready(answers);
}

} // namespace

QList<QCommandLineOption> pruneOptions(const Command &command)
{
    // Becomes the default value of --separator and --width, so parser.value yields it when the
    // option is not given.
    const QString proposed = QString::fromLatin1(command.prompt.proposed);
    switch (command.ask) {
    case Ask::Nothing:
        return {};
    case Ask::Separator:
        return {{QStringLiteral("separator"),
                 QStringLiteral("The string that ends a paragraph (default \"%1\").").arg(proposed),
                 QStringLiteral("S"), proposed}};
    case Ask::Width:
        return {{QStringLiteral("width"),
                 QStringLiteral("The most characters per line (default %1).").arg(proposed),
                 QStringLiteral("N"), proposed}};
    case Ask::CaseMode:
        // Declared without a default, so prepareCommand has to test isSet before reading the
        // value.
        return {{QStringLiteral("mode"),
                 QStringLiteral("sentence, lower, upper, title or alternating (required)."),
                 QStringLiteral("MODE")}};
    case Ask::Removals:
        return {{QStringLiteral("string"), QStringLiteral("Remove every occurrence of S."), QStringLiteral("S")},
                {QStringLiteral("tabs"), QStringLiteral("Remove tabs.")},
                {QStringLiteral("cr"), QStringLiteral("Remove carriage returns (CR).")},
                {QStringLiteral("lf"), QStringLiteral("Remove line feeds (LF).")},
                {QStringLiteral("extra-spaces"),
                 QStringLiteral("Make runs of spaces one space; none next to a line break or at the ends.")},
                {QStringLiteral("code"),
                 QStringLiteral("Remove the character with decimal code N (0 to 254, Windows-1252)."),
                 QStringLiteral("N")}};
    case Ask::Replacement:
        return {{QStringLiteral("find"), QStringLiteral("Replace every occurrence of S."), QStringLiteral("S")},
                {QStringLiteral("find-line-break"), QStringLiteral("Replace every line break.")},
                {QStringLiteral("find-tab"), QStringLiteral("Replace every tab.")},
                {QStringLiteral("with"), QStringLiteral("Put S in their place (\"\" deletes them)."),
                 QStringLiteral("S")},
                {QStringLiteral("with-line-break"), QStringLiteral("Put a line break in their place.")},
                {QStringLiteral("with-tab"), QStringLiteral("Put a tab in their place.")}};
    case Ask::Links:
        return {{QStringLiteral("links"),
                 QStringLiteral("Follow each link with its address, where that differs from its text.")}};
    }
    // Reached only for a value outside the enumerators listed above.
    return {};
}

PreparedCommand prepareCommand(const Command &command, const QCommandLineParser &parser)
{
    Answers answers;
    switch (command.ask) {
    case Ask::Nothing:
        return ready(answers);
    case Ask::Separator:
        answers.separator = parser.value(QStringLiteral("separator"));
        // With the proposed default in place, this is reached when an empty value is passed
        // explicitly.
        if (answers.separator.isEmpty())
            return usage(QStringLiteral("the separator must not be empty"));
        return ready(answers);
    case Ask::Width: {
        // readMaximum decides what counts as a width. A stopped result is reported with its own
        // message as a refusal.
        const Result<int> width = readMaximum(parser.value(QStringLiteral("width")));
        if (width.stopped())
            return refused(width.message);
        answers.width = width.value;
        return ready(answers);
    }
    case Ask::CaseMode: {
        if (!parser.isSet(QStringLiteral("mode")))
            return usage(QStringLiteral("--mode is required"));
        const QString wanted = parser.value(QStringLiteral("mode"));
        for (const auto &[name, mode] : caseModes()) {
            if (name == wanted) {
                answers.mode = mode;
                return ready(answers);
            }
        }
        return usage(QStringLiteral("unknown mode '%1'").arg(wanted));
    }
    case Ask::Removals:
        return readRemovals(parser);
    case Ask::Replacement:
        return readReplacement(parser);
    case Ask::Links:
        // The switch is optional, so its absence gives false.
        answers.links = parser.isSet(QStringLiteral("links"));
        return ready(answers);
    }
    return ready(answers);
}

TextResult runCommand(const Command &command, const QString &text, const PreparedCommand &prepared)
{
    if (prepared.leavesTextAsItIs)
        return TextResult::done(text);
    // The global qualifier is needed because the parameter named command hides the lookup
    // function. fallsBack is tested for being set before it is called.
    const Command &chosen = command.fallsBack && command.fallsBack(text, prepared.answers)
        ? ::command(command.fallback)
        : command;
    const TextResult result = chosen.work(text, prepared.answers);
    // main only looks for refused and failed results before writing value, so an unchanged result
    // is turned back into the input text itself.
    return result.isUnchanged() ? TextResult::done(text) : result;
}
