#pragma once
#include "cli/CliCommand.h"

// vtd find FILE --field ITEM [--from ID] TEXT: the card search box's search
// over the file's card table, with the row `--from` current (default: the
// first row). Prints the ID of the row that becomes current; exits 1 printing
// nothing when no row matches. ITEM is an item of the card field list
// ("ID", "Card saved", "Person", ...).
class VtdFindCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::VtdFind; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};
