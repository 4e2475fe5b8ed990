#pragma once

#include "prompts.h"

#include <QGuiApplication>
#include <QList>
#include <QPrinter>
#include <QStringList>

// A stand-in for the real dialogs: records every call and answers from a
// script, one answer per call, in order.
//
// Answers: question "Yes" or "No"; input the typed text ("" is Cancel);
// scope "Entire Document", "Selected Text" or "close"; file dialogs the path
// ("" is Cancel); print the PDF file to print into ("" is Cancel).
// A call with no answer left is recorded in `unanswered` and gets No, Cancel
// or a closed window.
class ScriptedPrompts : public Prompts
{
public:
    struct Call
    {
        QString kind; // message, question, input, scope, open, save, print
        QString title;
        QString text;
        QString defaultAnswer;
        Icon icon = Icon::None;
        bool busy = false; // the busy pointer was on when it was shown
    };

    QList<Call> calls;
    QStringList answers;
    QStringList unanswered;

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
        return next({QStringLiteral("question"), title, text}) == QLatin1String("Yes");
    }
    QString input(QWidget *, const QString &title, const QString &prompt,
                  const QString &defaultAnswer) override
    {
        return next({QStringLiteral("input"), title, prompt, defaultAnswer});
    }
    ScopeAnswer scope(QWidget *) override
    {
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
