#pragma once
#include <QObject>

// Names the drop-down list of every list box in the program when it opens,
// after its list box: Qt makes the list at its first opening and names it
// nothing, so a screen reader would announce an unnamed list. The name is the
// list box's accessible name, else the text of the label that names it.
class DropDownListNames : public QObject {
    Q_OBJECT
public:
    // Watches the whole application while it lives.
    explicit DropDownListNames(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
