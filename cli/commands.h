#pragma once

#include "outcome.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <functional>

class QCommandLineParser;

// A command's options, read before any input: a usage error, a refused value
// (with the window's message), or the transformation to apply.
struct PreparedCommand
{
    enum Kind { Ready, UsageError, Refused };
    Kind kind = Ready;
    QString message;
    std::function<Outcome(const QString &)> transform;
};

struct PruneCommand
{
    QString name;
    QString summary;
    QList<QCommandLineOption> options;
    std::function<PreparedCommand(const QCommandLineParser &)> prepare;
};

const QList<PruneCommand> &pruneCommands();
const PruneCommand *findPruneCommand(const QString &name);
