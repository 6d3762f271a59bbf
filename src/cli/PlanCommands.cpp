/*
 * Runs each plan subcommand as a PlanCommand subclass. Its run() turns the parsed arguments into
 * one PlanService call and prints the result as semicolon-separated lines. PlanCommand::execute
 * resolves the folder and the database and opens the SqlPlanStore unless the command creates the
 * plan. It then builds a PlanContext and hands the PlanService to run(). Problems go to err as
 * "command: problem". Bad arguments mostly return kExitError and a failing plan operation returns
 * kExitFailed. Compare reuses compile as a dry run and, with --port, also compiles each door
 * reader's cards against today's wanted cards through printDifferences.
 */
#include "cli/PlanCommands.h"

#include "cli/DoorReaderReads.h"
#include "common/WholeFileWrite.h"
#include "plan/CardNumberText.h"
#include "plan/DoorWanted.h"
#include "plan/PlanService.h"
#include "plan/SqlPlanStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Exit status of plan show when no card matches. The help text of the show entry promises exit 1.
constexpr int kExitNothingFound = 1;

// Value of option `name`. When the option is not set, QCommandLineParser gives its default, or an
// empty string if it has none.
QString option(const QCommandLineParser& parser, const char* name)
{
    return parser.value(QString::fromLatin1(name));
}

// Parses a card given as a plain number or as facility/number and prints parseCardNumber's reason
// on err under the command's name. `card` is written only on success, so callers return at once on
// false.
bool readCard(const QString& text, const QString& command, qint64* card, QTextStream& err)
{
    QString why;
    const auto number = parseCardNumber(text, &why);
    if (!number) {
        err << command << ": " << why << '\n';
        return false;
    }
    *card = *number;
    return true;
}

// The table format comes only from the path's ending. On nullopt the message is already printed,
// so callers simply return kExitError.
std::optional<PlanTextFormat> readFormat(const QString& path, const QString& command, QTextStream& err)
{
    const auto format = planTextFormatOf(path);
    if (!format)
        err << command << ": " << path << ": the name must end in .tsv or .csv\n";
    return format;
}

// Init is the one command that makes the plan. Its createsPlan() returns true, so execute skips
// store.open and the database need not exist yet.
class PlanInitCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanInit; }

protected:
    bool createsPlan() const override { return true; }
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        QString error;
        // --from-files makes init adopt the cards, persons and function codes the folder's files
        // hold now. The report's notes are printed before the two count lines "doors;N" and
        // "cards;N".
        const auto report = plan.init(parser.isSet(QStringLiteral("from-files")), &error);
        if (!report) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        for (const QString& note : report->notes)
            out << note << '\n';
        out << "doors;" << report->doors << '\n' << "cards;" << report->cards << '\n';
        return kExitOk;
    }
};

class PlanImportCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanImport; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        // The entry allows exactly one positional argument, so constFirst() always has a path.
        const QString path = parser.positionalArguments().constFirst();
        const auto format = readFormat(path, name(), err);
        if (!format)
            return kExitError;
        // The size is checked before the file is opened, so an oversized table is refused without
        // reading any of it and the plan stays as it was.
        if (QFileInfo(path).size() > kMaxPlanTextBytes) {
            err << name() << ": " << path << ": larger than " << kMaxPlanTextBytes << " bytes; nothing changed\n";
            return kExitError;
        }
        QFile file(path);
        // isFile rejects folders and other non-regular paths, even where open() alone would
        // succeed on them.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            err << name() << ": " << path << ": not a readable regular file\n";
            return kExitError;
        }
        QString error;
        // Reads at most kMaxPlanTextBytes + 1 bytes. A file that grew past the limit after the
        // size check then reaches importText longer than the limit instead of cut to exactly the
        // limit.
        const auto report = plan.importText(file.read(kMaxPlanTextBytes + 1), *format, &error);
        if (!report) {
            err << name() << ": " << path << ": " << error << "; nothing changed\n";
            return kExitError;
        }
        // Counts of cards the import added, removed and changed, one "name;count" line each.
        out << "added;" << report->added << '\n'
            << "removed;" << report->removed << '\n'
            << "changed;" << report->changed << '\n';
        return kExitOk;
    }
};

class PlanExportCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanExport; }

protected:
    // out is unused because the table goes to the file. writeWholeFile reports failure as a
    // non-empty problem string.
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream&, QTextStream& err) override
    {
        const QString path = parser.positionalArguments().constFirst();
        const auto format = readFormat(path, name(), err);
        if (!format)
            return kExitError;
        QString error;
        const auto text = plan.exportText(*format, &error);
        if (!text) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        if (const QString problem = writeWholeFile(path, *text); !problem.isEmpty()) {
            err << name() << ": " << path << ": " << problem << '\n';
            return kExitFailed;
        }
        return kExitOk;
    }
};

class PlanGrantCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanGrant; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        PlanService::Grant grant;
        const QStringList args = parser.positionalArguments();
        // The entry requires at least two positional arguments, so args[0] is the card and
        // args.mid(1) holds at least one door name.
        if (!readCard(args[0], name(), &grant.card, err))
            return kExitError;
        grant.doors = args.mid(1);
        // Without --func, grant.code keeps the value PlanService::Grant starts with. The help text
        // calls that value 40. A text that grantCode rejects stops the command before the plan is
        // touched.
        if (parser.isSet(QStringLiteral("func"))) {
            const auto code = grantCode(option(parser, "func"));
            if (!code) {
                err << name() << ": \"" << option(parser, "func") << "\" is no function code (40, 0A, ...)\n";
                return kExitError;
            }
            grant.code = *code;
        }
        if (parser.isSet(QStringLiteral("person")))
            grant.person = option(parser, "person").trimmed();
        // Both dates go through the same parse. A text that planDate rejects, or turns into a null
        // date, is an error. qstrcmp then picks whether grant.from or grant.to receives the date.
        for (const char* which : {"from", "to"}) {
            if (!parser.isSet(QString::fromLatin1(which)))
                continue;
            const auto date = planDate(option(parser, which));
            if (!date || date->isNull()) {
                err << name() << ": --" << which << " \"" << option(parser, which) << "\" is no date (yyyy-MM-dd)\n";
                return kExitError;
            }
            (qstrcmp(which, "from") == 0 ? grant.from : grant.to) = *date;
        }
        QString error;
        // grant returns the doors the card was granted. They are printed space-separated, e.g.
        // "granted;12345;Front Back".
        const auto doors = plan.grant(grant, &error);
        if (!doors) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        out << "granted;" << grant.card << ';' << doors->join(QLatin1Char(' ')) << '\n';
        return kExitOk;
    }
};

class PlanRevokeCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanRevoke; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        const QStringList args = parser.positionalArguments();
        qint64 card = 0;
        if (!readCard(args[0], name(), &card, err))
            return kExitError;
        QString error;
        // An empty door list is passed on unchanged. The help promises that it revokes the card at
        // every door, and that is left to PlanService::revoke.
        const auto doors = plan.revoke(card, args.mid(1), &error);
        if (!doors) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        out << "revoked;" << card << ';' << doors->join(QLatin1Char(' ')) << '\n';
        return kExitOk;
    }
};

class PlanShowCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanShow; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        const bool byPerson = parser.isSet(QStringLiteral("person"));
        // Exactly one of a card argument and --person is required. Giving both (true == true) or
        // neither (false == false) is refused.
        if (byPerson == (parser.positionalArguments().size() == 1)) {
            err << name() << ": name a card or --person TEXT\n";
            return kExitError;
        }
        qint64 card = 0;
        if (!byPerson && !readCard(parser.positionalArguments().constFirst(), name(), &card, err))
            return kExitError;
        QString error;
        const auto content = plan.content(&error);
        if (!content) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        int shown = 0;
        // Every card in the plan is scanned. With --person, a card matches when its person
        // contains the text, ignoring case, e.g. "ann" matches "Joanna". Otherwise only the card
        // with the equal number matches.
        for (const auto& [number, entry] : content->cards) {
            if (byPerson ? !entry.person.contains(option(parser, "person"), Qt::CaseInsensitive) : number != card)
                continue;
            out << PlanService::cardLine(entry, *content) << '\n';
            ++shown;
        }
        return shown > 0 ? kExitOk : kExitNothingFound;
    }
};

class PlanHistoryCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanHistory; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        // An empty optional asks history for the audit entries of all cards.
        std::optional<qint64> card;
        if (!parser.positionalArguments().isEmpty()) {
            qint64 number = 0;
            if (!readCard(parser.positionalArguments().constFirst(), name(), &number, err))
                return kExitError;
            card = number;
        }
        QString error;
        const auto entries = plan.history(card, &error);
        if (!entries) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        // An entry without a card prints an empty CARD column, so every line keeps its seven
        // columns.
        for (const AuditEntry& e : *entries)
            out << QStringList{e.time.toString(Qt::ISODate), e.operatorName, e.action,
                               e.card ? QString::number(*e.card) : QString(), e.door, e.before, e.after}
                       .join(QLatin1Char(';'))
                << '\n';
        return kExitOk;
    }
};

class PlanCompileCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanCompile; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
        QString error;
        const auto report = plan.compile(dryRun, parser.isSet(QStringLiteral("prune")), &error);
        if (!report) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        // Notes go to err, so out holds only the per-door lines.
        for (const QString& note : report->notes)
            err << note << '\n';
        // Each door prints one of three lines: "DOOR;failed;error", "DOOR;refused;reason", or
        // "DOOR;added;removed;changed;count;cards" for the door's compile result.
        for (const PlanService::DoorReport& door : report->doors) {
            if (!door.error.isEmpty()) {
                out << door.door << ";failed;" << door.error << '\n';
                continue;
            }
            const DoorCompileResult& r = door.result;
            if (r.refused) {
                out << door.door << ";refused;" << r.reason << '\n';
                continue;
            }
            QStringList kept;
            // unplanned are the cards the door's file keeps but the plan does not hold. Their
            // count and numbers fill the NOT_IN_PLAN and KEPT_CARDS columns.
            for (qint64 card : r.unplanned)
                kept << QString::number(card);
            out << door.door << ';' << r.added << ';' << r.removed << ';' << r.changed << ';' << r.unplanned.size()
                << ';' << kept.join(QLatin1Char(' ')) << '\n';
        }
        // A failure outweighs differences. Only without one does a dry run that would change files
        // give kExitDifferences.
        if (report->failed())
            return kExitFailed;
        return dryRun && report->filesChange() ? kExitDifferences : kExitOk;
    }
};

// Prints the differences `result` holds: DOOR;CARD;HELD_CODE;PLAN_CODE;ACTION,
// ACTION after `marker`. Without `withCodes` the held codes are not known:
// "?", and a card that is held is no difference. True when any is printed.
bool printDifferences(QTextStream& out, const QString& door, const DoorCompileResult& result, const char* marker,
                      bool withCodes = true)
{
    // `differs` is set inside `line`, so it becomes true as soon as any line is printed.
    bool differs = false;
    const auto line = [&](qint64 card, const QString& held, const QString& planned, const char* action) {
        // An empty held code means the card was not held and prints "-". Any other held code
        // prints as itself when codes are known, and as "?" when they are not.
        const QString shownHeld = held.isEmpty() ? QStringLiteral("-") : withCodes ? held : QStringLiteral("?");
        out << door << ';' << card << ';' << shownHeld << ';' << (planned.isEmpty() ? QStringLiteral("-") : planned)
            << ';' << marker << action << '\n';
        differs = true;
    };
    // Each slot edit gives at most two lines, and card 0 means an empty slot. A slot whose card
    // stays the same gives a code change. A slot whose card differs gives a remove for the old
    // card and an add for the new one. For example, a slot going from card 500 to card 0 prints
    // only "remove" for 500.
    for (const SlotEdit& edit : result.edits) {
        if (edit.beforeCard == edit.afterCard && withCodes)
            line(edit.afterCard, edit.beforeCode, edit.afterCode, "change");
        if (edit.beforeCard != edit.afterCard && edit.beforeCard != 0)
            line(edit.beforeCard, edit.beforeCode, QString(), "remove");
        if (edit.beforeCard != edit.afterCard && edit.afterCard != 0)
            line(edit.afterCard, QString(), edit.afterCode, "add");
    }
    for (qint64 card : result.unplanned)
        line(card, QStringLiteral("?"), QString(), "not in the plan");
    return differs;
}

class PlanCompareCommand : public PlanCommand {
public:
    CommandId id() const override { return CommandId::PlanCompare; }

protected:
    int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) override
    {
        std::optional<LinkOptions> link;
        // Link options are read only when --port is set. Without it, compare checks the data files
        // alone, and `link` stays empty.
        if (parser.isSet(QStringLiteral("port")) && !(link = readLinkOptions(*this, parser, err)))
            return kExitError;
        QString error;
        // A dry-run compile without prune gives the files' differences from the plan without
        // changing any file.
        const auto report = plan.compile(true, false, &error);
        if (!report) {
            err << name() << ": " << error << '\n';
            return kExitFailed;
        }
        for (const QString& note : report->notes)
            err << note << '\n';
        bool differs = false;
        for (const PlanService::DoorReport& door : report->doors) {
            // A failed or refused door goes to err and counts as a difference, so the exit status
            // is at least kExitDifferences.
            if (!door.error.isEmpty() || door.result.refused) {
                err << door.door << ": " << (door.error.isEmpty() ? door.result.reason : door.error) << '\n';
                differs = true;
                continue;
            }
            // differs stands to the right of the ||, so printDifferences still runs for every door
            // once one has differed.
            differs = printDifferences(out, door.door, door.result, "") || differs;
        }
        // Flushed so that the file differences are written out before the reader reads begin.
        out.flush();
        if (!link)
            return differs ? kExitDifferences : kExitOk;
        const auto readers = compareReaders(plan, *report, *link, parser.values(QStringLiteral("port")), out, err);
        if (!readers)
            return kExitFailed;
        // A reader that could not be read outweighs differences and gives kExitFailed.
        return *readers || differs ? kExitDifferences : kExitOk;
    }

private:
    // The doors' readers against the cards the plan gives each door today,
    // compared as compile compares a file: whether any differs, nullopt when
    // a reader could not be read or answered on no port.
    std::optional<bool> compareReaders(PlanService& plan, const PlanService::CompileReport& report,
                                       const LinkOptions& options, const QStringList& ports, QTextStream& out,
                                       QTextStream& err)
    {
        QString error;
        const auto content = plan.content(&error);
        if (!content) {
            err << name() << ": " << error << '\n';
            return std::nullopt;
        }
        // doors is built in the order of report.doors and holds null for a door the plan content
        // does not name. Only serials other than 0 are asked for on the ports.
        QList<const PlanDoor*> doors;
        QList<qint64> serials;
        for (const PlanService::DoorReport& door : report.doors) {
            const PlanDoor* planned = doorNamed(content->doors, door.door);
            doors << planned;
            if (planned && planned->serial != 0)
                serials << planned->serial;
        }
        // The reads are keyed by reader serial. A door whose serial is 0, or whose reader did not
        // answer, has no entry and is reported as reader not found.
        const auto reads = readDoorReaders(name(), options, ports, serials, err);
        const QDate today = QDate::currentDate();
        // compileDoor uses this test to decide whether the plan holds a card at all, whichever
        // door it is for.
        const auto planHolds = [&content](qint64 card) { return content->cards.count(card) > 0; };
        bool differs = false;
        bool failed = false;
        for (const PlanDoor* door : doors) {
            if (!door)
                continue;
            const auto read = reads.constFind(door->serial);
            if (read == reads.cend()) {
                out << door->name << ";-;-;-;reader not found\n";
                err << name() << ": door " << door->name << ": "
                    << (door->serial == 0 ? QStringLiteral("its file names no reader serial")
                                          : QStringLiteral("reader %1 answered on no port").arg(door->serial))
                    << '\n';
                failed = true;
                continue;
            }
            // A reader that was found but whose rows are missing counts as a failure. No line is
            // printed for it here.
            if (!read->rows) {
                failed = true;
                continue;
            }
            // The read ends at the reader's last card: free slots after it
            // for the cards it lacks, so that only cards are compared.
            const auto wanted = wantedAtDoor(*content, door->id, today);
            // The rows are copied because reads is const and the free slots are appended to the
            // copy.
            std::vector<vtd::Row> rows = *read->rows;
            appendEmptySlots(rows, int(wanted.size()));
            const DoorCompileResult result = compileDoor(rows, wanted, planHolds, false);
            // The "reader " marker makes the ACTION column read, e.g., "reader add". Without
            // function codes in the read, held codes show "?" and code changes are not listed.
            differs = printDifferences(out, door->name, result, "reader ", read->withFunctions) || differs;
            out.flush();
        }
        if (failed)
            return std::nullopt;
        return differs;
    }
};
} // namespace

int PlanCommand::execute(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // Without --folder, the current folder is used. It must exist before any database is touched.
    const QString folder = parser.isSet(QStringLiteral("folder")) ? option(parser, "folder") : QDir::currentPath();
    if (!QFileInfo(folder).isDir()) {
        err << name() << ": " << folder << ": no such folder\n";
        return kExitError;
    }
    // Without --database, the database is site.db inside the folder.
    const QString database = parser.isSet(QStringLiteral("database")) ? option(parser, "database")
                                                                       : QDir(folder).filePath(QStringLiteral("site.db"));
    SqlPlanStore store(database);
    QString error;
    // On a failed open, a database path that does not exist gives kExitError and an existing file
    // that cannot be opened gives kExitFailed.
    if (!createsPlan() && !store.open(&error)) {
        err << name() << ": " << error << '\n';
        return QFileInfo::exists(database) ? kExitFailed : kExitError;
    }
    PlanContext context;
    context.folder = folder;
    // code-page always has a value, since its entry gives vtd::kDefaultCodePage as the default.
    context.codePage = option(parser, "code-page");
    context.operatorName = loginName();
    // PlanService's log lines go to err, after the command's name-less notes.
    context.log = [&err](const QString& line) { err << line << '\n'; };
    PlanService plan(store, context);
    return run(plan, parser, out, err);
}

void addPlanCommands(CommandDispatcher& dispatcher)
{
    // Adds one instance of each of the nine plan commands. Each one identifies itself through
    // id().
    dispatcher.add(std::make_unique<PlanInitCommand>());
    dispatcher.add(std::make_unique<PlanImportCommand>());
    dispatcher.add(std::make_unique<PlanExportCommand>());
    dispatcher.add(std::make_unique<PlanGrantCommand>());
    dispatcher.add(std::make_unique<PlanRevokeCommand>());
    dispatcher.add(std::make_unique<PlanShowCommand>());
    dispatcher.add(std::make_unique<PlanHistoryCommand>());
    dispatcher.add(std::make_unique<PlanCompileCommand>());
    dispatcher.add(std::make_unique<PlanCompareCommand>());
}
