#pragma once

#include "commands.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;

// prune's side of each declared command: its options, read into the answers
// the window's prompts and dialogs would give, before any input is read.

// The options of a command, by what it asks.
QList<QCommandLineOption> pruneOptions(const Command &command);

// The answers the options give: ready, a usage error, or a value refused
// with the window's message.
struct PreparedCommand
{
    enum Kind { Ready, UsageError, Refused };
    Kind kind = Ready;
    QString message;
    Answers answers;
    // The text is to stay as it is, whatever it holds.
    bool leavesTextAsItIs = false;
};
PreparedCommand prepareCommand(const Command &command, const QCommandLineParser &parser);

// Runs a command on the whole text as the window would on the entire
// document: the fallback where the declaration gives one, and the text itself
// where nothing is to be written back.
TextResult runCommand(const Command &command, const QString &text, const PreparedCommand &prepared);
