#pragma once
// A card's function code as a card dialog edits it: "Activate R contact" and
// the function list, named cbVEKFuncR and cbVEKFunc.
class QCheckBox;
class QComboBox;
class QFormLayout;
class QWidget;

struct FuncCodeFields {
    QCheckBox* rContact = nullptr;
    QComboBox* function = nullptr;
};

// Both fields, added to `form` on `page`.
FuncCodeFields addFuncCodeFields(QWidget& page, QFormLayout& form);
