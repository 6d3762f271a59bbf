#pragma once
#include <QComboBox>

// The port box: tells when its list is about to drop down, so the list can be
// rebuilt before the operator sees it.
class MainWindowPortBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        emit dropDown();
        QComboBox::showPopup();
    }

signals:
    void dropDown();
};
