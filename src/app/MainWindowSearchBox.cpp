/*
 * Gives a search box the validator and hint of its field, empties a lone "0", runs the search on
 * Enter, and shows a failed search's notice as a tool tip below the box. Enter is caught by an
 * event filter parented to the box. The filter lives as long as the box and reaches the search
 * even when the validator rejects the text.
 */
#include "app/MainWindowSearchBox.h"

#include "app/MainWindowHints.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace MainWindowSearchBox {

namespace {
// Takes Enter and Return from the box before the line edit, which would
// report them only for a text its validator accepts.
class EnterKey : public QObject {
public:
    EnterKey(QLineEdit& box, std::function<void()> search) : QObject(&box), m_search(std::move(search))
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_search();
                // Returning true consumes the key, so the line edit never handles it itself.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_search;
};
} // namespace

void applyField(QLineEdit& box, QValidator& digits, const SearchField& field)
{
    QToolTip::hideText();
    // A free-text field removes the validator. Text already in the box stays, even with
    // non-digits.
    box.setValidator(field.digitsOnly ? &digits : nullptr);
    MainWindowHints::setHint(&box, field.hint);
}

QValidator* digitsValidator(QLineEdit& box)
{
    // The pattern also matches an empty text, so the box can still be cleared.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box);
}

void searchOnEnter(QLineEdit& box, std::function<void()> search)
{
    new EnterKey(box, std::move(search));
}

QString showOutcome(QLineEdit& box, SearchOutcome outcome)
{
    if (outcome == SearchOutcome::Found)
        return QString();
    const QString notice = outcome == SearchOutcome::NotFound
                               ? QStringLiteral("\"%1\" not found").arg(box.text())
                               : QStringLiteral("\"%1\" is not a whole number: not searched").arg(box.text());
    box.selectAll();
    // The notice appears just under the box's bottom-left corner.
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), notice, &box);
    return notice;
}

void emptyLoneZero(QLineEdit& box, const QString& text)
{
    if (text == QLatin1String("0"))
        box.clear();
}

} // namespace MainWindowSearchBox
