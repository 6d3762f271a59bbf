// "Select COM Port", "Get parameters", "Read All Cards", "Read All
// functions" and the menu beside "Read All Cards": the window forwards to the
// link operations of the core and shows what they report.
#include "app/TForm1.h"

#include "app/MainWindowPortBox.h"
#include "core/AppCore.h"
#include "core/LinkOperations.h"
#include "link/PortList.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

// Fills the core's link hooks with lambdas that act on this window, so the link operations can
// change the port box, controls, captions and progress bar without knowing any widget. The port
// box and the change-parameters button are captured by pointer. The other hooks look controls up
// by object name on each call: a widget of that name first, then a menu action. A name that
// matches neither is ignored.
void TForm1::connectLink()
{
    LinkHooks& hooks = m_core.link().hooks();
    QComboBox* portBox = m_cbPort;
    hooks.setPortItems = [portBox](const QStringList& items, int selected) {
        // Blocking signals keeps the clear and refill from emitting index-change signals for the
        // interim selections.
        const QSignalBlocker quiet(portBox);
        portBox->clear();
        portBox->addItems(items);
        portBox->setCurrentIndex(selected);
    };
    hooks.setEnabled = [this](const QString& control, bool enabled) {
        if (auto* widget = findChild<QWidget*>(control))
            widget->setEnabled(enabled);
        else if (auto* action = findChild<QAction*>(control))
            action->setEnabled(enabled);
    };
    hooks.setCaption = [this](const QString& control, const QString& caption) {
        if (auto* button = findChild<QPushButton*>(control))
            button->setText(caption);
    };
    hooks.setProgressMax = [this](int maximum) { progressBar()->setMaximum(maximum); };
    hooks.stepProgress = [this] {
        QProgressBar* bar = progressBar();
        bar->setValue(bar->value() + 1);
    };
    hooks.setProgressPosition = [this](int position) { progressBar()->setValue(position); };
    hooks.UpdateBtnState = [this] { UpdateBtnState(); };
    QPushButton* changeParams = m_btnChangeParams;
    // Puts the button's text colour back to the application default for that widget, in the active
    // and inactive groups. The other palette roles stay as they were.
    hooks.setChangeParamsNormalFont = [changeParams] {
        QPalette palette = changeParams->palette();
        const QPalette normal = QApplication::palette(changeParams);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, normal.color(group, QPalette::ButtonText));
        changeParams->setPalette(palette);
    };
}

// Clears every hook that connectLink set. Those lambdas capture this window and its widgets, so a
// hook left set would call into them after they are gone.
void TForm1::disconnectLink()
{
    LinkHooks& hooks = m_core.link().hooks();
    hooks.setPortItems = nullptr;
    hooks.setEnabled = nullptr;
    hooks.setCaption = nullptr;
    hooks.setProgressMax = nullptr;
    hooks.stepProgress = nullptr;
    hooks.setProgressPosition = nullptr;
    hooks.UpdateBtnState = nullptr;
    hooks.setChangeParamsNormalFont = nullptr;
}

void TForm1::fillPortList()
{
    // Only the first call fills the list; every later call returns at once.
    if (m_portListFilled)
        return;
    m_portListFilled = true;
    m_core.link().cbPortDropDown();
}

void TForm1::cbPortDropDown()
{
    m_core.link().cbPortDropDown();
}

void TForm1::cbPortSelect(int index)
{
    // The core gets the item's text, not its index.
    m_core.link().cbPortSelect(m_cbPort->itemText(index));
}

void TForm1::btnScanPortClick()
{
    // An empty box means nothing has filled it yet.
    const bool firstFill = m_cbPort->count() == 0;
    LinkOperations& link = m_core.link();
    // The scan at the end of start-up runs unless the box shows "offline";
    // when it comes before anything filled the box, the box is filled first.
    if (firstFill && link.portBoxText() == OfflinePortItem)
        return;
    link.btnScanPortClick();
}

void TForm1::btnFindVEKClick()
{
    m_core.link().btnFindVEKClick();
}

void TForm1::btnGetParamsClick()
{
    m_core.link().btnGetParamsClick();
}

void TForm1::btnReadVEKClick()
{
    m_core.link().btnReadVEKClick();
}

void TForm1::btnReadVEKFuncClick()
{
    m_core.link().btnReadVEKFuncClick();
}

void TForm1::Savereadcards1Click()
{
    m_core.link().Savereadcards1Click();
}

void TForm1::Savereadcardsandfunctions1Click()
{
    m_core.link().Savereadcardsandfunctions1Click();
}

void TForm1::Clearreadcards1Click()
{
    m_core.link().Clearreadcards1Click();
}
