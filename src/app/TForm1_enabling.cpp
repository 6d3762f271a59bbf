// Which controls of the main window are enabled, and the active-folder label.
#include "app/TForm1.h"

#include "app/MainWindowClickLabel.h"
#include "app/MainWindowFolderLabel.h"
#include "common/StepTimer.h"
#include "core/AppCore.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Stores the callback that the no-argument UpdateBtnState calls on every update, so the inputs are
// gathered fresh each time rather than kept in the window.
void TForm1::setEnablingInputsSource(std::function<EnablingInputs()> source)
{
    m_enablingInputs = std::move(source);
}

void TForm1::UpdateBtnState()
{
    // Without a source, a default-built EnablingInputs is decided, so the buttons still get a
    // definite state.
    UpdateBtnState(m_enablingInputs ? m_enablingInputs() : EnablingInputs{});
}

// decideEnabledButtons takes the whole decision; each entry of m_ruledButtons pairs a pointer to a
// bool member of EnabledButtons with a button, and that button takes the member's value. Buttons
// not listed in m_ruledButtons are left as they are.
void TForm1::UpdateBtnState(const EnablingInputs& inputs)
{
    const EnabledButtons decided = decideEnabledButtons(inputs);
    for (const auto& [enabled, button] : m_ruledButtons)
        button->setEnabled(decided.*enabled);
}

// Rename, remove and the note field go on and off together.
void TForm1::SetMainFileBtn(bool enabled)
{
    m_btnRenameVTD->setEnabled(enabled);
    m_btnRemoveVTD->setEnabled(enabled);
    m_txtNote->setEnabled(enabled);
}

// With changeParam true the caption of the change-parameters button turns navy (0, 0, 128) in the
// active and inactive groups; with false it takes the application's usual button text colour back.
// The disabled group is not touched.
void TForm1::readerRowChanged(bool changeParam)
{
    QPalette palette = m_btnChangeParams->palette();
    const QPalette normal = QApplication::palette(m_btnChangeParams);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = changeParam ? QColor(0, 0, 128) : normal.color(group, QPalette::ButtonText);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    m_btnChangeParams->setPalette(palette);

    UpdateBtnState();
    if (autoScrollRefresh()) {
        // The core may have no refresh timer; then nothing is started.
        if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
            refresh->setEnabled(true);
    }
}

void TForm1::cardRowChanged(bool cardTableOpen, bool cardNoSavedHasValue)
{
    // While either search box has focus the operator is typing.
    const bool typing = m_searchBox1->hasFocus() || m_searchBox2->hasFocus();
    // An empty result leaves both buttons as they were; a value sets both to it.
    if (const auto enabled = cardRowButtonsEnabled(typing, cardTableOpen, cardNoSavedHasValue)) {
        m_btnDelCard->setEnabled(*enabled);
        m_btnChangeFunction->setEnabled(*enabled);
    }
}

void TForm1::initLabel()
{
    m_lblActiveFolder->setText(MainWindowFolderLabel::text(m_core.LoadingInProgress(), m_core.DownloadInProgress(),
                                                           m_core.activeFolderSetting()));
    // The text just changed, so the labels' sizes and places are worked out again.
    placeActiveFolderLabel();
}

void TForm1::placeActiveFolderLabel()
{
    m_lbl1->resize(m_lbl1->sizeHint());
    m_lblActiveFolder->resize(m_lblActiveFolder->sizeHint());
    // Example: labels 15 and 13 high give lineHeight 15 and a box 31 high; on one line both sit at
    // top (31 - 15) / 2 = 7, on two lines the folder label starts at 16.
    const int lineHeight = qMax(m_lbl1->height(), m_lblActiveFolder->height());
    // The box is always two lines high, so the row does not jump when the text changes.
    const int boxHeight = 2 * lineHeight + 1;
    QWidget* box = m_lblActiveFolder->parentWidget();
    // Whether the folder label fits beside the first label is judged by its own width alone.
    if (MainWindowFolderLabel::standsOnOneLine(m_lblActiveFolder->width())) {
        const int top = (boxHeight - lineHeight) / 2;
        m_lbl1->move(0, top);
        m_lblActiveFolder->move(m_lbl1->width(), top);
        box->setFixedSize(m_lbl1->width() + m_lblActiveFolder->width(), boxHeight);
    } else {
        m_lbl1->move(0, 0);
        m_lblActiveFolder->move(0, lineHeight + 1);
        box->setFixedSize(qMax(m_lbl1->width(), m_lblActiveFolder->width()), boxHeight);
    }
}

void TForm1::startBlinking()
{
    // The label blinks for the whole run: its visibility flips every second.
    auto toggle = [this] { m_lblActiveFolder->setHidden(!m_lblActiveFolder->isHidden()); };
    // The core's blink timer, when there is one, gets the toggle and is switched on; the window's
    // own timer is then not made.
    if (StepTimer* blink = m_core.timer(AppCore::BlinkTimer)) {
        blink->onTimer = toggle;
        blink->setEnabled(true);
        return;
    }
    // The window's own timer is its child, so it is deleted with the window.
    m_ownBlinkTimer = new QTimer(this);
    m_ownBlinkTimer->setObjectName(AppCore::BlinkTimer);
    m_ownBlinkTimer->setInterval(1000);
    connect(m_ownBlinkTimer, &QTimer::timeout, this, toggle);
    m_ownBlinkTimer->start();
}
