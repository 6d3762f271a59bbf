#include "app/MainWindowSearchBox.h"

#include "app/MainWindowHints.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace MainWindowSearchBox {

void applyField(QLineEdit& box, const SearchField& field)
{
    QToolTip::hideText();
    // One digits-only validator per box, made at the first need and kept for
    // the next digits-only field.
    auto* digits = box.findChild<QRegularExpressionValidator*>(QString(), Qt::FindDirectChildrenOnly);
    if (!digits && field.digitsOnly)
        digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box);
    box.setValidator(field.digitsOnly ? digits : nullptr);
    MainWindowHints::setHint(&box, field.hint);
}

void emptyLoneZero(QLineEdit& box, const QString& text)
{
    if (text == QLatin1String("0"))
        box.clear();
}

} // namespace MainWindowSearchBox
