#pragma once

#include <QString>

#include <utility>

// What a transformation, or the reading of a value for one, gives back:
// - done, with its value;
// - unchanged: the text is to stay as it is and nothing is written back;
// - refused, with the message to show the user; nothing changes;
// - failed: a failure trapped in the work, with its number, the failing
//   component as its source and a description, for the operation error report.
// Each caller translates it in one place: the window's command frame into a
// message, prune into its output and exit status.
template <typename T>
struct Result
{
    enum class Kind { Done, Unchanged, Refused, Failed };

    Kind kind = Kind::Done;
    T value {};
    QString message; // refused: what the user is told; failed: the description
    QString source;  // failed: the component that failed
    int number = 0;  // failed: the failure's number

    static Result done(T value) { return {Kind::Done, std::move(value), {}, {}, 0}; }
    static Result unchanged() { return {Kind::Unchanged, {}, {}, {}, 0}; }
    static Result refused(QString message) { return {Kind::Refused, {}, std::move(message), {}, 0}; }
    static Result failed(int number, QString source, QString description)
    {
        return {Kind::Failed, {}, std::move(description), std::move(source), number};
    }
    // A refusal or failure passed on as the result of another kind of work.
    template <typename U>
    Result<U> passedOn() const
    {
        return {typename Result<U>::Kind(int(kind)), {}, message, source, number};
    }

    bool isDone() const { return kind == Kind::Done; }
    bool isUnchanged() const { return kind == Kind::Unchanged; }
    bool isRefused() const { return kind == Kind::Refused; }
    bool isFailed() const { return kind == Kind::Failed; }
    // Refused or failed: there is no value to go on with.
    bool stopped() const { return isRefused() || isFailed(); }
};

using TextResult = Result<QString>;
