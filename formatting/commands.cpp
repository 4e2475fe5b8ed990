/*
 * Declares the table of text commands and looks entries up by name. Each entry pairs a name and a
 * one-line description with the kind of answer it needs, its prompt, an ordered list of steps and
 * a work function that maps the text and the answers to a result. The table is built once, on
 * first use, and every lookup returns a reference or pointer into it. The Paragraphs commands also
 * carry a test that sends a text without the separator to the matching Format command, named in
 * their entry.
 */
#include "commands.h"

#include "dehyphenate.h"
#include "emailformat.h"
#include "emailparagraphs.h"
#include "forwarding.h"
#include "htmltotext.h"
#include "linelength.h"
#include "rewrap.h"
#include "spelling.h"
#include "straighten.h"
#include "webformat.h"
#include "webparagraphs.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

using S = Step;

// The prompt of commands that ask nothing, or whose Ask step opens a dialog of its own: title,
// label and default are all null.
const Prompt NoPrompt = {nullptr, nullptr, nullptr};
// The title is an empty string rather than null, the label is marked for translation, and the
// default separator is a single backslash.
const Prompt SeparatorPrompt = {"", QT_TRANSLATE_NOOP("Commands", "String to separate paragraphs:"),
                                 "\\"};

// The Paragraphs commands fall back to their Format command where the
// separator does not occur in the untouched text.
bool separatorAbsent(const QString &text, const Answers &answers)
{
    // The separator is searched for in the text the command would work on, before any change, so
    // the check sees the user's own text.
    return !text.contains(answers.separator);
}

// Each entry lists its name, description, answer kind, prompt (title, label, default answer),
// steps and work function. Some entries add a fallback test, a fallback command name and a flag.
std::vector<Command> declare()
{
    // The step lists differ in order as well as content. wrap asks about size before the empty
    // check, and the web commands trap failures first. The mail commands take the whole text
    // instead of offering a scope, and quote and unquote act only on a selection behind a guard.
    return {
        {"wrap", "wrap lines to at most N characters, breaking at spaces", Ask::Width,
         {QT_TRANSLATE_NOOP("Commands", "Line Length"),
          QT_TRANSLATE_NOOP("Commands", "Max number of characters per line:"), "60"},
         {S::SizeQuestion, S::EmptyCheck, S::Ask, S::BusyOn, S::ScopeChoice, S::UndoCopy, S::Work,
          S::WriteBackFramed},
         [](const QString &text, const Answers &a) { return wrapToLength(text, a.width); },
         nullptr, nullptr, true},
        {"web-format", "tidy web text into one paragraph, tags stripped", Ask::Nothing, NoPrompt,
         {S::FailureTrap, S::EmptyCheck, S::ScopeChoice, S::SizeQuestion, S::BusyOn, S::UndoCopy,
          S::Work, S::WriteBack},
         [](const QString &text, const Answers &) { return TextResult::done(webFormat(text)); }},
        {"web-paragraphs", "tidy web text into paragraphs ending at a separator", Ask::Separator,
         SeparatorPrompt,
         {S::FailureTrap, S::EmptyCheck, S::ScopeChoice, S::Ask, S::FallBack, S::SizeQuestion,
          S::BusyOn, S::UndoCopy, S::Work, S::WriteBack},
         [](const QString &text, const Answers &a) {
             // This runs only where the separator occurs; a text without it goes to web-format
             // instead.
             return TextResult::done(webParagraphs(text, a.separator));
         },
         separatorAbsent, "web-format"},
        {"remove-tags", "strip mark-up tags, nothing else", Ask::Nothing, NoPrompt,
         {S::EmptyCheck, S::ScopeChoice, S::BusyOn, S::UndoCopy, S::Work, S::WriteBack},
         [](const QString &text, const Answers &) { return TextResult::done(strRemoveTags(text)); }},
        {"email-format", "join quoted mail into one paragraph, \">\" marks removed", Ask::Nothing,
         NoPrompt,
         {S::EmptyCheck, S::WholeText, S::SizeQuestion, S::BusyOn, S::UndoCopy, S::Work,
          S::WriteBack},
         [](const QString &text, const Answers &) { return TextResult::done(emailFormat(text)); }},
        {"email-paragraphs", "join quoted mail into paragraphs ending at a separator",
         Ask::Separator, SeparatorPrompt,
         {S::EmptyCheck, S::WholeText, S::Ask, S::FallBack, S::SizeQuestion, S::BusyOn,
          S::UndoCopy, S::Work, S::WriteBack},
         [](const QString &text, const Answers &a) {
             // As with web-paragraphs, a text without the separator goes to email-format.
             return TextResult::done(emailParagraphs(text, a.separator));
         },
         separatorAbsent, "email-format"},
        {"quote", "add \"> \" to the start of every line", Ask::Nothing, NoPrompt,
         {S::SelectionGuard, S::SelectedText, S::UndoCopy, S::Work, S::WriteBack},
         [](const QString &text, const Answers &) {
             return TextResult::done(addForwardingChars(text));
         }},
        {"unquote", "remove the \"> \" marks of quoted mail", Ask::Nothing, NoPrompt,
         {S::SelectionGuard, S::SelectedText, S::UndoCopy, S::Work, S::WriteBack},
         [](const QString &text, const Answers &) {
             return TextResult::done(removeForwardingChars(text));
         }},
        // The dialog commands: the menu entry checks for a document and opens
        // the dialog; its OK runs the steps after Ask.
        {"case", "change case: --mode sentence, lower, upper, title or alternating",
         Ask::CaseMode, NoPrompt,
         {S::EmptyCheck, S::Ask, S::BusyOn, S::SelectedText, S::UndoCopy, S::Work, S::WriteBack},
         [](const QString &text, const Answers &a) { return changeCase(text, a.mode); }},
        {"remove", "remove a string, tabs, CR, LF, extra spaces or a character code",
         Ask::Removals, NoPrompt,
         {S::EmptyCheck, S::Ask, S::BusyOn, S::UndoCopy, S::ScopeChoice, S::Work, S::WriteBack},
         [](const QString &text, const Answers &a) { return removeCharacters(text, a.removals); }},
        {"replace", "replace a string, line breaks or tabs by a string, a line break or a tab",
         Ask::Replacement, NoPrompt,
         {S::EmptyCheck, S::Ask, S::BusyOn, S::UndoCopy, S::ScopeChoice, S::Work, S::WriteBack},
         [](const QString &text, const Answers &a) { return replaceText(text, a.replacement); },
         nullptr, nullptr, true},
        // The Tidy menu's commands.
        {"rewrap", "rewrap the paragraphs of quoted mail to N characters, quoting kept",
         Ask::Width,
         {QT_TRANSLATE_NOOP("Commands", "Rewrap Quoted Mail"),
          QT_TRANSLATE_NOOP("Commands", "Max number of characters per line:"), "72"},
         {S::EmptyCheck, S::ScopeChoice, S::Ask, S::SizeQuestion, S::BusyOn, S::UndoCopy, S::Work,
          S::WriteBack},
         [](const QString &text, const Answers &a) { return rewrapQuotedMail(text, a.width); },
         nullptr, nullptr, true},
        {"straighten", "make curly quotes, dashes, ellipses and odd spaces plain; drop invisible ones",
         Ask::Nothing, NoPrompt,
         {S::EmptyCheck, S::ScopeChoice, S::SizeQuestion, S::BusyOn, S::UndoCopy, S::Work,
          S::WriteBack},
         [](const QString &text, const Answers &) {
             return TextResult::done(straightenTypography(text));
         }},
        {"dehyphenate", "rejoin words split by a hyphen at a line end", Ask::Nothing, NoPrompt,
         {S::EmptyCheck, S::ScopeChoice, S::SizeQuestion, S::BusyOn, S::UndoCopy, S::Work,
          S::WriteBack},
         [](const QString &text, const Answers &) {
             // The dictionary loads on the first question, so a text that
             // settles every split itself never waits for it; without one
             // installed it knows no word and every open hyphen stays.
             return TextResult::done(rejoinHyphenatedWords(text, [](const QString &word) {
                 // This is called only for a split word the text cannot settle itself, and it
                 // answers whether the user's language knows the joined word.
                 return SpellingDictionary::forUserLanguage().knows(word);
             }));
         }},
        {"html-to-text", "turn a web page into plain text: paragraphs, lists and tables kept",
         Ask::Links,
         {QT_TRANSLATE_NOOP("Commands", "Web Page to Text"),
          QT_TRANSLATE_NOOP("Commands", "Follow each link with its &address"), ""},
         {S::EmptyCheck, S::ScopeChoice, S::Ask, S::SizeQuestion, S::BusyOn, S::UndoCopy, S::Work,
          S::WriteBack},
         [](const QString &text, const Answers &a) {
             return TextResult::done(htmlToText(text, a.links));
         }},
    };
}

} // namespace

const std::vector<Command> &commands()
{
    // A function-local static is built once, on the first call; since C++11 that first call is
    // thread-safe. The vector is never changed afterwards, so references and pointers into it stay
    // valid for the life of the program.
    static const std::vector<Command> declared = declare();
    return declared;
}

const Command *findCommand(const QString &name)
{
    // The search is linear and compares names exactly, case included. The first match wins, so a
    // later entry with a duplicate name could never be found.
    for (const Command &declared : commands())
        if (name == QLatin1String(declared.name))
            return &declared;
    return nullptr;
}

const Command &command(const char *name)
{
    // Names passed here are Latin-1 literals from code, such as the fallback targets "web-format"
    // and "email-format".
    const Command *found = findCommand(QString::fromLatin1(name));
    // An unknown name aborts the process instead of returning null. Call this only with names that
    // are in the table, and use findCommand for names that come from the user.
    if (!found)
        std::abort();
    return *found;
}
