/*
 * Carries out each prompt of the Prompts interface with a standard Qt dialog, run modally with
 * exec and destroyed when the method returns. Every method first creates an ArrowWhileAsking, so
 * the arrow overrides any busy cursor while the dialog is open and the earlier cursor is back when
 * the method exits. Cancel maps to the interface's empty string, false or nullopt.
 */
#include "prompts.h"

#include "frmselector.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

QString fileFilter()
{
    return QCoreApplication::translate("QtPrompts", "Text Files (*.txt);;All Files (*)");
}

// A command may ask while its hourglass is on, which Qt shows over every
// window; the prompt itself waits for the user, so it shows the arrow.
class ArrowWhileAsking
{
public:
    // Override cursors stack: the constructor pushes the arrow and the destructor pops exactly
    // that one, so the busy cursor underneath returns when the prompt closes.
    ArrowWhileAsking() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileAsking() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is deleted, as a copy would pop the cursor stack a second time.
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;
};

} // namespace

void QtPrompts::message(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    ArrowWhileAsking arrow;
    // Only Exclamation shows an icon; None shows none.
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPrompts::question(QWidget *parent, const QString &title, const QString &text)
{
    ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompts::input(QWidget *parent, const QString &title, const QString &prompt,
                         const QString &defaultAnswer)
{
    ArrowWhileAsking arrow;
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultAnswer, &ok);
    // The ok flag decides; an accepted empty field is also the empty string, so callers cannot
    // tell it from Cancel.
    return ok ? answer : QString();
}

std::optional<bool> QtPrompts::checkBox(QWidget *parent, const QString &title,
                                        const QString &caption, bool checked)
{
    ArrowWhileAsking arrow;
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    // The box, buttons and layout are children of the dialog, which deletes them as it goes out of
    // scope; the box is still alive when read after exec.
    auto *box = new QCheckBox(caption, &dialog);
    box->setChecked(checked);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return box->isChecked();
}

Prompts::ScopeAnswer QtPrompts::scope(QWidget *parent)
{
    ArrowWhileAsking arrow;
    FrmSelector selector(parent);
    return selector.ask();
}

QString QtPrompts::openFileName(QWidget *parent, const QString &proposed)
{
    ArrowWhileAsking arrow;
    // The empty caption leaves the dialog its default title; the filter offers text files first,
    // then all files.
    return QFileDialog::getOpenFileName(parent, QString(), proposed, fileFilter());
}

QString QtPrompts::saveFileName(QWidget *parent, const QString &proposed)
{
    ArrowWhileAsking arrow;
    return QFileDialog::getSaveFileName(parent, QString(), proposed, fileFilter());
}

bool QtPrompts::print(QWidget *parent, QPrinter &printer)
{
    ArrowWhileAsking arrow;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
