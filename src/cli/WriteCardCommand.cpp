#include "cli/WriteCommands.h"

#include "cli/WriteCommandSetup.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "link/WriteSlotData.h"
#include "data/CodePageCheck.h"
#include "settings/AppSettings.h"

namespace {
const QString DefaultFuncCode = QStringLiteral("40");

} // namespace

int WriteCardCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    WriteOptions w;
    ReaderCommandStart start = startWriteCommand(
        *this, args, err, 0, w, [](const LinkOptions& o) { return o.folderGiven; },
        [](const LinkOptions&, const WriteOptions& o) {
            if (!o.slot || o.card.isEmpty())
                return QStringLiteral("--slot and --card are needed");
            // A value the link would refuse is bad usage: nothing is sent.
            if (slotWriteRefusal(CardSlot{*o.slot, o.card, QString()}))
                return QStringLiteral("--card takes a card number from 1 to 16777214 (0: no card)");
            if (o.func && slotWriteRefusal(CardSlot{*o.slot, QString(), *o.func}))
                return QStringLiteral("--func takes a function code from 00 to 0F or 40 to 4F");
            // Checked before anything is sent: a name the file cannot hold
            // would leave the card in the reader and not in its file. The
            // session's files use the settings' code page.
            if (const auto wrong = unstorableTextMessage(o.person.value_or(QString()), AppSettings{}.aCodePage))
                return QStringLiteral("--person: ") + *wrong;
            return QString();
        });
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    // What is not given stays as the reader's file has it.
    Table& cards = session.workspace().cards();
    const bool hasRow = cards.locate(CardField::ID, FieldValue(qint32(*w.slot)));
    QString func = w.func.value_or(hasRow ? cards.asText(CardField::FuncVEK) : QString());
    if (func.isEmpty())
        func = DefaultFuncCode;
    const QString person = w.person.value_or(hasRow ? cards.asText(CardField::CardHolder) : QString());
    if (!session.runOperation([&] { return session.link().writeCard(*w.slot, w.card, func, person); }))
        return kExitFailed;
    out << "OK\n";
    return kExitOk;
}
