// The window shows what the core's link operations report, and fills the
// port box.
#include "app/TForm1.h"

#include "app/MainWindowPortBox.h"
#include "app/MainWindowStatusBar.h"
#include "core/AppCore.h"
#include "core/LinkOperations.h"
#include "link/PortList.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

void TForm1::connectLink()
{
    // The controls the link operations address, looked up once here.
    const auto control = [this](const char* name) -> QObject* {
        // A widget of the name wins over an action of the same name; a name found as neither gives
        // null.
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name)))
            return widget;
        return findChild<QAction*>(QString::fromLatin1(name));
    };
    // The map is what the controlEnabled and captionChanged handlers look up; controls created
    // after this call are not in it.
    m_linkControls = {
        {LinkControl::ScanPort, control("btnScanPort")},
        {LinkControl::FindVEK, control("btnFindVEK")},
        {LinkControl::GetParams, control("btnGetParams")},
        {LinkControl::ReadVEK, control("btnReadVEK")},
        {LinkControl::ReadVEKFunc, control("btnReadVEKFunc")},
        {LinkControl::UpdateCards, control("btnUpdateCards")},
        {LinkControl::ChangeCard, control("btnChangeCard")},
        {LinkControl::DelCard, control("btnDelCard")},
        {LinkControl::SendParams, nullptr}, // on the "Set parameters" dialog
        {LinkControl::SaveReadCards, control("Savereadcards1")},
        {LinkControl::SaveReadCardsAndFunctions, control("Savereadcardsandfunctions1")},
    };

    LinkOperations& link = m_core.link();
    QComboBox* portBox = m_cbPort;
    // Signals are blocked during the refill so that clearing and filling do not reach cbPortSelect
    // as a choice; the selected index is set last.
    connect(&link, &LinkOperations::portItemsChanged, this, [portBox](const QStringList& items, int selected) {
        const QSignalBlocker quiet(portBox);
        portBox->clear();
        portBox->addItems(items);
        portBox->setCurrentIndex(selected);
    });
    connect(&link, &LinkOperations::controlEnabled, this, [this](LinkControl which, bool enabled) {
        // A control missing from the map, or mapped to null, gives null; both casts then fail and
        // nothing changes.
        QObject* target = m_linkControls.value(which);
        if (auto* widget = qobject_cast<QWidget*>(target))
            widget->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(target))
            action->setEnabled(enabled);
    });
    connect(&link, &LinkOperations::captionChanged, this, [this](LinkControl which, const QString& caption) {
        // Only push buttons take a caption; an action or another widget in the map is ignored.
        if (auto* button = qobject_cast<QPushButton*>(m_linkControls.value(which)))
            button->setText(caption);
    });
    connect(&link, &LinkOperations::progressMaxChanged, this,
            [this](int maximum) { progressBar()->setMaximum(maximum); });
    // Stepping adds one to the bar's current value, while progressPositionChanged sets it
    // outright.
    connect(&link, &LinkOperations::progressStepped, this, [this] {
        QProgressBar* bar = progressBar();
        bar->setValue(bar->value() + 1);
    });
    connect(&link, &LinkOperations::progressPositionChanged, this,
            [this](int position) { progressBar()->setValue(position); });
    // Re-runs the decision through the window's input source.
    connect(&link, &LinkOperations::buttonStatesChanged, this, [this] { UpdateBtnState(); });
    QPushButton* changeParams = m_btnChangeParams;
    // The same colour restore as readerRowChanged(false), without the button update or the refresh
    // timer.
    connect(&link, &LinkOperations::changeParamsFontNormal, this, [changeParams] {
        QPalette palette = changeParams->palette();
        const QPalette normal = QApplication::palette(changeParams);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, normal.color(group, QPalette::ButtonText));
        changeParams->setPalette(palette);
    });
    // What an operation left undone stays in the status bar until one succeeds.
    connect(&link, &LinkOperations::operationNotice, this,
            [this](const QString& text) { m_statusBar->showNotice(text); });
    connect(&link, &LinkOperations::operationFinished, this, [this] { m_statusBar->clearNotice(); });
    // Parameters stored for an offline reader wait: the caption turns navy.
    connect(&link, &LinkOperations::changeParamsFontPending, this, [this] { readerRowChanged(true); });
}

void TForm1::disconnectLink()
{
    // Every connection from the link to this window goes, so the handlers above stop together.
    disconnect(&m_core.link(), nullptr, this, nullptr);
    // A later connectLink looks the controls up again.
    m_linkControls.clear();
}

void TForm1::fillPortList()
{
    if (m_portListFilled)
        return;
    // The flag is set before the call, so only the first call asks the link to fill the box.
    m_portListFilled = true;
    m_core.link().portBoxOpening();
}

void TForm1::scanPort()
{
    // An empty box means nothing has filled it yet.
    const bool firstFill = m_cbPort->count() == 0;
    LinkOperations& link = m_core.link();
    // The scan at the end of start-up runs unless the box shows "offline";
    // when it comes before anything filled the box, the box is filled first.
    if (firstFill && link.portBoxText() == OfflinePortItem)
        return;
    // Any other case, including a box already filled, scans.
    link.scanForInterface();
}
