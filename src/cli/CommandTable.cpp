/*
 * Builds the command table once and answers every lookup from it. Each row's option list is
 * assembled from shared helpers, and the plan commands' rows are appended after the rows built
 * here. Rows are found by id or by name. The usage template's "{name}" placeholders are expanded
 * into option labels, and addCommandOptions registers a row's options plus -h/--help with a
 * parser. Help text and parsing therefore come from the same rows.
 */
#include "cli/CommandTable.h"

#include "cli/PlanCommandEntries.h"
#include "vtd/VtdFormat.h"

#include <algorithm>

namespace {
using Options = QList<OptionEntry>;

// The description names its default in its own text, apart from the vtd::kDefaultCodePage constant
// that becomes defaultValue, so changing one leaves the other as it was.
OptionEntry codePageEntry()
{
    return {{QStringLiteral("code-page")}, QStringLiteral("NAME"),
            QStringLiteral("8-bit code page of the file's texts (default windows-1252)"),
            QString::fromLatin1(vtd::kDefaultCodePage)};
}

// A flag row with no value name and no default; export and import list three of these as the
// alternative types of the other file.
OptionEntry exchangeTypeEntry(const char* name, const char* meaning)
{
    return {{QString::fromLatin1(name)}, QString(), QString::fromLatin1(meaning)};
}

// The options every command that talks to the bus accepts.
Options linkOptionEntries()
{
    // This order is the order in which the name-filtered overload and help list these options.
    // Rows marked "read-cards:", "diff:" or "search:" still belong to every command that takes
    // this whole list.
    return {
        {{QStringLiteral("port")}, QStringLiteral("NAME|PATH"),
         QStringLiteral("serial port of the bus interface: a name (ttyUSB0) or a device path")},
        {{QStringLiteral("bus")}, QStringLiteral("hlm|mbus"),
         QStringLiteral("the interface's bus; skips the interface scan")},
        {{QStringLiteral("serial")}, QStringLiteral("N"), QStringLiteral("serial number of the reader")},
        {{QStringLiteral("folder")}, QStringLiteral("DIR"),
         QStringLiteral("folder of the readers' data files (default: the current folder)")},
        {{QStringLiteral("timeouts")}, QStringLiteral("P,R,W"),
         QStringLiteral("protocol, read and write time-outs in ms: the least pause between two commands")},
        {{QStringLiteral("reply-paced")}, QString(),
         QStringLiteral("send the next request as soon as the reply has arrived")},
        {{QStringLiteral("log")}, QStringLiteral("FILE"),
         QStringLiteral("write the operation log to FILE instead of standard error")},
        {{QStringLiteral("yes")}, QString(), QStringLiteral("answer the program's questions with OK or Yes")},
        {{QStringLiteral("last-card")}, QStringLiteral("N"),
         QStringLiteral("the answer to an old reader's last-card question (1 to 2000)")},
        {{QStringLiteral("save")}, QString(),
         QStringLiteral("read-cards: store the read cards in the reader's file in the folder")},
        {{QStringLiteral("mark")}, QString(),
         QStringLiteral("diff: mark exactly the differing slots for change in the reader's file, for update")},
        {{QStringLiteral("wait")}, QStringLiteral("S"),
         QStringLiteral("search: seconds of quiet after the last answer (default 2)")},
        {{QStringLiteral("stats")}, QString(),
         QStringLiteral("print the time spent and the time the step timers account for on standard error")},
    };
}
} // namespace

// The outer loop runs over the full list and the inner loop over `names`, so the result keeps the
// list's order, not the order of `names`: {"wait", "port"} gives port then wait. An unknown name
// adds nothing, and a name given twice adds its row twice.
QList<OptionEntry> linkOptionEntries(std::initializer_list<const char*> names)
{
    Options chosen;
    for (const OptionEntry& option : linkOptionEntries())
        for (const char* name : names)
            if (option.names.contains(QLatin1String(name)))
                chosen << option;
    return chosen;
}

namespace {
// The link options and the card options of the commands that write into a reader.
Options writeOptionEntries()
{
    // Write commands accept every link option, and the card options --slot, --card, --func and
    // --person follow them.
    Options options = linkOptionEntries();
    options += {
        {{QStringLiteral("slot")}, QStringLiteral("ID"), QStringLiteral("slot ID, 1 to 4000")},
        {{QStringLiteral("card")}, QStringLiteral("NO"), QStringLiteral("card number to write")},
        {{QStringLiteral("func")}, QStringLiteral("CODE"),
         QStringLiteral("function code (default: the reader file's, else 40)")},
        {{QStringLiteral("person")}, QStringLiteral("NAME"),
         QStringLiteral("card holder (default: the reader file's)")},
    };
    return options;
}

QList<CommandEntry> buildCommandTable()
{
    // readerLink ends in a space so that text appended to it stays separated; timing has no space
    // at either end, so each user adds its own, as in " [{stats}]".
    const QString readerLink = QStringLiteral("{port} {serial} [{bus}] [{folder}] ");
    const QString timing = QStringLiteral("[{timeouts}] [{reply-paced}] [{log}]");
    const Options exchangeTypes = {exchangeTypeEntry("csv", "the other file is a CSV card list (\";\")"),
                                   exchangeTypeEntry("eep", "the other file is an EEP card list"),
                                   exchangeTypeEntry("vtd", "the other file is a data file")};
    // Import and append take --yes with this meaning of their own, not the link list's "answer the
    // questions" row.
    const OptionEntry yes{{QStringLiteral("yes")}, QString(),
                                QStringLiteral("take a doubtful file (else its question goes to standard error, "
                                               "exit status 1)")};
    // Each row gives id, name, usage template, summary, options, then the least and most
    // positional arguments. Rows without counts keep the struct's 0 and 0, so ports, scan, search
    // and the other bus commands refuse every positional argument. Each "{name}" must match the
    // last name of an option in the same row. The sync row writes ::linkOptionEntries because,
    // inside this unnamed namespace, the zero-argument overload hides the global name-filtered
    // one.
    return {
        {CommandId::VtdNew, QStringLiteral("vtd new"), QStringLiteral("FILE [{serial}] [{force}]"),
         QStringLiteral("write a new data file as \"Create file\" does: 2000 empty slots"),
         {{{QStringLiteral("serial")}, QStringLiteral("N"), QStringLiteral("the reader's serial number (default 0)"),
           QStringLiteral("0")},
          {{QStringLiteral("force")}, QString(), QStringLiteral("replace an existing file")}},
         1, 1},
        {CommandId::VtdInfo, QStringLiteral("vtd info"), QStringLiteral("FILE [{code-page}]"),
         QStringLiteral("print the file's format version, column and row counts and reader values as Name=value"),
         {codePageEntry()}, 1, 1},
        {CommandId::VtdDump, QStringLiteral("vtd dump"), QStringLiteral("FILE [{code-page}]"),
         QStringLiteral("print every row: ID;CardNoRead;CardHolder;CardNoSaved;FuncVEK;IsCardChanged"),
         {codePageEntry()}, 1, 1},
        {CommandId::VtdDiff, QStringLiteral("vtd diff"), QStringLiteral("A B [{code-page}]"),
         QStringLiteral("print ID;A_CARD;B_CARD;ACTION per slot whose saved card or function differs; ACTION "
                        "(add, remove, change, function) turns A into B; exit status 3 when any differs"),
         {codePageEntry()}, 2, 2},
        {CommandId::VtdFind, QStringLiteral("vtd find"), QStringLiteral("FILE {field} [{from}] TEXT [{code-page}]"),
         QStringLiteral("the card search box's search: print the slot ID it finds (exit 1 when none matches)"),
         {{{QStringLiteral("field")}, QStringLiteral("ITEM"),
           QStringLiteral("item of the card field list: \"ID\", \"Card saved\", \"Person\", ...")},
          {{QStringLiteral("from")}, QStringLiteral("ID"), QStringLiteral("ID of the current row (default: the first)")},
          codePageEntry()},
         2, 2},
        {CommandId::Export, QStringLiteral("export"), QStringLiteral("FILE.vtd ({csv}|{eep}|{vtd}) OUT [{code-page}]"),
         QStringLiteral("write the card table of FILE.vtd to OUT"), exchangeTypes + Options{codePageEntry()}, 2, 2},
        {CommandId::Import, QStringLiteral("import"),
         QStringLiteral("FILE.vtd ({csv}|{eep}|{vtd}) IN [{yes}] [{code-page}]"),
         QStringLiteral("archive FILE.vtd into its inactive folder, then import IN"),
         exchangeTypes + Options{yes, codePageEntry()}, 2, 2},
        {CommandId::Append, QStringLiteral("append"), QStringLiteral("FILE.vtd IN [{yes}] [{code-page}]"),
         QStringLiteral("add a simple card list (CardNo[;Person[;CardFunc]] per line) after the last card"),
         {yes, codePageEntry()}, 2, 2},
        {CommandId::Print, QStringLiteral("print"),
         QStringLiteral("FILE {pdf} [{template}] [{csv}] [{text}] [{code-page}]"),
         QStringLiteral("print a reader's card list to PDF, CSV or text"),
         {codePageEntry(),
          {{QStringLiteral("pdf")}, QStringLiteral("OUT"), QStringLiteral("PDF file to write")},
          {{QStringLiteral("csv")}, QStringLiteral("OUT"), QStringLiteral("CSV file to write")},
          {{QStringLiteral("text")}, QStringLiteral("OUT"), QStringLiteral("text file to write")},
          {{QStringLiteral("template")}, QStringLiteral("T.fr3"),
           QStringLiteral("report template (default: the built-in card list)")}},
         1, 1},
        {CommandId::Readers, QStringLiteral("readers"),
         QStringLiteral("[{folder}] [{code-page}] [{find} [{from}] TEXT]"),
         QStringLiteral("load the active folder and print one line per reader, or run the reader search"),
         {{{QStringLiteral("folder")}, QStringLiteral("DIR"),
           QStringLiteral("the active folder (default: the settings of the program beside vek02-cli)")},
          codePageEntry(),
          {{QStringLiteral("find")}, QStringLiteral("ITEM"),
           QStringLiteral("search TEXT in this item of the reader field list; print the file name found")},
          {{QStringLiteral("from")}, QStringLiteral("FILE"),
           QStringLiteral("the file of the current row (default: the first)")}},
         0, 1},
        {CommandId::Ports, QStringLiteral("ports"), QString(),
         QStringLiteral("list the serial ports present, one per line"), {}},
        {CommandId::Scan, QStringLiteral("scan"), QStringLiteral("{port} [{timeouts}] [{log}]"),
         QStringLiteral("find the bus interface: print <type> <serial> <bus>"), linkOptionEntries()},
        {CommandId::Search, QStringLiteral("search"),
         QStringLiteral("{port} [{bus}] [{wait}] [{folder}] [{yes}] ") + timing,
         QStringLiteral("print the serial numbers of the readers that answer"), linkOptionEntries()},
        {CommandId::ReadCards, QStringLiteral("read-cards"),
         readerLink + QStringLiteral("[{save}] [{yes}] [{last-card}] ") + timing + QStringLiteral(" [{stats}]"),
         QStringLiteral("read a reader's cards: ID;CardNo (HLM:BUS) or ID;CardNo;Func (M:BUS) per slot"),
         linkOptionEntries()},
        {CommandId::Diff, QStringLiteral("diff"),
         QStringLiteral("{port} {serial} {folder} [{bus}] [{mark}] [{yes}] [{last-card}] ") + timing
             + QStringLiteral(" [{stats}]"),
         QStringLiteral("read a reader's cards and compare them with its file: ID;READER_CARD;FILE_CARD;ACTION per "
                        "differing slot, ACTION being what update does (add, remove, change; function on the "
                        "M:BUS); exit status 3 when any differs; on the HLM:BUS, whose read shows no function "
                        "codes, --mark keeps the marks of slots that hold the reader's card"),
         linkOptionEntries()},
        {CommandId::ReadFunctions, QStringLiteral("read-functions"),
         readerLink + QStringLiteral("[{last-card}] ") + timing,
         QStringLiteral("read a reader's function codes: ID;Func per slot (HLM:BUS only)"), linkOptionEntries()},
        {CommandId::GetParams, QStringLiteral("get-params"), readerLink + timing,
         QStringLiteral("read a reader's parameter block: NAME=VALUE lines"), linkOptionEntries()},
        {CommandId::WriteCard, QStringLiteral("write-card"),
         QStringLiteral("{port} {serial} {slot} {card} [{func}] [{person}] [{bus}] [{folder}] ") + timing,
         QStringLiteral("write one card into a reader; print OK when the reader confirmed it"), writeOptionEntries()},
        {CommandId::DeleteCard, QStringLiteral("delete-card"),
         QStringLiteral("{port} {serial} {slot} [{bus}] [{folder}] ") + timing,
         QStringLiteral("delete one card in a reader; print OK when the reader confirmed it"), writeOptionEntries()},
        {CommandId::Update, QStringLiteral("update"),
         QStringLiteral("{port} {serial} {folder} [{bus}] ") + timing + QStringLiteral(" [{stats}]"),
         QStringLiteral("write the slots marked for change in the reader's file: ID;OK or ID;FAILED per slot"),
         writeOptionEntries()},
        {CommandId::SetParams, QStringLiteral("set-params"), readerLink + timing + QStringLiteral(" NAME=VALUE ..."),
         QStringLiteral("write a reader's parameter block (names as get-params prints them); print OK when confirmed"),
         writeOptionEntries(), 0, kAnyArgumentCount},
        {CommandId::Sync, QStringLiteral("sync"),
         QStringLiteral("{folder} {port} [{port} ...] [{wait}] ") + timing + QStringLiteral(" [{stats}]"),
         QStringLiteral("write the marked slots and waiting parameters of every reader found on the ports, the buses "
                        "at once: SERIAL;PORT;CARDS_WRITTEN;CARDS_FAILED;PARAMS per reader, then "
                        "total;READERS;CARDS_WRITTEN;CARDS_FAILED"),
         ::linkOptionEntries({"port", "folder", "timeouts", "reply-paced", "log", "yes", "wait", "stats"})},
        {CommandId::UpdateServer, QStringLiteral("update-server"),
         QStringLiteral("{ini} [{url}] [{user}] [{password-stdin}]"),
         QStringLiteral("set the update server of a settings file; the password goes into the secret store"),
         {{{QStringLiteral("ini")}, QStringLiteral("FILE"), QStringLiteral("the program's settings file (vek02.ini)")},
          {{QStringLiteral("url")}, QStringLiteral("URL"), QStringLiteral("base address of the server (http or https)")},
          {{QStringLiteral("user")}, QStringLiteral("NAME"), QStringLiteral("user name on the server")},
          {{QStringLiteral("password-stdin")}, QString(),
           QStringLiteral("read the password from the first line of standard input")}}},
    };
}
} // namespace

// The static is initialized on the first call only, also with several threads, and lives for the
// whole run. Pointers and references into it therefore stay valid, and the plan rows come after
// the rows built here in --help's order.
const QList<CommandEntry>& commandTable()
{
    static const QList<CommandEntry> table = buildCommandTable() + planCommandEntries();
    return table;
}

// Linear search by id. A missing row stops the program through qFatal instead of returning, so the
// returned reference always refers to a row of the static table.
const CommandEntry& commandEntry(CommandId id)
{
    const QList<CommandEntry>& table = commandTable();
    const auto entry =
        std::find_if(table.begin(), table.end(), [id](const CommandEntry& row) { return row.id == id; });
    // A command class without its row is a build mistake, found by the first run of any command.
    if (entry == table.end())
        qFatal("vek02-cli: command %d has no row in the command table", int(id));
    return *entry;
}

// Compares the whole name, so a two-word command is found only by both words with one space
// between them; the first row with that name is returned, as a pointer into the static table.
const CommandEntry* findCommandEntry(const QString& name)
{
    for (const CommandEntry& entry : commandTable())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// A single-letter name gets one dash and longer names get two, joined by ", "; the value name
// follows only for options that take a value. For example, {"h", "help"} gives "-h, --help" and
// the port row gives "--port NAME|PATH".
QString optionLabel(const OptionEntry& option)
{
    QStringList names;
    for (const QString& name : option.names)
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString label = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        label += QLatin1Char(' ') + option.valueName;
    return label;
}

// Each option's last name in braces is replaced throughout the string, so sync's two "{port}" both
// become "--port NAME|PATH". A placeholder that matches no option of the row is left as typed, and
// each option needs at least one name for constLast.
QString usageArguments(const CommandEntry& entry)
{
    QString usage = entry.usage;
    for (const OptionEntry& option : entry.options)
        usage.replace(QLatin1Char('{') + option.names.constLast() + QLatin1Char('}'), optionLabel(option));
    return usage;
}

// Short and long names share one row, so -h and --help set the same option.
OptionEntry helpOptionEntry()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, QString(),
            QStringLiteral("print this command's usage and options")};
}

void addCommandOptions(QCommandLineParser& parser, const CommandEntry& entry)
{
    // In this mode "-port" parses as "--port" rather than as the letters p, o, r and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help is added to every row here, and each row's defaultValue becomes the value that
    // QCommandLineParser::value() returns when the option is absent.
    for (const OptionEntry& option : entry.options + QList<OptionEntry>{helpOptionEntry()})
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName, option.defaultValue));
}
