/*
 * The calculated-field handlers turn stored codes into display texts through the FuncCode and
 * reader-text helpers.
 */
#include "data/CalcFields.h"

#include "data/CardTable.h"
#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "data/ReaderTexts.h"

void tblCardsCalcFields(CalcRecord& row)
{
    const QString code = toText(row.value(CardField::FuncVEK));
    // Returning early leaves both calculated fields null.
    if (code.isEmpty())
        return;
    const FuncCode split = splitFuncCode(code);
    row.setValue(CardField::FuncR_str, split.rActive);
    row.setValue(CardField::FuncVEK_str, funcNoText(split.funcNo));
}

void tblVEKReadersCalcFields(CalcRecord& row)
{
    using namespace ReaderField;
    const FieldValue relayT = row.value(RelayT);
    if (!isNull(relayT))
        row.setValue(RelayT_Calc, relayTimeText(toInt(relayT)));
    const FieldValue rex = row.value(REX);
    if (!isNull(rex)) {
        const QString text = rexText(toInt(rex));
        // A REX value with no text leaves REX_calc null.
        if (!text.isEmpty())
            row.setValue(REX_calc, text);
    }
    row.setValue(Version_calc, versionText(toInt(row.value(Version))));
}
