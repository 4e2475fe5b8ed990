#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The About window: the program's name and version, its description, a note
// and a notice. Holding a mouse button down on the icon shows the
// description pruned to its letters and digits.
class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget &mainWindow);

    void imgIcon_MouseDown();
    void imgIcon_MouseUp();
    void cmdOK_Click();

    // Three lines joined by CR LF; the pruned one keeps only letters and
    // digits of each line.
    static QString description();
    static QString prunedDescription();
    static QString note();
    static QString notice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_imgIcon;
    QPlainTextEdit *m_txt1;
};
