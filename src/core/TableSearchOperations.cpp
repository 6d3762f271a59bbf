#include "core/TableSearchOperations.h"

#include "core/AppCore.h"
#include "core/CoreTables.h"

// While loading runs, the loading worker fills the tables and the main thread keeps off them.

SearchOutcome searchReaderTable(AppCore& core, const SearchField& field, const QString& text, bool includeCurrent)
{
    if (core.loadingInProgress())
        return SearchOutcome::NotFound;
    return findRow(core.tables().tblVEKReaders(), field, text, &core.log(), includeCurrent);
}

SearchOutcome searchCardTable(AppCore& core, const SearchField& field, const QString& text)
{
    if (core.loadingInProgress())
        return SearchOutcome::NotFound;
    return findRow(core.tables().tblCards(), field, text, &core.log());
}
