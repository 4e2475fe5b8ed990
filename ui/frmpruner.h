#pragma once

#include "textfile.h"

#include <QMainWindow>

class CommandFrame;
class Logo;
class Prompts;
class QAction;
class QToolButton;
class TextBox;

// The main window: the document in its edit area, the logo, the three picture
// buttons and the menu tree (menutree.cpp). Handlers are named after their
// menu entry or control. A formatting command's handler runs its declaration
// through the command frame (frame.h), which owns every change of the
// document; the edit, find and file commands live in the ui/ files named
// after them.
class FrmPruner : public QMainWindow
{
    Q_OBJECT
public:
    // commandLineFile, when not empty, is loaded into the document before the
    // window is first shown.
    explicit FrmPruner(Prompts &prompts, const QString &commandLineFile = QString(),
                       QWidget *parent = nullptr);
    ~FrmPruner() override;

    // File
    void menuOpen_Click();
    void menuSave_Click();
    void menuPrint_Click();
    void menuReadMe_Click();
    void aboutPruner_Click();
    void exit_Click();
    // Edit
    void menuUndo_Click();
    void menuCut_Click();
    void menuCopy_Click();
    void menuPaste_Click();
    void menuSelectAll_Click();
    void menuClear_Click();
    void menuFind_Click();
    void menuFindNext_Click();
    void menuReplace_Click();
    void menuLineLength_Click();
    void menuRemove_Click();
    void menuChangeCase_Click();
    // Special
    void menuWebFormat_Click();
    void menuWebParagraphs_Click();
    void menuRemoveTags_Click();
    void menuEmailFormat_Click();
    void menuEmailParagraphs_Click();
    void menuForward_Click();
    void menuRemoveForward_Click();
    void menu2_Click();
    void menu4_Click();
    void menu6_Click();
    void menu8_Click();
    void menu10_Click();
    void menu12_Click();
    void menuAscii_Click();
    // Tidy
    void menuRewrap_Click();
    void menuStraighten_Click();
    void menuDehyphenate_Click();
    void menuHtmlToText_Click();
    void menuShowChanges_Click();
    // Buttons and logo
    void cmdLineLength_Click();
    void cmdReplace_Click();
    void cmdRemove_Click();
    void imgPruner_DblClick();

    // Asks the unsaved-typing question when it is due; Cancel non-zero keeps
    // the window open.
    void Form_Unload(int &Cancel);
    // The layout rules, run on every change of the window's outer size.
    void Form_Resize();
    void txtTextBox_KeyDown(int &KeyCode, int &Shift);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void buildControls();
    void setFontSize(int points, QAction *entry);
    // The background and the pictures, for the desktop's light or dark theme.
    void followThePalette();
    void loadCommandLineFile(const QString &path);
    // Open with a file already chosen: from the dialog, or dropped.
    void openFile(const QString &path);
    // The document replaced by a file, which Save As writes back the same way;
    // where it cannot be read, the message `failure` with the cause, and
    // nothing changes.
    bool loadFile(const QString &path, const QString &failure);
    void run(const char *command);

    TextBox *m_textBox = nullptr;
    CommandFrame *m_frame = nullptr;
    Prompts &m_prompts;
    Logo *m_logo = nullptr;
    QToolButton *m_lineLengthButton = nullptr;
    QToolButton *m_replaceButton = nullptr;
    QToolButton *m_removeButton = nullptr;
    // The name last chosen in each file dialog, which its next opening proposes.
    QString m_openDialogFileName;
    QString m_saveDialogFileName;
    // How the document's file was stored, so Save As writes it back that way.
    TextFileFormat m_fileFormat;
};
