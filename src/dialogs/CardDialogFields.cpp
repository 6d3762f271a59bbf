/*
 * Builds the widgets both card dialogs share: two coloured reader status labels and the function
 * code controls. Each widget gets a fixed object name, and the caller keeps the returned pointers
 * and decides which label is visible.
 */
#include "dialogs/CardDialogFields.h"

#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "data/SetParamsRules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {
QLabel* statusLabel(QWidget& owner, const char* name, const QString& status, Qt::GlobalColor colour)
{
    auto* label = new QLabel(readerStatusText(status), &owner);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Colours the text through the palette's WindowText role, and leaves the label's other roles
    // as inherited.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
} // namespace

ReaderStatusLabels addReaderStatusLabels(QWidget& owner, QBoxLayout& layout)
{
    const ReaderStatusLabels labels{statusLabel(owner, "lblOnline", kStatusOnline, Qt::darkGreen),
                                    statusLabel(owner, "lblOffline", kStatusOffline, Qt::red)};
    // Both labels are added and neither is hidden here; hiding the one that does not hold is the
    // caller's task.
    layout.addWidget(labels.online);
    layout.addWidget(labels.offline);
    return labels;
}

FuncCodeFields addFuncCodeFields(QWidget& page, QFormLayout& form)
{
    FuncCodeFields fields;
    fields.rContact = new QCheckBox(QStringLiteral("Activate R contact"), &page);
    fields.rContact->setObjectName(QStringLiteral("cbVEKFuncR"));
    form.addRow(fields.rContact);
    fields.function = new QComboBox(&page);
    fields.function->setObjectName(QStringLiteral("cbVEKFunc"));
    // The list's item indexes are the function numbers that the dialogs read back with
    // currentIndex().
    fields.function->addItems(funcListItems());
    form.addRow(QStringLiteral("Function:"), fields.function);
    return fields;
}
