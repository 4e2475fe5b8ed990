// Every window at the scale the suite runs with (CTest runs it at 100%, 150%
// and 200% through QT_SCALE_FACTOR): the layout rules hold in
// device-independent pixels, no caption, button or text box is cut short,
// and the pictures are drawn for the screen's pixel density.

#include "frmabout.h"
#include "frmascii.h"
#include "frmcase.h"
#include "frmremove.h"
#include "frmreplace.h"
#include "frmselector.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

class TestScaling : public WindowFixture
{
    Q_OBJECT
private slots:
    void layoutRulesInDeviceIndependentPixels();
    void picturesFollowThePixelDensity();
    void nothingIsCutShort_data();
    void nothingIsCutShort();
};

void TestScaling::layoutRulesInDeviceIndependentPixels()
{
    qInfo("device pixel ratio %g", m_window->devicePixelRatioF());
    // Sizes in twips, 15 to the device-independent pixel, whatever the
    // scale: the client area at start, the controls' own, and the edit
    // area's distances to the outer frame.
    QCOMPARE(m_window->centralWidget()->width(), 8295 / 15);
    QCOMPARE(box()->pos(), QPoint(180 / 15, 960 / 15));
    const QSize outer = m_window->frameGeometry().size();
    QCOMPARE(box()->width(), outer.width() - 480 / 15);
    QCOMPARE(box()->height(), outer.height() - 1815 / 15);
    QCOMPARE(control<QWidget>(m_window, "imgPruner")->size(), QSize(174, 43));
    QCOMPARE(control<QWidget>(m_window, "cmdRemove")->geometry(),
             QRect(outer.width() - 1095 / 15, 120 / 15, 735 / 15, 675 / 15));
}

void TestScaling::picturesFollowThePixelDensity()
{
    const qreal density = m_window->devicePixelRatioF();
    auto *logo = control<QLabel>(m_window, "imgPruner");
    QCOMPARE(logo->pixmap().devicePixelRatio(), density);
    const QSize expected = (QSizeF(174, 43) * density).toSize();
    QVERIFY(qAbs(logo->pixmap().width() - expected.width()) <= 1
            && qAbs(logo->pixmap().height() - expected.height()) <= 1);
    for (const char *name : {"cmdLineLength", "cmdReplace", "cmdRemove"}) {
        auto *button = control<QToolButton>(m_window, name);
        const QPixmap picture = button->icon().pixmap(button->iconSize(), density);
        QCOMPARE(picture.devicePixelRatio(), density);
        QCOMPARE(picture.size(), (QSizeF(button->iconSize()) * density).toSize());
    }
}

void TestScaling::nothingIsCutShort_data()
{
    everyWindow();
}

void TestScaling::nothingIsCutShort()
{
    QFETCH(QString, entry);
    box()->setText(QStringLiteral("some text"));
    QWidget *window = shownWindow(entry);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window) || control->window() != window)
            continue;
        const bool captioned = qobject_cast<QAbstractButton *>(control)
            || (qobject_cast<QLabel *>(control) && !qobject_cast<QLabel *>(control)->wordWrap()
                && qobject_cast<QLabel *>(control)->pixmap().isNull());
        if (!captioned && !qobject_cast<QLineEdit *>(control))
            continue;
        // A picture button's fixed size holds its picture above its caption;
        // every other control needs what its own size hint asks for.
        QSize needed = control->minimumSizeHint().expandedTo(
            qobject_cast<QLineEdit *>(control) ? QSize() : control->sizeHint());
        if (auto *picture = qobject_cast<QToolButton *>(control)) {
            const QFontMetrics metrics(picture->font());
            needed = QSize(metrics.horizontalAdvance(picture->text().remove(QLatin1Char('&'))),
                           picture->iconSize().height() + metrics.height());
        }
        QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
                 qPrintable(QStringLiteral("%1 is %2x%3 but needs %4x%5")
                                .arg(control->objectName())
                                .arg(control->width())
                                .arg(control->height())
                                .arg(needed.width())
                                .arg(needed.height())));
    }
    if (window != m_window)
        window->close();
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
