/*
 * Builds the two function-code controls on `page` and adds them as form rows: the check box spans
 * the whole row, and the list is labelled "Function:". The caller keeps the returned pointers.
 */
#include "dialogs/FuncCodeFields.h"

#include "data/FuncCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

FuncCodeFields addFuncCodeFields(QWidget& page, QFormLayout& form)
{
    FuncCodeFields fields;
    fields.rContact = new QCheckBox(QStringLiteral("Activate R contact"), &page);
    fields.rContact->setObjectName(QStringLiteral("cbVEKFuncR"));
    form.addRow(fields.rContact);
    fields.function = new QComboBox(&page);
    fields.function->setObjectName(QStringLiteral("cbVEKFunc"));
    fields.function->addItems(funcListItems());
    form.addRow(QStringLiteral("Function:"), fields.function);
    return fields;
}
