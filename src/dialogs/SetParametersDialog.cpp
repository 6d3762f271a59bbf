/*
 * Edits the reader table's current row on four tabs. Each showing reloads every control from the
 * row, so values left from a cancelled opening do not stay. eventFilter checks the keys typed into
 * the protocol and master-card boxes, and text handlers cover pastes. "OK - Send" runs the checks,
 * writes the controls back with storeRow, calls onSend with whether the row's status is online and
 * accepts. The three radio groups stand for 0 and 1, and for null when no button is checked.
 */
#include "dialogs/SetParametersDialog.h"

#include "common/OperatorQuestions.h"
#include "data/ReaderTable.h"
#include "data/SetParamsRules.h"
#include "dialogs/SmallDialogLayout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The most characters each free-protocol box and the master-card box accept.
constexpr int MaxProtLength = 8;
// The list shows 0 to 63, so an item's index equals its address and currentIndex is stored as the
// value.
constexpr int AsAddresses = 64;

// A titled group of two radio buttons with ids 0 and 1, added to `layout`. When `box` is given, it
// receives the group box so the caller can disable the group or give it a tooltip.
QButtonGroup* choiceGroup(QWidget* owner, QVBoxLayout* layout, const QString& title, const QString& first,
                          const QString& second, QGroupBox** box = nullptr)
{
    auto* group = new QGroupBox(title, owner);
    auto* inner = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    int id = 0;
    for (const QString& text : {first, second}) {
        auto* radio = new QRadioButton(text, group);
        // The first button gets id 0 and the second id 1, the values that check() and choice()
        // use.
        buttons->addButton(radio, id++);
        inner->addWidget(radio);
    }
    layout->addWidget(group);
    if (box)
        *box = group;
    return buttons;
}

// Shows a stored choice: 0 or 1 checks that button, and null or any other number, such as 2,
// leaves both unchecked.
void check(QButtonGroup* group, const FieldValue& value)
{
    if (isNull(value) || (toInt(value) != 0 && toInt(value) != 1)) {
        // No choice: the group shows none.
        group->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is off
        // while clearing and on again afterwards.
        for (QAbstractButton* b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    group->button(toInt(value))->setChecked(true);
}

// The counterpart of check(): checkedId is -1 when no button is checked, which stores a null value
// instead of a number.
FieldValue choice(const QButtonGroup* group)
{
    const int id = group->checkedId();
    return id < 0 ? FieldValue() : FieldValue(qint32(id));
}

} // namespace

SetParametersDialog::SetParametersDialog(Table& readers, OperatorQuestions& questions, QWidget* parent)
    : QDialog(parent), m_readers(readers), m_questions(questions)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Set parameters"));
    auto* layout = new QVBoxLayout(this);
    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);
    layout->addWidget(lblStatus);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    // Tabs are added in the order Basic 0, Advanced 1, Security 2, Additional 3, which is the
    // index that AdditionalTab names.
    auto* basic = new QWidget;
    auto* basicForm = new QFormLayout(basic);
    cbASAdr = new QComboBox(basic);
    for (int a = 0; a < AsAddresses; ++a)
        cbASAdr->addItem(QString::number(a));
    basicForm->addRow(QStringLiteral("AS address:"), cbASAdr);
    auto* relayRow = new QHBoxLayout;
    cbRelayT = new QComboBox(basic);
    // As with the address, the row stores the list index.
    cbRelayT->addItems(relayTimeTexts());
    relayRow->addWidget(cbRelayT);
    relayRow->addWidget(new QLabel(QStringLiteral("sec"), basic));
    basicForm->addRow(QStringLiteral("Relay time:"), relayRow);
    cbREX = new QComboBox(basic);
    cbREX->addItems(rexTexts());
    basicForm->addRow(QStringLiteral("REX:"), cbREX);
    PageControl1->addTab(basic, QStringLiteral("Basic"));

    auto* advanced = new QWidget;
    auto* advancedForm = new QFormLayout(advanced);
    cbRcvOpenDoor = new QCheckBox(QStringLiteral("switch R contact on receiving door opener protocol"), advanced);
    advancedForm->addRow(cbRcvOpenDoor);
    for (int i = 0; i < 4; ++i) {
        edFree[i] = new QLineEdit(advanced);
        edFree[i]->setMaxLength(MaxProtLength);
        edFree[i]->installEventFilter(this);
        // Typed keys are filtered in eventFilter(); a paste is filtered here.
        connect(edFree[i], &QLineEdit::textEdited, this, [box = edFree[i]](const QString& text) {
            // textEdited comes only from user edits, not from setText, so setting the kept text
            // here or loading a row does not run this lambda again.
            const QString kept = freeProtText(text);
            if (kept != text)
                box->setText(kept);
        });
        advancedForm->addRow(QStringLiteral("Free protokol %1:").arg(i + 1), edFree[i]);
    }
    PageControl1->addTab(advanced, QStringLiteral("Advanced"));

    auto* security = new QWidget;
    auto* securityForm = new QFormLayout(security);
    edMasterCard = new QLineEdit(security);
    edMasterCard->setMaxLength(MaxProtLength);
    edMasterCard->installEventFilter(this);
    securityForm->addRow(QStringLiteral("Master card:"), edMasterCard);
    PageControl1->addTab(security, QStringLiteral("Security"));

    auto* additional = new QWidget;
    auto* additionalLayout = new QVBoxLayout(additional);
    rgIsStandalone = choiceGroup(additional, additionalLayout, QStringLiteral("Device working mode"),
                                 QStringLiteral("check A-line"), QStringLiteral("NOT check A-line"));
    rgIsStandalone->buttons().value(1)->setToolTip(
        QStringLiteral("The reader does not need the bus power supply when the A line is not checked."));
    rgDevMode = choiceGroup(additional, additionalLayout, QStringLiteral("Device mode"),
                            QStringLiteral("standalone"), QStringLiteral("reader"));
    rgDevMode->buttons().value(1)->setToolTip(
        QStringLiteral("Reader mode: the card serial number and the AS address are sent on the HLM:BUS, "
                       "and an outside access program opens the door."));
    // gbDevModeMSB is passed back so rgDevModeChange can disable the whole group outside reader
    // mode.
    rgDevModeMSB = choiceGroup(additional, additionalLayout, QStringLiteral("Central mode LSB/MSB"),
                               QStringLiteral("LSB"), QStringLiteral("MSB"), &gbDevModeMSB);
    gbDevModeMSB->setToolTip(QStringLiteral("The bit order of the card number sent in reader mode, e.g. card "
                                            "1193046 (12 34 56) is sent as 56 34 12 with LSB and 12 34 56 with MSB."));
    PageControl1->addTab(additional, QStringLiteral("Additional"));

    const NamedOkCancel buttons =
        addNamedOkCancelButtons(*this, *layout, "btnSendParams", "BitBtn1", QStringLiteral("OK - Send"));
    btnSendParams = buttons.ok;
    BitBtn1 = buttons.cancel;

    connect(btnSendParams, &QPushButton::clicked, this, &SetParametersDialog::btnSendParamsClick);
    // idToggled fires for the button switched off and for the one switched on; reacting only to
    // `on` runs rgDevModeChange once per change.
    connect(rgDevMode, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            rgDevModeChange();
    });
    // textChanged, unlike textEdited, also fires for the text loadRow sets, so a loaded master
    // card is put through masterCardText too.
    connect(edMasterCard, &QLineEdit::textChanged, this, &SetParametersDialog::edMasterCardChange);
}

void SetParametersDialog::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

// Runs on every showing. It reloads the row and shows the Additional tab only when
// showsAdditionalTab accepts the row's Version, so a hidden index-3 tab keeps its controls but
// cannot be reached. It then opens on Basic and shows the row's status text.
void SetParametersDialog::FormActivate()
{
    loadRow();
    PageControl1->setTabVisible(AdditionalTab, showsAdditionalTab(m_readers.asInt(ReaderField::Version)));
    PageControl1->setCurrentIndex(0);
    lblStatus->setText(readerStatusText(m_readers.asText(ReaderField::Status)));
}

void SetParametersDialog::loadRow()
{
    using namespace ReaderField;
    // The stored numbers are used directly as list indexes.
    cbASAdr->setCurrentIndex(m_readers.asInt(ASAdr));
    cbRelayT->setCurrentIndex(m_readers.asInt(RelayT));
    cbREX->setCurrentIndex(m_readers.asInt(REX));
    cbRcvOpenDoor->setChecked(m_readers.asBool(FuncVEK_RcvOpenDoor));
    const char* prots[] = {FreeProt1, FreeProt2, FreeProt3, FreeProt4};
    for (int i = 0; i < 4; ++i)
        edFree[i]->setText(m_readers.asText(prots[i]));
    edMasterCard->setText(m_readers.asText(MasterCard));
    check(rgIsStandalone, m_readers.value(IsStandalone));
    check(rgDevMode, m_readers.value(DevMode));
    check(rgDevModeMSB, m_readers.value(DevMode_MSB));
    // Called directly as well, because checking the choice a group already has emits no toggle.
    // With DevMode 0 or null, checkedId is not 1, so the MSB group is disabled and set to LSB.
    rgDevModeChange();
}

// Every control is written between the table's edit() and post(), including null for a radio group
// with no choice.
void SetParametersDialog::storeRow()
{
    using namespace ReaderField;
    m_readers.edit();
    m_readers.setValue(ASAdr, qint32(cbASAdr->currentIndex()));
    m_readers.setValue(RelayT, qint32(cbRelayT->currentIndex()));
    m_readers.setValue(REX, qint32(cbREX->currentIndex()));
    m_readers.setValue(FuncVEK_RcvOpenDoor, cbRcvOpenDoor->isChecked());
    const char* prots[] = {FreeProt1, FreeProt2, FreeProt3, FreeProt4};
    for (int i = 0; i < 4; ++i)
        m_readers.setValue(prots[i], edFree[i]->text());
    m_readers.setValue(MasterCard, edMasterCard->text());
    m_readers.setValue(IsStandalone, choice(rgIsStandalone));
    m_readers.setValue(DevMode, choice(rgDevMode));
    m_readers.setValue(DevMode_MSB, choice(rgDevModeMSB));
    m_readers.post();
}

// Only reader mode, id 1, uses the bit order. In any other mode the MSB group is disabled and its
// choice is reset to LSB, so storeRow then writes 0.
void SetParametersDialog::rgDevModeChange()
{
    const bool readerMode = rgDevMode->checkedId() == 1;
    gbDevModeMSB->setEnabled(readerMode);
    if (!readerMode)
        rgDevModeMSB->button(0)->setChecked(true);
}

void SetParametersDialog::edMasterCardChange(const QString& text)
{
    // Only a changed text is set back, so a text that masterCardText keeps as it is causes no
    // further change.
    const QString kept = masterCardText(text);
    if (kept != text)
        edMasterCard->setText(kept);
}

bool SetParametersDialog::eventFilter(QObject* watched, QEvent* event)
{
    // While the master card has focus, OK - Send is not the default button, so Enter there does
    // not send; leaving the box restores it.
    if (event->type() == QEvent::FocusIn && watched == edMasterCard)
        btnSendParams->setDefault(false); // edMasterCardEnter
    else if (event->type() == QEvent::FocusOut && watched == edMasterCard)
        btnSendParams->setDefault(true); // edMasterCardExit
    // Focus and other non-key events still go to the base class after the default button is
    // adjusted.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without a character (arrows, Delete) edit as usual.
    if (text.size() != 1 || (!text[0].isPrint() && text[0] != u'\b'))
        return QDialog::eventFilter(watched, event);
    // From here the key is one printable character or Backspace. A refused key beeps and is
    // swallowed; an accepted one goes on to the box.
    if (watched == edMasterCard) {
        if (masterCardKeyPasses(text[0], edMasterCard->text()))
            return false;
        QApplication::beep();
        return true;
    }
    for (QLineEdit* box : edFree) {
        if (watched != box)
            continue;
        // An empty result means the key is refused; otherwise it holds the character that goes
        // into the box.
        const auto passed = freeProtKey(text[0]);
        if (!passed) {
            QApplication::beep();
            return true;
        }
        if (*passed != text[0]) {
            // Typed in lower case: the upper-case letter goes in instead.
            QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(*passed));
            // The replacement event reaches the box through this filter again.
            QApplication::sendEvent(box, &upper);
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void SetParametersDialog::btnSendParamsClick()
{
    const std::array<QString, 4> prots{edFree[0]->text(), edFree[1]->text(), edFree[2]->text(), edFree[3]->text()};
    // Free protocols are checked first, and the master card only when they pass. The first problem
    // found is shown and the dialog stays open, with nothing stored in the row.
    auto problem = checkFreeProt(prots);
    if (!problem)
        problem = checkMaxValMasterCard(edMasterCard->text());
    if (problem) {
        m_questions.error(*problem);
        return;
    }
    // The row is stored before onSend, so the handler reads the new values. `online` comes from
    // the row's Status.
    storeRow();
    const bool online = m_readers.asText(ReaderField::Status) == kStatusOnline;
    // An empty onSend is skipped, and the dialog still accepts.
    if (onSend)
        onSend(online);
    accept();
}
