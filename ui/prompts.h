#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// The program's title, the caption of every message box and prompt that has
// no title of its own.
inline const QString ProgramTitle = QStringLiteral("Pruner");

// Every message box, prompt and file or print dialog the program shows goes
// through this interface, so tests can replace it with a scripted double.
class Prompts
{
public:
    enum class Icon { None, Exclamation };
    enum class ScopeAnswer { EntireDocument, SelectedText, Closed };

    virtual ~Prompts() = default;

    // A message box with an OK button only.
    virtual void message(QWidget *parent, const QString &title, const QString &text,
                         Icon icon = Icon::None) = 0;
    // A message box with Yes and No and no icon; true for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    // A one-line input prompt; Cancel gives the empty string.
    virtual QString input(QWidget *parent, const QString &title, const QString &prompt,
                          const QString &defaultAnswer) = 0;
    // A prompt with one check box, `checked` at first; its state on OK, or
    // nothing for Cancel.
    virtual std::optional<bool> checkBox(QWidget *parent, const QString &title,
                                         const QString &caption, bool checked) = 0;
    // The scope prompt: the entire document or just the selected text.
    virtual ScopeAnswer scope(QWidget *parent) = 0;
    // File dialogs proposing `proposed`; the empty string for Cancel.
    virtual QString openFileName(QWidget *parent, const QString &proposed) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &proposed) = 0;
    // The print dialog, which sets up `printer`; false for Cancel.
    virtual bool print(QWidget *parent, QPrinter &printer) = 0;
};

// The real dialogs.
class QtPrompts : public Prompts
{
public:
    void message(QWidget *parent, const QString &title, const QString &text, Icon icon) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    QString input(QWidget *parent, const QString &title, const QString &prompt,
                  const QString &defaultAnswer) override;
    std::optional<bool> checkBox(QWidget *parent, const QString &title, const QString &caption,
                                 bool checked) override;
    ScopeAnswer scope(QWidget *parent) override;
    QString openFileName(QWidget *parent, const QString &proposed) override;
    QString saveFileName(QWidget *parent, const QString &proposed) override;
    bool print(QWidget *parent, QPrinter &printer) override;
};
