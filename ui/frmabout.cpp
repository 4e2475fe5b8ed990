// File > About Pruner: the window.

#include "frmabout.h"

#include "dialogsupport.h"
#include "linebreaks.h"
#include "pictures.h"
#include "prompts.h"
#include "version.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString FrmAbout::description()
{
    // The CR LF pairs split this into three lines, and prunedDescription and readOnlyBox both
    // split on them. A translation that drops them is measured as one line, and the box gets the
    // height of a single line.
    return tr("Pruner is a text-formatting utility, specializing in web and \r\n"
              "e-mail documents. I appreciate feedback; you can e-mail me \r\n"
              "with your questions or comments at <pruner@example.org>.");
}

QString FrmAbout::prunedDescription()
{
    // The text is split first because CR and LF are neither letters nor digits. Filtering the
    // whole string would run the three lines into one. This way the line count stays at three, and
    // the box sized for description() still holds the result.
    QStringList lines = description().split(QStringLiteral("\r\n"));
    // Each line keeps only its letters and digits, so "Pruner is a text-formatting" becomes
    // "Prunerisatextformatting".
    for (QString &line : lines)
        line.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    return lines.join(QStringLiteral("\r\n"));
}

QString FrmAbout::note()
{
    return tr("Every command keeps one undo copy: Edit > Undo brings back the text\r\n"
              "as it was before the last change, and a second Undo puts it back.\r\n"
              "Select part of the text first to work on that part alone.\r\n"
              "Special > ASCII Table lists the codes that Remove and Replace take.");
}

QString FrmAbout::notice()
{
    return tr("Free to use and to share. It comes with no warranty.");
}

namespace {

// Builds a read-only box with no wrapping and no scroll bars. Its fixed size fits every line of
// text, so the whole text shows at once.
QPlainTextEdit *readOnlyBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setPlainText(withPlatformLineBreaks(text));
    // Grey, so it reads like part of the window while its text can still be
    // selected and copied: a light grey, or a dark theme's window colour.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, isDark(palette) ? palette.color(QPalette::Window)
                                                     : QColor(192, 192, 192));
    box->setPalette(palette);
    const QFontMetrics metrics(box->font());
    int widest = 0;
    // The width is measured on the CR LF lines of the text as given. A text without CR LF counts
    // as a single line.
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The frame and the document margin each lie on both sides, hence the two factors of 2.
    const int frame = 2 * box->frameWidth() + 2 * int(box->document()->documentMargin());
    // Four extra pixels go on the width. There is one line per break plus one, so two CR LF pairs
    // give 3 * lineSpacing + frame.
    box->setFixedSize(widest + frame + 4,
                      metrics.lineSpacing() * int(text.count(QStringLiteral("\r\n")) + 1) + frame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

} // namespace

FrmAbout::FrmAbout(QWidget &mainWindow) : QDialog(&mainWindow)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Pruner..."));
    // The window gets no minimise or maximise button. With the fixed-size layout below, it has one
    // size only.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    makeWindowOf(*this, mainWindow);

    // PRUNER_VERSION must expand to a string literal, because it is pasted into the literal at
    // compile time.
    auto *title = new QLabel(QStringLiteral("Pruner " PRUNER_VERSION), this);
    title->setObjectName(QStringLiteral("lbl1"));
    title->setFont(fontWithFallback(QStringLiteral("Arial"), QFontDatabase::GeneralFont, 18));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    QPlainTextEdit *noteBox = readOnlyBox(this, "txt2", note());
    m_txt1 = readOnlyBox(this, "txt1", description());
    // The mouse may select the description; the Tab key passes it by.
    m_txt1->setFocusPolicy(Qt::ClickFocus);
    m_txt1->setAccessibleName(tr("Description"));
    noteBox->setAccessibleName(tr("Note"));
    auto *noticeLabel = new QLabel(notice(), this);
    noticeLabel->setObjectName(QStringLiteral("lbl2"));
    m_imgIcon = new QLabel(this);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    m_imgIcon->setAccessibleName(ProgramTitle);
    // The main window's icon is drawn at 32 by 32 for the dialog's device pixel ratio, so it stays
    // sharp on high-density screens.
    m_imgIcon->setPixmap(mainWindow.windowIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    // Presses on the label reach eventFilter, which swaps the description text.
    m_imgIcon->installEventFilter(this);

    auto *heading = new QGridLayout;
    // The icon spans both heading rows, beside the title and the notice.
    heading->addWidget(m_imgIcon, 0, 0, 2, 1, Qt::AlignTop);
    heading->addWidget(title, 0, 1);
    heading->addWidget(noticeLabel, 1, 1);
    heading->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    // A stretch on each side centres the OK button.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_txt1);
    layout->addWidget(noteBox);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The Tab order is OK, then the note, then the description. Since m_txt1 only takes click
    // focus, Tab actually stops at OK and the note.
    setTabOrder(ok, noteBox);
    setTabOrder(noteBox, m_txt1);
    ok->setFocus();
}

bool FrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Both a press and a double-click show the pruned text. A quick second click arrives as
    // MouseButtonDblClick rather than as a press, and without that case it would not prune.
    // Returning true keeps these events from the label. Every other object and event goes on to
    // QDialog.
    if (watched == m_imgIcon) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            imgIcon_MouseDown();
            return true;
        case QEvent::MouseButtonRelease:
            imgIcon_MouseUp();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAbout::imgIcon_MouseDown()
{
    // setPlainText replaces the whole content, so a selection made in the box is lost on each
    // press and release.
    m_txt1->setPlainText(withPlatformLineBreaks(prunedDescription()));
}

void FrmAbout::imgIcon_MouseUp()
{
    m_txt1->setPlainText(withPlatformLineBreaks(description()));
}

void FrmAbout::cmdOK_Click()
{
    close();
}
