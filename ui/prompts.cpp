#include "prompts.h"

#include "frmselector.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
const QString FileFilter = QStringLiteral("Text Files (*.txt);;All Files (*)");
}

void QtPrompts::message(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPrompts::question(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompts::input(QWidget *parent, const QString &title, const QString &prompt,
                         const QString &defaultAnswer)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultAnswer, &ok);
    return ok ? answer : QString();
}

Prompts::ScopeAnswer QtPrompts::scope(QWidget *parent)
{
    FrmSelector selector(parent);
    selector.exec();
    return selector.answer();
}

QString QtPrompts::openFileName(QWidget *parent, const QString &proposed)
{
    return QFileDialog::getOpenFileName(parent, QString(), proposed, FileFilter);
}

QString QtPrompts::saveFileName(QWidget *parent, const QString &proposed)
{
    return QFileDialog::getSaveFileName(parent, QString(), proposed, FileFilter);
}

bool QtPrompts::print(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
