// File > About Pruner: the window.

#include "frmabout.h"

#include "dialogsupport.h"
#include "version.h"
#include "linebreaks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString FrmAbout::Description = QStringLiteral(
    "Pruner is a text-formatting utility, specializing in web and \r\n"
    "e-mail documents. I appreciate feedback; you can e-mail me \r\n"
    "with your questions or comments at <pruner@example.org>.");

const QString FrmAbout::PrunedDescription = QStringLiteral(
    "Prunerisatextformattingutilityspecializinginweband\r\n"
    "emaildocumentsIappreciatefeedbackyoucanemailme\r\n"
    "withyourquestionsorcommentsatprunerexampleorg");

const QString FrmAbout::Note = QStringLiteral(
    "Every command keeps one undo copy: Edit > Undo brings back the text\r\n"
    "as it was before the last change, and a second Undo puts it back.\r\n"
    "Select part of the text first to work on that part alone.\r\n"
    "Special > ASCII Table lists the codes that Remove and Replace take.");

const QString FrmAbout::Notice =
    QStringLiteral("Free to use and to share. It comes with no warranty.");

namespace {

QPlainTextEdit *readOnlyBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setPlainText(withPlatformLineBreaks(text));
    // Light grey, so it reads like part of the window while its text can
    // still be selected and copied.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    box->setPalette(palette);
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * box->frameWidth() + 2 * int(box->document()->documentMargin());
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
    setWindowTitle(QStringLiteral("About Pruner..."));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    makeWindowOf(*this, mainWindow);

    auto *title = new QLabel(QStringLiteral("Pruner " PRUNER_VERSION), this);
    title->setObjectName(QStringLiteral("lbl1"));
    title->setFont(fontWithFallback(QStringLiteral("Arial"), QFontDatabase::GeneralFont, 18));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    QPlainTextEdit *note = readOnlyBox(this, "txt2", Note);
    m_txt1 = readOnlyBox(this, "txt1", Description);
    // The mouse may select the description; the Tab key passes it by.
    m_txt1->setFocusPolicy(Qt::ClickFocus);
    auto *notice = new QLabel(Notice, this);
    notice->setObjectName(QStringLiteral("lbl2"));
    m_imgIcon = new QLabel(this);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    m_imgIcon->setPixmap(mainWindow.windowIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    m_imgIcon->installEventFilter(this);

    auto *heading = new QGridLayout;
    heading->addWidget(m_imgIcon, 0, 0, 2, 1, Qt::AlignTop);
    heading->addWidget(title, 0, 1);
    heading->addWidget(notice, 1, 1);
    heading->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_txt1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(ok, note);
    setTabOrder(note, m_txt1);
    ok->setFocus();
}

bool FrmAbout::eventFilter(QObject *watched, QEvent *event)
{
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
    m_txt1->setPlainText(withPlatformLineBreaks(PrunedDescription));
}

void FrmAbout::imgIcon_MouseUp()
{
    m_txt1->setPlainText(withPlatformLineBreaks(Description));
}

void FrmAbout::cmdOK_Click()
{
    close();
}
