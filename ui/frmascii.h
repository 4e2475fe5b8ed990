#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The ASCII table window: a reference card of the decimal codes to type into
// Remove and Replace, one of two fixed tables at a time. It never touches the
// document.
class FrmAscii : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAscii(QWidget &mainWindow);

    void cmdChange_Click();
    void cmdOK_Click();

    // The two tables, each 34 lines ending in CR LF.
    static QString commonTable();   // codes 0 to 127, control codes named
    static QString extendedTable(); // codes 128 to 255

private:
    QPlainTextEdit *m_txtAscii;
    QPlainTextEdit *m_txtExtended;
    QPushButton *m_cmdChange;
};
