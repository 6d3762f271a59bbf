#include "dialogs/CardNumberEdit.h"

#include "data/CardNumberRules.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

CardNumberEdit::CardNumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // A drop would bypass both the key filter and the paste conversion.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &CardNumberEdit::dropLeadingZeros);
}

bool CardNumberEdit::pasteText(const QString& clipboardText)
{
    const QString text = pastedNumberAsDecimal(clipboardText).value_or(clipboardText);
    if (text.isEmpty())
        return true;
    if (this->text().size() - selectedText().size() + text.size() > maxLength()) {
        QApplication::beep();
        return false;
    }
    insert(text);
    return true;
}

void CardNumberEdit::pasteFrom(QClipboard::Mode mode)
{
    if (!isReadOnly())
        pasteText(QGuiApplication::clipboard()->text(mode));
}

void CardNumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString text = event->text();
    // Keys without a character (arrows, Delete, Enter) and Backspace edit as usual.
    const bool printable = text.size() == 1 && text[0].isPrint();
    if (printable && (text[0] < u'0' || text[0] > u'9')) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CardNumberEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection where the system has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CardNumberEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's paste item, known by its caption (it has no name),
    // pastes through the conversion as well.
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void CardNumberEdit::dropLeadingZeros()
{
    const QString current = text();
    qsizetype zeros = 0;
    while (zeros < current.size() && current[zeros] == u'0')
        ++zeros;
    if (zeros == 0)
        return;
    const int cursor = cursorPosition();
    setText(current.mid(zeros));
    setCursorPosition(qMax(0, cursor - int(zeros)));
}
