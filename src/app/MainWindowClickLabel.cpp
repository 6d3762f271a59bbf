/*
 * Makes a label act as a button. A mouse release inside it, or Enter, Return or Space while it has
 * focus, emits clicked(), and a focus frame is drawn over the label while it has focus. The first
 * constructor installs an accessibility factory once. It gives each such label an interface whose
 * name joins the field name and the shown text, and whose press action emits the same signal.
 */
#include "app/MainWindowClickLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
// The field as a button for assistive technology: named with its value
// (which changes with the reader shown), pressed to open the editor.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(MainWindowClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const MainWindowClickLabel*>(widget());
        if (t == QAccessible::Name) {
            const QString value = label->text().simplified();
            // For field "Serial" and text "  12 " the name is "Serial: 12"; with blank text it is
            // just the field name.
            return value.isEmpty() ? label->fieldName() : label->fieldName() + QStringLiteral(": ") + value;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<MainWindowClickLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* clickLabelAccessible(const QString& className, QObject* object)
{
    // Matched by class name; returning null leaves every other object to Qt's other factories.
    if (className == QLatin1String("MainWindowClickLabel") && object && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<MainWindowClickLabel*>(object));
    return nullptr;
}
} // namespace

MainWindowClickLabel::MainWindowClickLabel(const QString& fieldName, const QString& text, QWidget* parent)
    : QLabel(text, parent), m_fieldName(fieldName)
{
    // A function-local static runs its initialiser only once, so the factory is installed on the
    // first construction and not again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(clickLabelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(fieldName);
}

void MainWindowClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label's rectangle, as when the press was dragged off, does not count
    // as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void MainWindowClickLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Keypad Enter arrives with KeypadModifier, so that modifier is accepted besides no modifier
    // at all.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit clicked();
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

void MainWindowClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The keyboard's place is shown as on any other control.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
