#include "cli/WriteCommands.h"

#include "cli/WriteCommandSetup.h"
#include "core/LinkOperations.h"

namespace {
QString needSlot(const LinkOptions&, const WriteOptions& w)
{
    return w.slot ? QString() : QStringLiteral("--slot is needed");
}
} // namespace

QString DeleteCardCommand::synopsis() const
{
    return QStringLiteral("--port NAME|PATH --serial N --slot ID [--bus hlm|mbus] [--folder DIR] "
                          "[--timeouts P,R,W] [--reply-paced] [--log FILE] - OK when the reader confirmed the delete");
}

int DeleteCardCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    WriteOptions w;
    ReaderCommandStart start = startWriteCommand(
        command, synopsis(), args, err, 0, w, [](const LinkOptions& o) { return o.folderGiven; }, needSlot);
    if (start.exitCode)
        return *start.exitCode;
    LinkSession& session = *start.session;
    if (!session.runOperation([&] { return session.link().deleteCard(*w.slot); }))
        return kExitFailed;
    out << "OK\n";
    return kExitOk;
}
