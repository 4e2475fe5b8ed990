// Special > ASCII Table: the window.

#include "frmascii.h"

#include "dialogsupport.h"
#include "linebreaks.h"

#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QString Extended = QStringLiteral("&Extended...");
const QString Common = QStringLiteral("&Common...");

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QPlainTextEdit *table(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(fontWithFallback(QStringLiteral("Courier New"), QFontDatabase::FixedFont, 8.25));
    box->setPlainText(withPlatformLineBreaks(text));
    return box;
}

} // namespace

QString FrmAscii::commonTable()
{
    return resourceText(QStringLiteral(":/texts/ascii-common.txt"));
}

QString FrmAscii::extendedTable()
{
    return resourceText(QStringLiteral(":/texts/ascii-extended.txt"));
}

FrmAscii::FrmAscii(QWidget &mainWindow) : QDialog(&mainWindow)
{
    setObjectName(QStringLiteral("frmAscii"));
    setWindowTitle(QStringLiteral("ASCII Table"));
    makeWindowOf(*this, mainWindow);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    m_cmdChange = new QPushButton(Extended, this);
    m_cmdChange->setObjectName(QStringLiteral("cmdChange"));
    m_txtAscii = table(this, "txtAscii", commonTable());
    m_txtExtended = table(this, "txtExtended", extendedTable());
    m_txtExtended->hide();
    connect(ok, &QPushButton::clicked, this, &FrmAscii::cmdOK_Click);
    connect(m_cmdChange, &QPushButton::clicked, this, &FrmAscii::cmdChange_Click);

    // Both boxes lie on top of each other and show a whole table (the
    // widest line of the common table, 34 lines and the empty line after the
    // last break) without scrolling; the controls keep their place when the
    // window is resized.
    const QFontMetrics metrics(m_txtAscii->font());
    const int frame = 2 * m_txtAscii->frameWidth() + 2 * int(m_txtAscii->document()->documentMargin());
    const int boxWidth = metrics.horizontalAdvance(QString(70, QLatin1Char('0'))) + frame
        + m_txtAscii->verticalScrollBar()->sizeHint().width();
    const int boxHeight = metrics.lineSpacing() * 36 + frame;
    const int margin = 8;
    for (QPlainTextEdit *box : {m_txtAscii, m_txtExtended})
        box->setGeometry(margin, margin, boxWidth, boxHeight);
    const QSize button = m_cmdChange->sizeHint().expandedTo(ok->sizeHint()).expandedTo({88, 0});
    const int buttonTop = margin + boxHeight + margin;
    m_cmdChange->setGeometry(margin + boxWidth - 2 * button.width() - margin, buttonTop,
                             button.width(), button.height());
    ok->setGeometry(margin + boxWidth - button.width(), buttonTop, button.width(),
                    button.height());
    resize(margin + boxWidth + margin, buttonTop + button.height() + margin);

    setTabOrder(ok, m_cmdChange);
    setTabOrder(m_cmdChange, m_txtAscii);
    setTabOrder(m_txtAscii, m_txtExtended);
    ok->setDefault(true);
    ok->setFocus();
}

void FrmAscii::cmdChange_Click()
{
    if (m_cmdChange->text() == Extended) {
        m_txtAscii->hide();
        m_txtExtended->show();
        m_cmdChange->setText(Common);
    } else {
        m_txtAscii->show();
        m_txtExtended->hide();
        m_cmdChange->setText(Extended);
    }
}

void FrmAscii::cmdOK_Click()
{
    close();
}
