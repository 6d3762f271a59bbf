#pragma once
#include <QObject>

// Names the drop-down list of every list box in the program after its list
// box: Qt makes the list when it is first asked for and names it
// nothing, so a screen reader would announce an unnamed list. The name is the
// list box's accessible name, else the text of the label that names it, else "List".
class DropDownListNames : public QObject {
    Q_OBJECT
public:
    // Watches the whole application while it lives.
    explicit DropDownListNames(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
