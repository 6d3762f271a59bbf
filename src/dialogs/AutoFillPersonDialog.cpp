/*
 * Builds the auto-fill dialog and passes its raw box texts to the fill callback. The constructor
 * lays out the boxes and connects only OK. showEvent() puts the current card ID into Label5 each
 * time the dialog appears. BitBtn1Click() gathers the boxes into an AutoFillRequest, calls the
 * callback, writes back the record count when something was filled, and closes with OK.
 */
#include "dialogs/AutoFillPersonDialog.h"

#include "data/CardTable.h"
#include "dialogs/SmallDialogLayout.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int NumberDigits = 4;
// A card holder holds 60 characters: room is left for a five-digit number.
constexpr int PrefixLength = 55;

// The max length keeps a typed number to four digits. The validator allows ASCII digits only, and
// it also allows an empty text, which the Start number tooltip relies on. The validator is owned
// by the box and is deleted with it.
QLineEdit* numberBox(QWidget* owner, const char* name)
{
    auto* box = new QLineEdit(owner);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(NumberDigits);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

} // namespace

AutoFillPersonDialog::AutoFillPersonDialog(const Table& cards, Fill fill, QWidget* parent)
    : QDialog(parent), m_cards(cards), m_fill(std::move(fill))
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Auto-fill person"));
    auto* layout = new QVBoxLayout(this);

    auto* recordsRow = new QHBoxLayout;
    recordsRow->addWidget(new QLabel(QStringLiteral("Add for next"), this));
    edNoOfRecords = numberBox(this, "edNoOfRecords");
    edNoOfRecords->setText(QStringLiteral("1"));
    edNoOfRecords->setAccessibleName(QStringLiteral("Add for next records"));
    recordsRow->addWidget(edNoOfRecords);
    recordsRow->addWidget(new QLabel(QStringLiteral("records from ID:"), this));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    recordsRow->addWidget(Label5);
    recordsRow->addStretch(1);
    layout->addLayout(recordsRow);

    auto* form = new QFormLayout;
    edStartNumber = numberBox(this, "edStartNumber");
    edStartNumber->setToolTip(QStringLiteral("to delete person don't fill value"));
    form->addRow(QStringLiteral("Start number"), edStartNumber);
    edPrefix = new QLineEdit(QStringLiteral("Key_"), this);
    edPrefix->setObjectName(QStringLiteral("edPrefix"));
    edPrefix->setMaxLength(PrefixLength);
    form->addRow(QStringLiteral("Prefix"), edPrefix);
    auto* repeatRow = new QHBoxLayout;
    seRepeater = new QSpinBox(this);
    seRepeater->setObjectName(QStringLiteral("seRepeater"));
    seRepeater->setRange(0, 9);
    seRepeater->setValue(0);
    seRepeater->setAccessibleName(QStringLiteral("Repeat by"));
    seRepeater->setAccessibleDescription(QStringLiteral("times then go to next number"));
    repeatRow->addWidget(seRepeater);
    repeatRow->addWidget(new QLabel(QStringLiteral("times then go to next number"), this));
    repeatRow->addStretch(1);
    form->addRow(QStringLiteral("Repeat by"), repeatRow);
    layout->addLayout(form);

    const NamedOkCancel buttons = addNamedOkCancelButtons(*this, *layout, "BitBtn1", "BitBtn2");
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    // SetFixedSize holds the dialog at its layout's size hint, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BitBtn1, &QPushButton::clicked, this, &AutoFillPersonDialog::BitBtn1Click);
}

void AutoFillPersonDialog::BitBtn1Click()
{
    AutoFillRequest request;
    // The texts are passed unparsed, so checking the record count and the start number is left to
    // the callback.
    request.records = edNoOfRecords->text();
    request.startNumber = edStartNumber->text();
    request.prefix = edPrefix->text();
    request.repeat = seRepeater->value();
    const AutoFillResult result = m_fill(request);
    // When nothing was filled, the record box keeps what the operator typed; either way the dialog
    // closes with OK.
    if (result.filled)
        edNoOfRecords->setText(QString::number(result.records));
    accept();
}

void AutoFillPersonDialog::showEvent(QShowEvent* event)
{
    // Read at each showing rather than in the constructor, so a reused dialog shows the ID of the
    // row that is current now.
    Label5->setText(m_cards.asText(CardField::ID));
    QDialog::showEvent(event);
}
