/*
 * Looks up a search field by its item text; for an unknown item it lists every valid item in
 * quotes on the error stream.
 */
#include "cli/SearchArguments.h"

#include <QStringList>

const SearchField* searchFieldArgument(const QList<SearchField>& fields, const QString& item,
                                       const QString& command, QTextStream& err)
{
    if (const SearchField* field = searchFieldByItem(fields, item))
        return field;
    QStringList items;
    for (const SearchField& f : fields)
        items << QLatin1Char('"') + f.item + QLatin1Char('"');
    // For example, with items A and B this writes: unknown field "x"; one of "A", "B".
    err << command << ": unknown field \"" << item << "\"; one of " << items.join(QStringLiteral(", ")) << '\n';
    return nullptr;
}
