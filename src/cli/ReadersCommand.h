#pragma once
#include "cli/CliCommand.h"

// readers [--folder DIR] [--code-page NAME]: loads the active folder as the
// main window does and prints one line per reader row, in table order:
// VtdFileN;VEKSerial;Version_calc;ASAdr;RelayT_Calc;REX_calc. The loading's
// log lines go to the error stream. Without --folder, the active folder and
// the code page come from the settings file of the program installed beside
// vek02-cli.
// With --find ITEM [--from FILE] TEXT it runs the reader search box's search
// instead, with the row of FILE current (default: the first row), and prints
// the file name of the row that becomes current; it exits 1 printing nothing
// when no row matches. ITEM is an item of the reader field list.
class ReadersCommand : public CliCommand {
public:
    CommandId id() const override { return CommandId::Readers; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;
};
