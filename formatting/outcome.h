#pragma once

#include <QString>

// What a transformation gives back: the new text, or a refusal carrying the
// message to show the user, in which case nothing is to be changed.
struct Outcome
{
    static Outcome done(QString text) { return {std::move(text), QString()}; }
    static Outcome refused(QString message) { return {QString(), std::move(message)}; }

    bool isRefused() const { return !refusal.isEmpty(); }

    QString text;
    QString refusal;
};
