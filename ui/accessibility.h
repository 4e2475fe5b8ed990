#pragma once

#include <QIcon>
#include <QLabel>

// What a screen reader gets from the program beyond Qt's own accessibility:
// menu entries named without the blanks some captions end in ("Select All",
// not "Select All  "), a logo that can be activated, and the edit area's
// text, read and edited as the user sees it.

// The logo of the main window. A double click, or Enter or Space while it
// has the focus, activates it; so does the press action it offers to a
// screen reader.
class Logo : public QLabel
{
    Q_OBJECT
public:
    explicit Logo(QWidget *parent = nullptr);
    void activate() { emit activated(); }
    // Drawn afresh at the window's pixel density, so it stays crisp at any
    // scale and on any screen.
    void setPicture(const QIcon &picture);

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPicture();
    QIcon m_picture;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Installs the accessible interfaces of menu entries, the logo and the edit
// area; once, before the first window is shown.
void installAccessibility();
