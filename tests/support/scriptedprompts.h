#pragma once

#include "prompts.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPrinter>
#include <QStringList>

#include <functional>
#include <new>
#include <utility>

// A stand-in for the real dialogs: records every call and answers from a
// script, one answer per call, in order.
//
// Answers: question "Yes" or "No"; input the typed text ("" is Cancel);
// check box "checked" or "unchecked" ("" is Cancel);
// scope "Entire Document", "Selected Text" or "close"; file dialogs the path
// ("" is Cancel); print the PDF file to print into ("" is Cancel).
// A call with no answer left is recorded in `unanswered` and gets No, Cancel
// or a closed window.
//
// A suite may also let the size question be agreed to, answer an input
// prompt by its title, act while the scope prompt is open, choose the number
// of copies in the print dialog, or make a prompt fail as memory running out
// would.
class ScriptedPrompts : public Prompts
{
public:
    struct Call
    {
        QString kind; // message, question, input, check, scope, open, save, print
        QString title;
        QString text;
        QString defaultAnswer;
        Icon icon = Icon::None;
        bool busy = false; // the busy pointer was on when it was shown
    };

    QList<Call> calls;
    QStringList answers;
    QStringList unanswered;

    // Yes to every size question, outside the script.
    bool agreeToSizeQuestions = false;
    // An input prompt whose title is here gets the next of its answers (the
    // last one again once they run out), outside the script.
    QHash<QString, QStringList> inputsByTitle;
    // Runs once, while the next scope prompt is open.
    std::function<void()> whileScopeIsOpen;
    // The copies, their collation and the page range (first and last page,
    // 0 for all) chosen in the print dialog.
    int copies = 1;
    bool collate = true;
    int fromPage = 0;
    int toPage = 0;
    // "scope" or "question": that prompt fails with std::bad_alloc.
    QString failAt;

    // The texts of the calls of one kind, in order.
    QStringList texts(const QString &kind) const
    {
        QStringList out;
        for (const Call &call : calls)
            if (call.kind == kind)
                out << call.text;
        return out;
    }

    void message(QWidget *, const QString &title, const QString &text, Icon icon) override
    {
        record({QStringLiteral("message"), title, text, {}, icon});
    }
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        if (failAt == QLatin1String("question"))
            throw std::bad_alloc();
        if (agreeToSizeQuestions && text.startsWith(QLatin1String("This text is "))) {
            record({QStringLiteral("question"), title, text});
            return true;
        }
        return next({QStringLiteral("question"), title, text}) == QLatin1String("Yes");
    }
    QString input(QWidget *, const QString &title, const QString &prompt,
                  const QString &defaultAnswer) override
    {
        if (inputsByTitle.contains(title)) {
            record({QStringLiteral("input"), title, prompt, defaultAnswer});
            QStringList &byTitle = inputsByTitle[title];
            return byTitle.size() > 1 ? byTitle.takeFirst() : byTitle.first();
        }
        return next({QStringLiteral("input"), title, prompt, defaultAnswer});
    }
    std::optional<bool> checkBox(QWidget *, const QString &title, const QString &caption,
                                 bool checked) override
    {
        const QString answer = next({QStringLiteral("check"), title, caption,
                                     checked ? QStringLiteral("checked") : QStringLiteral("unchecked")});
        if (answer.isEmpty())
            return std::nullopt;
        return answer == QLatin1String("checked");
    }
    ScopeAnswer scope(QWidget *) override
    {
        if (failAt == QLatin1String("scope"))
            throw std::bad_alloc();
        // Taken out first: the hook may not run twice, and may not be
        // destroyed while it runs.
        if (const std::function<void()> hook = std::exchange(whileScopeIsOpen, nullptr))
            hook();
        const QString answer = next({QStringLiteral("scope")});
        if (answer == QLatin1String("Entire Document"))
            return ScopeAnswer::EntireDocument;
        if (answer == QLatin1String("Selected Text"))
            return ScopeAnswer::SelectedText;
        return ScopeAnswer::Closed;
    }
    QString openFileName(QWidget *, const QString &proposed) override
    {
        return next({QStringLiteral("open"), {}, {}, proposed});
    }
    QString saveFileName(QWidget *, const QString &proposed) override
    {
        return next({QStringLiteral("save"), {}, {}, proposed});
    }
    bool print(QWidget *, QPrinter &printer) override
    {
        const QString pdf = next({QStringLiteral("print")});
        if (pdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        if (fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        return true;
    }

private:
    void record(Call call)
    {
        call.busy = QGuiApplication::overrideCursor() != nullptr;
        calls << call;
    }
    QString next(const Call &call)
    {
        record(call);
        if (answers.isEmpty()) {
            unanswered << call.kind + QLatin1String(": ") + call.text;
            return QString();
        }
        return answers.takeFirst();
    }
};
