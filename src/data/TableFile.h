#pragma once
// Saving a table to a reader data file and loading one into it. The stored
// fields go to the file in table order; calculated fields are written as null
// columns and dropped on loading.
#include "data/Table.h"

// Writes every stored row, hidden ones included, in table order (a pending
// edit is posted first). The file is replaced only when the whole image was
// written. The current row and the filter are left as they are.
//
// The save holds the file's lock (`waiting` hears when another program holds
// it). When this table was loaded from or saved to `path` before and the file
// holds something else now, another program changed it in between: the save
// is refused, so that change is not lost.
vtd::WriteResult saveTable(Table& table, const QString& path,
                           const QString& codePage = QString::fromLatin1(vtd::kDefaultCodePage),
                           const std::function<void(const QString&)>& waiting = {});

// Replaces the table's rows by the file's rows and goes to the first row (which
// runs the row-change reaction), with the display suspended. A file that
// cannot be opened (or is no regular file) leaves the table unchanged; a file that breaks off leaves
// the rows read completely, and the result says why it stopped.
vtd::ReadResult loadTable(Table& table, const QString& path,
                          const QString& codePage = QString::fromLatin1(vtd::kDefaultCodePage));

// saveTable(); the row that was current stays current.
vtd::WriteResult saveTableKeepRow(Table& table, const QString& path,
                                  const QString& codePage = QString::fromLatin1(vtd::kDefaultCodePage),
                                  const std::function<void(const QString&)>& waiting = {});
