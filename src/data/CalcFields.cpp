#include "data/CalcFields.h"

#include "data/CardTable.h"
#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "data/ReaderTexts.h"

void tblCardsCalcFields(CalcRecord& row)
{
    const QString code = toText(row.value(CardField::FuncVEK));
    if (code.isEmpty())
        return;
    const FuncCode split = SplitFuncCode(code);
    row.setValue(CardField::FuncR_str, split.rActive);
    row.setValue(CardField::FuncVEK_str, FuncNoText(split.funcNo));
}

void tblVEKReadersCalcFields(CalcRecord& row)
{
    using namespace ReaderField;
    const FieldValue relayT = row.value(RelayT);
    if (!isNull(relayT))
        row.setValue(RelayT_Calc, RelayTimeText(toInt(relayT)));
    const FieldValue rex = row.value(REX);
    if (!isNull(rex)) {
        const QString text = RexText(toInt(rex));
        if (!text.isEmpty())
            row.setValue(REX_calc, text);
    }
    row.setValue(Version_calc, VersionText(toInt(row.value(Version))));
}
