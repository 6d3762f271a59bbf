#pragma once
// The temporary file of a data-file save. A save writes the whole image into
// ".<file>.vek02-save-xxxxxx" beside the data file and renames it over the
// file, so a crash, a kill or a full disk leaves the old file or the new one,
// never a part. A process killed between the two leaves that temporary file
// behind; its name is one no operator would choose, so the next load of the
// folder can tell it for certain from a file of the operator's.
#include <QByteArray>
#include <QString>

#include <optional>

namespace vtd {

// Writes `bytes` whole into a new save temporary beside `path` and renames it
// over `path`, keeping the old file's permissions. Empty when written, else
// why not in one sentence (see FileErrorText.h); the temporary is gone then.
// A target that exists and is not a regular file (a FIFO, a folder, a
// symbolic link) is refused and left as it is.
QString replaceFileThroughSaveTemporary(const QString& path, const QByteArray& bytes);

// The data file name a save temporary belongs to: "74565.vtd" for
// ".74565.vtd.vek02-save-ab12cd" (and for the name Qt's own temporary takes
// while that file is written, ".74565.vtd.vek02-save-ab12cd.Xy12Zq");
// nullopt for any other name.
std::optional<QString> dataFileOfSaveTemporary(const QString& fileName);

// The data file name a temporary of an earlier program version belongs to:
// "74565.vtd" for "74565.vtd.Ab12Cd" (a data file name, a dot and six letters
// or digits). Operators choose such names too ("74565.vtd.backup"), so a file
// of this name is the program's only when its content says so.
std::optional<QString> dataFileOfOldSaveTemporary(const QString& fileName);

} // namespace vtd
