// The main window shows what the presenter decides for the application's
// state, and the active-folder label.
#include "app/MainWindow.h"

#include "app/MainWindowClickLabel.h"
#include "presenter/MainWindowFolderLabel.h"
#include "common/StepTimer.h"
#include "presenter/ProgressBarPresenter.h"
#include "core/AppCore.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// Stores the function UpdateBtnState() asks for the current state; an empty function is allowed.
void MainWindow::setWindowStateSource(std::function<WindowState()> source)
{
    m_windowState = std::move(source);
}

void MainWindow::UpdateBtnState()
{
    // With no source set, a default-constructed WindowState is presented, so the buttons follow
    // whatever the presenter makes of an all-default state.
    UpdateBtnState(m_windowState ? m_windowState() : WindowState{});
}

void MainWindow::UpdateBtnState(const WindowState& state)
{
    // Each button takes the flag of the same name from the presented buttons, so a new ruled
    // button needs both a flag and a line here.
    const EnabledButtons b = presentWindow(state).buttons;
    m_btnToSelForDel->setEnabled(b.btnToSelForDel);
    m_btnSaveReadCards->setEnabled(b.btnSaveReadCards);
    m_btnWriteAllCards->setEnabled(b.btnWriteAllCards);
    m_btnChangeParams->setEnabled(b.btnChangeParams);
    m_btnChangeCard->setEnabled(b.btnChangeCard);
    m_btnGetParams->setEnabled(b.btnGetParams);
    m_btnReadVEK->setEnabled(b.btnReadVEK);
    m_btnUpdateCards->setEnabled(b.btnUpdateCards);
    m_btnReadVEKFunc->setEnabled(b.btnReadVEKFunc);
    m_btnSaveAs->setEnabled(b.btnSaveAs);
    m_btnImportAs->setEnabled(b.btnImportAs);
    m_btnSmplAppend->setEnabled(b.btnSmplAppend);
    m_btnAutoFillPerson->setEnabled(b.btnAutoFillPerson);
    m_btnPrint->setEnabled(b.btnPrint);
    m_btnRestoreCards->setEnabled(b.btnRestoreCards);
}

void MainWindow::SetMainFileBtn(bool enabled)
{
    m_btnRenameVTD->setEnabled(enabled);
    m_btnRemoveVTD->setEnabled(enabled);
    m_txtNote->setEnabled(enabled);
}

void MainWindow::showChangeParamsCaption(bool pending)
{
    // Only changeParamsPending is set, so only the caption colour is read from the presentation.
    WindowState state;
    state.changeParamsPending = pending;
    const std::optional<QColor> caption = presentWindow(state).changeParamsText;
    QPalette palette = m_btnChangeParams->palette();
    const QPalette normal = QApplication::palette(m_btnChangeParams);
    // With no colour, the application's normal button text colour is put back, so a highlighted
    // caption reverts on the next row. Both Active and Inactive groups are set so the colour holds
    // when the window loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, caption.value_or(normal.color(group, QPalette::ButtonText)));
    m_btnChangeParams->setPalette(palette);
}

void MainWindow::showProgressBar(const ProgressBarView& view)
{
    QProgressBar* bar = progressBar();
    // Either part may be absent and then stays as it was. The range is set before the value
    // because QProgressBar ignores a value outside its current range.
    if (view.maximum)
        bar->setRange(0, *view.maximum);
    if (view.value)
        bar->setValue(*view.value);
}

// The order is: caption, then buttons, then running operation. The core's TRefreshScroll timer is
// armed only when the auto-refresh option is checked and the core has that timer.
void MainWindow::readerRowChanged(bool changeParam)
{
    showChangeParamsCaption(changeParam);
    UpdateBtnState();
    showRunningOperationFor();
    if (autoScrollRefresh()) {
        if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
            refresh->setEnabled(true);
    }
}

void MainWindow::cardRowChanged(bool cardTableOpen, bool cardNoSavedHasValue)
{
    WindowState state;
    state.searchBoxHasFocus = m_searchBox1->hasFocus() || m_searchBox2->hasFocus();
    state.cardTableOpen = cardTableOpen;
    state.currentCardHasNumber = cardNoSavedHasValue;
    // An empty answer leaves "Delete card" and "Change function" as they are; the answer depends
    // on search focus as well as on the card row.
    if (const std::optional<bool> enabled = presentWindow(state).cardRowButtons) {
        m_btnDelCard->setEnabled(*enabled);
        m_btnChangeFunction->setEnabled(*enabled);
    }
}

void MainWindow::initLabel()
{
    // The text depends on the loading and download flags and the active-folder setting. Placement
    // follows because it sizes the labels from their new size hints.
    m_lblActiveFolder->setText(MainWindowFolderLabel::text(m_core.loadingInProgress(), m_core.downloadInProgress(),
                                                           m_core.activeFolderSetting()));
    placeActiveFolderLabel();
}

void MainWindow::startBlinking()
{
    // The label blinks for the whole run: its visibility flips every second.
    auto toggle = [this] { m_lblActiveFolder->setHidden(!m_lblActiveFolder->isHidden()); };
    // The core's BlinkTimer is preferred and gets the toggle as its handler. Without it, a QTimer
    // of this window with a 1000 ms interval does the same, named after the core timer.
    if (StepTimer* blink = m_core.timer(AppCore::BlinkTimer)) {
        blink->onTimer = toggle;
        blink->setEnabled(true);
        return;
    }
    m_ownBlinkTimer = new QTimer(this);
    m_ownBlinkTimer->setObjectName(AppCore::BlinkTimer);
    m_ownBlinkTimer->setInterval(1000);
    connect(m_ownBlinkTimer, &QTimer::timeout, this, toggle);
    m_ownBlinkTimer->start();
}
