/*
 * Sends a reader's parameters given as NAME=VALUE arguments. Each name must be a field of
 * ParamNames: numbers are range-checked, and texts are typed key by key under the same rules as
 * the dialog's boxes. The values are written into the reader row over its file's values with
 * --folder, or over zeros and empty texts without it. DevMode_MSB is cleared outside reader mode,
 * and the free protocols and master card are checked as a whole before sendParams runs over the
 * link.
 */
#include "cli/WriteCommands.h"

#include "cli/WriteCommandSetup.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/SetParamsRules.h"
#include "data/ReaderTable.h"

#include <map>

namespace {

// The names get-params prints, with the values each takes; the free
// protocols and the master card are texts checked as the dialog checks them.
struct ParamName {
    const char* field;
    int max; // -1: a text
};
// max is the highest number accepted, counting from 0, so a max of 63 takes 0 to 63. The 0 or 1 of
// FuncVEK_RcvOpenDoor is stored as a bool.
const ParamName ParamNames[] = {
    {ReaderField::ASAdr, 63},       {ReaderField::RelayT, 30},     {ReaderField::REX, 3},
    {ReaderField::FuncVEK_RcvOpenDoor, 1},
    {ReaderField::FreeProt1, -1},   {ReaderField::FreeProt2, -1},  {ReaderField::FreeProt3, -1},
    {ReaderField::FreeProt4, -1},   {ReaderField::MasterCard, -1}, {ReaderField::DevMode, 1},
    {ReaderField::DevMode_MSB, 1},  {ReaderField::IsStandalone, 1},
};

// Names are compared case-sensitively with the field names; an unknown name gives nullptr.
const ParamName* paramName(const QString& name)
{
    for (const ParamName& p : ParamNames)
        if (name == QLatin1String(p.field))
            return &p;
    return nullptr;
}

// The text as the dialog's box would hold it after typing it; nullopt when a
// key would be dropped.
std::optional<QString> typedText(const char* field, const QString& value)
{
    // Master card keys are checked against the text typed so far, and the final text goes through
    // masterCardText. Free protocol keys each take the character freeProtKey returns.
    const bool master = QLatin1String(field) == QLatin1String(ReaderField::MasterCard);
    QString text;
    for (const QChar key : value) {
        if (master) {
            if (!masterCardKeyPasses(key, text))
                return std::nullopt;
            text += key;
        } else {
            const auto passed = freeProtKey(key);
            if (!passed)
                return std::nullopt;
            text += *passed;
        }
    }
    return master ? masterCardText(text) : text;
}

// NAME=VALUE arguments as field values; the problem with them otherwise.
QString parseAssignments(const QStringList& assignments, std::map<QString, FieldValue>* values)
{
    // Arguments are read in order and the first problem stops the parsing. A name given twice
    // keeps its last value, since each assignment replaces the map entry.
    for (const QString& a : assignments) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        // eq > 0 rejects both a missing '=' (-1) and an empty name. For "X=5", eq is 1, the name
        // is "X" and the value is "5".
        const ParamName* p = eq > 0 ? paramName(a.left(eq)) : nullptr;
        if (!p)
            return QStringLiteral("unknown parameter: ") + a;
        const QString value = a.mid(eq + 1);
        // Texts get no range check; typedText rejects the whole value at the first key the box
        // would drop.
        if (p->max < 0) {
            const auto text = typedText(p->field, value);
            if (!text)
                return QStringLiteral("invalid value: ") + a;
            (*values)[QLatin1String(p->field)] = *text;
            continue;
        }
        bool ok = false;
        const int number = value.toInt(&ok);
        // toInt fails on an empty value or one with other characters, so "NAME=" gets the range
        // message too.
        if (!ok || number < 0 || number > p->max)
            return QStringLiteral("%1 takes 0 to %2: ").arg(QLatin1String(p->field)).arg(p->max) + value;
        if (QLatin1String(p->field) == QLatin1String(ReaderField::FuncVEK_RcvOpenDoor))
            (*values)[QLatin1String(p->field)] = number == 1;
        else
            (*values)[QLatin1String(p->field)] = qint32(number);
    }
    return QString();
}

} // namespace

int SetParamsCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    WriteOptions w;
    std::map<QString, FieldValue> given;
    // `given` is filled by parseAssignments through the second callback and is read only after the
    // start succeeds.
    ReaderCommandStart start = startWriteCommand(
        *this, args, err, qsizetype(std::size(ParamNames)), w,
        [](const LinkOptions& o) { return o.folderGiven; },
        [&given](const LinkOptions&, const WriteOptions& o) { return parseAssignments(o.assignments, &given); });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    Table& readers = session.workspace().readers();
    readers.edit();
    // With --folder the row keeps its file's values, and only the names given change.
    if (!session.options().folderGiven) {
        // Without the reader's file nothing is known: 0 or empty.
        for (const ParamName& p : ParamNames)
            readers.setValue(p.field, p.max < 0 ? FieldValue(QString())
                                                : QLatin1String(p.field) == QLatin1String(ReaderField::FuncVEK_RcvOpenDoor)
                                                      ? FieldValue(false)
                                                      : FieldValue(qint32(0)));
    }
    // std::map iterates in name order, so the values reach the row sorted by field name rather
    // than in the order typed.
    for (const auto& [field, value] : given)
        readers.setValue(field, value);
    // rgDevModeChange: the LSB/MSB choice exists in reader mode only.
    if (readers.asInt(ReaderField::DevMode) != 1)
        readers.setValue(ReaderField::DevMode_MSB, qint32(0));
    readers.post();

    // The checks read the posted row, so they see the given values merged with the ones already
    // there.
    const std::array<QString, 4> freeProts{readers.asText(ReaderField::FreeProt1), readers.asText(ReaderField::FreeProt2),
                                           readers.asText(ReaderField::FreeProt3), readers.asText(ReaderField::FreeProt4)};
    // The master card is checked only when the free protocols pass, so at most one problem is
    // reported.
    auto problem = checkFreeProt(freeProts);
    if (!problem)
        problem = checkMaxValMasterCard(readers.asText(ReaderField::MasterCard));
    if (problem) {
        err << command << ": " << *problem << '\n';
        return kExitError;
    }
    // Nothing is sent when a check fails; a failed send ends with kExitFailed.
    if (!session.runOperation([&] { return session.link().sendParams(); }))
        return kExitFailed;
    out << "OK\n";
    return kExitOk;
}
