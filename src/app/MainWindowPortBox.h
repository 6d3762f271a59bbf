#pragma once
#include <QComboBox>

// The port box: tells when its list is about to drop down, so the list can be
// rebuilt before the operator sees it. A port given by its path shows its own
// name; the full path is the item's value and the box's hint.
class MainWindowPortBox : public QComboBox {
    Q_OBJECT
public:
    explicit MainWindowPortBox(QWidget* parent = nullptr);

    // What the box shows for a port item: the last part of a path, a port
    // number or pseudo-port as it stands.
    static QString displayName(const QString& item);

    // Replaces the items, without signals, and selects `selected`.
    void setPortItems(const QStringList& items, int selected);
    // The port item (full path) at `index`.
    QString portItem(int index) const;

    void showPopup() override
    {
        emit dropDown();
        QComboBox::showPopup();
    }

signals:
    void dropDown();

private:
    void showPathInHint();
};
