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

// The button's caption names the table it switches to.
const char *const Extended = QT_TRANSLATE_NOOP("FrmAscii", "&Extended...");
const char *const Common = QT_TRANSLATE_NOOP("FrmAscii", "&Common...");

// Returns an empty string when the resource cannot be opened, so the window shows an empty table
// rather than stopping.
QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The table has no wrapping, so each table line stays on one row.
QPlainTextEdit *table(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(documentFont());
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
    setWindowTitle(tr("ASCII Table"));
    makeWindowOf(*this, mainWindow);

    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // The caption starts at Extended because the common table is the one shown first.
    m_cmdChange = new QPushButton(tr(Extended), this);
    m_cmdChange->setObjectName(QStringLiteral("cmdChange"));
    m_txtAscii = table(this, "txtAscii", commonTable());
    m_txtExtended = table(this, "txtExtended", extendedTable());
    // The extended box is hidden at first. cmdChange_Click shows exactly one of the two boxes at a
    // time.
    m_txtExtended->hide();
    m_txtAscii->setAccessibleName(tr("Common table"));
    m_txtExtended->setAccessibleName(tr("Extended table"));
    connect(ok, &QPushButton::clicked, this, &FrmAscii::cmdOK_Click);
    connect(m_cmdChange, &QPushButton::clicked, this, &FrmAscii::cmdChange_Click);

    // Both boxes lie on top of each other and show a whole table (the
    // widest line of the common table, 34 lines and the empty line after the
    // last break) without scrolling; the controls keep their place when the
    // window is resized.
    constexpr int TableColumns = 70; // the widest line
    constexpr int TableLines = 36;   // 34 lines, the empty one after the last break and a spare
    constexpr int Margin = 8;
    constexpr int ButtonMinimumWidth = 88;
    const QFontMetrics metrics(m_txtAscii->font());
    const int frame = 2 * m_txtAscii->frameWidth() + 2 * int(m_txtAscii->document()->documentMargin());
    // Seventy zeros stand for seventy columns. That holds where every character is as wide as a
    // zero. The vertical scroll bar's width is added so that a scroll bar, should one appear, does
    // not cover the last columns.
    const int boxWidth = metrics.horizontalAdvance(QString(TableColumns, QLatin1Char('0'))) + frame
        + m_txtAscii->verticalScrollBar()->sizeHint().width();
    const int boxHeight = metrics.lineSpacing() * TableLines + frame;
    // Both boxes get the same absolute geometry without a layout. This is why they overlap and why
    // resizing the window moves nothing.
    for (QPlainTextEdit *box : {m_txtAscii, m_txtExtended})
        box->setGeometry(Margin, Margin, boxWidth, boxHeight);
    const QSize button =
        m_cmdChange->sizeHint().expandedTo(ok->sizeHint()).expandedTo({ButtonMinimumWidth, 0});
    const int buttonTop = Margin + boxHeight + Margin;
    // The buttons sit right-aligned under the box, one margin apart. With boxWidth 600 and a width
    // of 88, Change spans x 424 to 512 and OK spans 520 to 608, the box's right edge. The window
    // is then 616 wide.
    m_cmdChange->setGeometry(Margin + boxWidth - 2 * button.width() - Margin, buttonTop,
                             button.width(), button.height());
    ok->setGeometry(Margin + boxWidth - button.width(), buttonTop, button.width(),
                    button.height());
    resize(Margin + boxWidth + Margin, buttonTop + button.height() + Margin);

    // The Tab order runs from OK to the button, then the common table, then the extended one.
    setTabOrder(ok, m_cmdChange);
    setTabOrder(m_cmdChange, m_txtAscii);
    setTabOrder(m_txtAscii, m_txtExtended);
    ok->setDefault(true);
    ok->setFocus();
}

void FrmAscii::cmdChange_Click()
{
    // The caption is the only record of which table shows. It is compared with the same tr() text
    // that was set, so both must translate alike.
    if (m_cmdChange->text() == tr(Extended)) {
        m_txtAscii->hide();
        m_txtExtended->show();
        m_cmdChange->setText(tr(Common));
    } else {
        m_txtAscii->show();
        m_txtExtended->hide();
        m_cmdChange->setText(tr(Extended));
    }
}

void FrmAscii::cmdOK_Click()
{
    close();
}
