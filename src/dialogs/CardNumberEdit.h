#pragma once
#include <QClipboard>
#include <QLineEdit>

// The card number box of "Change card": typed keys are digits only, the text
// never starts with 0 (a lone "0" empties the box), and a paste of a number
// written in decimal, $hex or 0x-hex goes in as its plain decimal text. A
// paste that would not fit in the box is refused whole, never cut short into
// another number.
class CardNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CardNumberEdit(QWidget* parent = nullptr);

    // Inserts a pasted text at the cursor as described above; false (with a
    // beep) when it would not fit.
    bool pasteText(const QString& clipboardText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    void dropLeadingZeros();
};
