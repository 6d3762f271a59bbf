#pragma once
// What the card dialogs (Change card, Set functions) both show.
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;

// The reader's status: the online text in green and the offline text in red,
// the texts "Set parameters" shows; the dialog shows the one that holds when it
// opens. Named lblOnline and lblOffline.
struct ReaderStatusLabels {
    QLabel* online = nullptr;
    QLabel* offline = nullptr;
};
ReaderStatusLabels addReaderStatusLabels(QWidget& owner, QBoxLayout& layout);

// A card's function code: "Activate R contact" and the function list, named
// cbVEKFuncR and cbVEKFunc, added to `form` on `page`.
struct FuncCodeFields {
    QCheckBox* rContact = nullptr;
    QComboBox* function = nullptr;
};
FuncCodeFields addFuncCodeFields(QWidget& page, QFormLayout& form);
