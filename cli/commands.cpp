// The commands of prune: each reads its options and calls the same functions
// of formatting/ as the window's command.

#include "commands.h"

#include "asciicode.h"
#include "changecase.h"
#include "commandframe.h"
#include "emailformat.h"
#include "emailparagraphs.h"
#include "forwarding.h"
#include "linelength.h"
#include "remove.h"
#include "replace.h"
#include "webformat.h"
#include "webparagraphs.h"

#include <QCommandLineParser>

namespace {

using Transform = std::function<Outcome(const QString &)>;
using TextFunction = std::function<QString(const QString &)>;

// A Ready command carries an empty message. usage and refused carry only a message and an empty
// transform, so a caller must check the status before it calls the transform.
PreparedCommand ready(Transform transform)
{
    return {PreparedCommand::Ready, QString(), std::move(transform)};
}

PreparedCommand usage(const QString &message)
{
    return {PreparedCommand::UsageError, message, {}};
}

PreparedCommand refused(const QString &message)
{
    return {PreparedCommand::Refused, message, {}};
}

// A command with no options: its transformation cannot refuse.
PruneCommand plain(const QString &name, const QString &summary, TextFunction transform)
{
    // There are no options, and the prepare step ignores the parser, so this command always comes
    // out Ready; the function's result is wrapped as done and is never refused.
    return {name, summary, {}, [transform](const QCommandLineParser &) {
                return ready([transform](const QString &text) { return Outcome::done(transform(text)); });
            }};
}

const QString DefaultSeparator = QStringLiteral("\\");

QCommandLineOption separatorOption()
{
    // Value name S with DefaultSeparator as its default, so parser.value returns a single
    // backslash when --separator is not given.
    return {QStringLiteral("separator"),
            QStringLiteral("The string that ends a paragraph (default \"\\\")."),
            QStringLiteral("S"), DefaultSeparator};
}

// The Paragraphs commands become their Format command when the separator
// does not occur in the text.
PruneCommand paragraphs(const QString &name, const QString &summary,
                        std::function<QString(const QString &, const QString &)> withSeparator,
                        TextFunction format)
{
    return {name, summary, {separatorOption()},
            [withSeparator, format](const QCommandLineParser &parser) {
                const QString separator = parser.value(QStringLiteral("separator"));
                // An explicitly empty --separator is rejected before any text is read.
                if (separator.isEmpty())
                    return usage(QStringLiteral("the separator must not be empty"));
                // The separator and both functions are copied in, and the choice is made per text:
                // with separator "\\", a text containing a backslash goes to withSeparator, and
                // one without goes to format.
                return ready([=](const QString &text) {
                    return Outcome::done(text.contains(separator) ? withSeparator(text, separator)
                                                                  : format(text));
                });
            }};
}

PruneCommand wrap()
{
    return {QStringLiteral("wrap"),
            QStringLiteral("wrap lines to at most N characters, breaking at spaces"),
            {{QStringLiteral("width"), QStringLiteral("The most characters per line (default 60)."),
              QStringLiteral("N"), QStringLiteral("60")}},
            [](const QCommandLineParser &parser) {
                // A width that readMaximum does not accept becomes a Refused command carrying
                // readMaximum's own refusal text, not a usage error.
                const MaximumAnswer width = readMaximum(parser.value(QStringLiteral("width")));
                if (width.isRefused())
                    return refused(width.refusal);
                return ready([maximum = width.maximum](const QString &text) {
                    // The length check runs before wrapping, and a refusal from it is returned
                    // unchanged.
                    const Outcome checked = checkLineLength(text, maximum);
                    if (checked.isRefused())
                        return checked;
                    // Nothing to wrap: the window writes nothing back, so the
                    // text stays as it was, tabs included.
                    return Outcome::done(wrapLines(text, maximum).value_or(text));
                });
            }};
}

PruneCommand changeCaseCommand()
{
    // Built once on the first call. Names are compared exactly and are case-sensitive, so "Upper"
    // is not accepted.
    static const QList<QPair<QString, CaseMode>> modes = {
        {QStringLiteral("sentence"), CaseMode::Sentence}, {QStringLiteral("lower"), CaseMode::Lower},
        {QStringLiteral("upper"), CaseMode::Upper},       {QStringLiteral("title"), CaseMode::Title},
        {QStringLiteral("alternating"), CaseMode::Alternating},
    };
    return {QStringLiteral("case"), QStringLiteral("change case: --mode sentence, lower, upper, title or alternating"),
            {{QStringLiteral("mode"),
              QStringLiteral("sentence, lower, upper, title or alternating (required)."),
              QStringLiteral("MODE")}},
            [](const QCommandLineParser &parser) {
                // --mode has no default value, so leaving it out is a usage error, not a fall-back
                // mode.
                if (!parser.isSet(QStringLiteral("mode")))
                    return usage(QStringLiteral("--mode is required"));
                const QString wanted = parser.value(QStringLiteral("mode"));
                for (const auto &[modeName, mode] : modes) {
                    if (modeName == wanted) {
                        // The init-capture copies the structured binding into the lambda, which a
                        // C++17 lambda cannot capture directly.
                        return ready([mode = mode](const QString &text) {
                            const Checked<QString> changed = changeCase(text, mode);
                            // An error from changeCase becomes a refusal, whose text
                            // operationErrorReport builds from the error's source and description.
                            if (changed.error)
                                return Outcome::refused(commandFrame::operationErrorReport(
                                    changed.error->source, changed.error->description));
                            return Outcome::done(changed.value);
                        });
                    }
                }
                // Reached only when no name in the table equals the given mode; the message quotes
                // what the user typed.
                return usage(QStringLiteral("unknown mode '%1'").arg(wanted));
            }};
}

PruneCommand removeCommand()
{
    return {QStringLiteral("remove"),
            QStringLiteral("remove a string, tabs, CR, LF, extra spaces or a character code"),
            {{QStringLiteral("string"), QStringLiteral("Remove every occurrence of S."), QStringLiteral("S")},
             {QStringLiteral("tabs"), QStringLiteral("Remove tabs.")},
             {QStringLiteral("cr"), QStringLiteral("Remove carriage returns (CR).")},
             {QStringLiteral("lf"), QStringLiteral("Remove line feeds (LF).")},
             {QStringLiteral("extra-spaces"),
              QStringLiteral("Make runs of spaces one space; none next to a line break or at the ends.")},
             {QStringLiteral("code"),
              QStringLiteral("Remove the character with decimal code N (0 to 254, Windows-1252)."),
              QStringLiteral("N")}},
            [](const QCommandLineParser &parser) {
                // Each flag records whether its option appeared. The string and code values are
                // read even when absent, in which case they are empty, and are used only under
                // their flags.
                RemoveOptions options;
                options.removeString = parser.isSet(QStringLiteral("string"));
                options.string = parser.value(QStringLiteral("string"));
                options.tabs = parser.isSet(QStringLiteral("tabs"));
                options.carriageReturns = parser.isSet(QStringLiteral("cr"));
                options.lineFeeds = parser.isSet(QStringLiteral("lf"));
                options.extraSpaces = parser.isSet(QStringLiteral("extra-spaces"));
                options.asciiValue = parser.isSet(QStringLiteral("code"));
                options.ascii = parser.value(QStringLiteral("code"));
                // The window's rule: an empty string to remove closes the
                // dialog before anything else is looked at.
                if (options.removeString && options.string.isEmpty())
                    return ready([](const QString &text) { return Outcome::done(text); });
                // A bad --code is refused here, before any text is read, with the same
                // RemoveAsciiRefusal message for every rejected value.
                if (options.asciiValue
                    && asciiCode::parse(options.ascii).verdict != asciiCode::Verdict::Accepted)
                    return refused(RemoveAsciiRefusal);
                // The options are captured by value, so the transform does not depend on the
                // parser after preparation.
                return ready([options](const QString &text) { return removeCharacters(text, options); });
            }};
}

// One side of a replacement: exactly one of a string, a line break or a tab.
bool readSide(const QCommandLineParser &parser, const QString &prefix, ReplaceOptions::Kind &kind,
              QString &string, QString &error)
{
    // For prefix "find" the three options are --find, --find-line-break and --find-tab; for
    // "with", --with, --with-line-break and --with-tab.
    const QString asString = prefix;
    const QString asLineBreak = prefix + QStringLiteral("-line-break");
    const QString asTab = prefix + QStringLiteral("-tab");
    const int given = int(parser.isSet(asString)) + int(parser.isSet(asLineBreak))
        + int(parser.isSet(asTab));
    // Both none and several are errors, and error names all three spellings so the user sees the
    // choices.
    if (given != 1) {
        error = QStringLiteral("give exactly one of --%1 S, --%2, --%3").arg(asString, asLineBreak, asTab);
        return false;
    }
    kind = parser.isSet(asLineBreak) ? ReplaceOptions::Kind::LineBreak
        : parser.isSet(asTab)        ? ReplaceOptions::Kind::Tab
                                     : ReplaceOptions::Kind::String;
    // Read whatever the kind; for a line break or a tab it is the empty value of an unset option.
    string = parser.value(asString);
    return true;
}

PruneCommand replaceCommand()
{
    return {QStringLiteral("replace"),
            QStringLiteral("replace a string, line breaks or tabs by a string, a line break or a tab"),
            {{QStringLiteral("find"), QStringLiteral("Replace every occurrence of S."), QStringLiteral("S")},
             {QStringLiteral("find-line-break"), QStringLiteral("Replace every line break.")},
             {QStringLiteral("find-tab"), QStringLiteral("Replace every tab.")},
             {QStringLiteral("with"), QStringLiteral("Put S in their place (\"\" deletes them)."),
              QStringLiteral("S")},
             {QStringLiteral("with-line-break"), QStringLiteral("Put a line break in their place.")},
             {QStringLiteral("with-tab"), QStringLiteral("Put a tab in their place.")}},
            [](const QCommandLineParser &parser) {
                ReplaceOptions options;
                QString error;
                // Short-circuit: if the find side fails, the with side is not read, and error
                // keeps the find side's message.
                if (!readSide(parser, QStringLiteral("find"), options.search, options.searchString, error)
                    || !readSide(parser, QStringLiteral("with"), options.replacement,
                                 options.replacementString, error))
                    return usage(error);
                // Checked only after both sides are parsed; an empty value to search for is a
                // usage error.
                if (options.searchValue().isEmpty())
                    return usage(QStringLiteral("the string to find must not be empty"));
                return ready([options](const QString &text) { return replaceText(text, options); });
            }};
}

QList<PruneCommand> buildCommands()
{
    // This order is the order pruneCommands lists the commands in.
    return {
        wrap(),
        plain(QStringLiteral("web-format"),
              QStringLiteral("tidy web text into one paragraph, tags stripped"), webFormat),
        paragraphs(QStringLiteral("web-paragraphs"),
                   QStringLiteral("tidy web text into paragraphs ending at a separator"),
                   webParagraphs, webFormat),
        plain(QStringLiteral("remove-tags"), QStringLiteral("strip mark-up tags, nothing else"),
              strRemoveTags),
        plain(QStringLiteral("email-format"),
              QStringLiteral("join quoted mail into one paragraph, \">\" marks removed"), emailFormat),
        paragraphs(QStringLiteral("email-paragraphs"),
                   QStringLiteral("join quoted mail into paragraphs ending at a separator"),
                   emailParagraphs, emailFormat),
        plain(QStringLiteral("quote"), QStringLiteral("add \"> \" to the start of every line"),
              addForwardingChars),
        plain(QStringLiteral("unquote"), QStringLiteral("remove the \"> \" marks of quoted mail"),
              removeForwardingChars),
        changeCaseCommand(),
        removeCommand(),
        replaceCommand(),
    };
}

} // namespace

const QList<PruneCommand> &pruneCommands()
{
    // Built on the first call; the list then lives for the rest of the program, which is what lets
    // findPruneCommand return pointers into it.
    static const QList<PruneCommand> commands = buildCommands();
    return commands;
}

const PruneCommand *findPruneCommand(const QString &name)
{
    // A linear search by exact name that returns the first match, or nullptr when no command has
    // that name.
    for (const PruneCommand &command : pruneCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}
