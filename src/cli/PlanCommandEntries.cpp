/*
 * Builds the command-table entries for the nine `plan` subcommands. Each entry pairs a CommandId
 * with its name, its synopsis, its help text and its option list. Every entry starts from the
 * folder, database and code-page options of planOptions(). The `option` helper appends the extra
 * options of a command. Import, export, grant, revoke, show and history also give bounds on their
 * positional arguments. The run() of PlanCommands.cpp relies on these bounds when it reads
 * positional arguments without checking their count.
 */
#include "cli/PlanCommandEntries.h"

#include "vtd/VtdFormat.h"

namespace {
using Options = QList<OptionEntry>;

// The options every plan command takes.
Options planOptions()
{
    // The fourth field of the code-page entry is its default, vtd::kDefaultCodePage. Because of
    // it, PlanCommand::execute can read code-page with no isSet check and still get a code page.
    // folder and database have no default here; execute chooses theirs itself.
    return {{{QStringLiteral("folder")}, QStringLiteral("DIR"),
             QStringLiteral("the active folder: its reader files are the doors (default: the current folder)")},
            {{QStringLiteral("database")}, QStringLiteral("FILE"),
             QStringLiteral("the plan's database (default: site.db in the folder)")},
            {{QStringLiteral("code-page")}, QStringLiteral("NAME"),
             QStringLiteral("8-bit code page of the data files' texts (default windows-1252)"),
             QString::fromLatin1(vtd::kDefaultCodePage)}};
}

// Builds an option with an empty default. An empty `value`, as for from-files, dry-run and prune,
// gives a switch that takes no argument.
OptionEntry option(const char* name, const char* value, const char* meaning)
{
    return {{QString::fromLatin1(name)}, QString::fromLatin1(value), QString::fromLatin1(meaning), QString()};
}
} // namespace

QList<CommandEntry> planCommandEntries()
{
    // Every synopsis ends with the shared folder and database options, written in braces like each
    // command's own options.
    const QString common = QStringLiteral(" [{folder}] [{database}]");
    // The most doors one grant or revoke names.
    constexpr int MaxDoorArguments = 1000;
    // Each entry is id, name, synopsis, help and options, then optionally the fewest and most
    // positional arguments. For example, grant's 2..MaxDoorArguments means one CARD and at least
    // one DOOR. Show's 0..1 lets --person stand in for CARD. Import and export take exactly one
    // file.
    return {
        {CommandId::PlanInit, QStringLiteral("plan init"), QStringLiteral("[{from-files}]") + common,
         QStringLiteral("make the site access plan: the folder's readers are its doors; --from-files adopts the "
                        "cards, persons and function codes the files hold now"),
         planOptions() << option("from-files", "", "adopt the cards of the folder's files")},
        {CommandId::PlanImport, QStringLiteral("plan import"), QStringLiteral("FILE.tsv|FILE.csv") + common,
         QStringLiteral("replace the plan by a table: Card Number, Person, From, To, Note, then a column per door; "
                        "print the cards added, removed and changed"),
         planOptions(), 1, 1},
        {CommandId::PlanExport, QStringLiteral("plan export"), QStringLiteral("FILE.tsv|FILE.csv") + common,
         QStringLiteral("write the plan as a table that plan import reads"), planOptions(), 1, 1},
        {CommandId::PlanGrant, QStringLiteral("plan grant"),
         QStringLiteral("CARD DOOR ... [{func}] [{person}] [{from}] [{to}]") + common,
         QStringLiteral("give a card access at doors (CARD as a number or facility/number: 123/56789)"),
         planOptions() << option("func", "CODE", "function code (default 40)")
                       << option("person", "NAME", "the card's person")
                       << option("from", "DATE", "valid from this day (yyyy-MM-dd)")
                       << option("to", "DATE", "valid to this day included (yyyy-MM-dd)"),
         2, MaxDoorArguments},
        {CommandId::PlanRevoke, QStringLiteral("plan revoke"), QStringLiteral("CARD [DOOR ...]") + common,
         QStringLiteral("take a card's access at the doors named, or at every door when none is named"),
         planOptions(), 1, MaxDoorArguments},
        {CommandId::PlanShow, QStringLiteral("plan show"), QStringLiteral("CARD|{person}") + common,
         QStringLiteral("print CARD;FACILITY/NUMBER;PERSON;FROM;TO;NOTE;DOOR=CODE ... per card (exit 1 when none "
                        "matches)"),
         planOptions() << option("person", "TEXT", "the cards whose person holds TEXT"), 0, 1},
        {CommandId::PlanHistory, QStringLiteral("plan history"), QStringLiteral("[CARD]") + common,
         QStringLiteral("print the audit trail: TIME;OPERATOR;ACTION;CARD;DOOR;BEFORE;AFTER"), planOptions(), 0, 1},
        {CommandId::PlanCompile, QStringLiteral("plan compile"), QStringLiteral("[{dry-run}] [{prune}]") + common,
         QStringLiteral("put the cards valid today into the doors' data files, marking the changed slots for sync: "
                        "DOOR;ADDED;REMOVED;CHANGED;NOT_IN_PLAN;KEPT_CARDS per door; exit status 3 with --dry-run "
                        "when files would change"),
         planOptions() << option("dry-run", "", "change nothing, print what would change")
                       << option("prune", "", "also empty the slots of cards the plan does not hold")},
        {CommandId::PlanCompare, QStringLiteral("plan compare"),
         QStringLiteral("[{port} ...] [{bus}] [{wait}] [{timeouts}] [{reply-paced}] [{log}]") + common,
         QStringLiteral("compare the plan with the doors' data files: DOOR;CARD;FILE_CODE;PLAN_CODE;ACTION per "
                        "difference; with --port also with each door's reader found on the ports, its cards read "
                        "(into a copy of its file) and held against the cards the plan gives the door today: "
                        "DOOR;CARD;READER_CODE;PLAN_CODE;reader ACTION, and DOOR;-;-;-;reader not found when it "
                        "answers on no port; on the HLM:BUS, whose read shows no function codes, card numbers "
                        "only (READER_CODE ?); exit status 3 when any differs, 1 when a reader could not be read"),
         planOptions() << linkOptionEntries({"port", "bus", "timeouts", "reply-paced", "log", "wait"})},
    };
}
