/*
 * Makes the two reader-status labels of a card dialog. Each one gets readerStatusText of its
 * status constant, word wrap and a coloured text, and both are added to `layout` online first. The
 * dialog chooses which label is visible.
 */
#include "dialogs/ReaderStatusLabels.h"

#include "data/ReaderTable.h"
#include "data/SetParamsRules.h"

#include <QBoxLayout>
#include <QLabel>

namespace {
QLabel* statusLabel(QWidget& owner, const char* name, const QString& status, Qt::GlobalColor colour)
{
    auto* label = new QLabel(readerStatusText(status), &owner);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    // Only WindowText changes; the rest of the label's palette stays.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
} // namespace

ReaderStatusLabels addReaderStatusLabels(QWidget& owner, QBoxLayout& layout)
{
    const ReaderStatusLabels labels{statusLabel(owner, "lblOnline", kStatusOnline, Qt::darkGreen),
                                    statusLabel(owner, "lblOffline", kStatusOffline, Qt::red)};
    layout.addWidget(labels.online);
    layout.addWidget(labels.offline);
    return labels;
}
