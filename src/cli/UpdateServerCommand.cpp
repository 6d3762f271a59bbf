#include "cli/UpdateServerCommand.h"

#include "cli/CommandLine.h"
#include "update/SecretStore.h"
#include "update/UpdateSettings.h"

#include <QEventLoop>
#include <QUrl>

UpdateServerCommand::UpdateServerCommand(std::unique_ptr<SecretStore> secrets, QIODevice* input)
    : m_secrets(std::move(secrets)), m_input(input)
{
}

UpdateServerCommand::~UpdateServerCommand() = default;

int UpdateServerCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("settings file"), QStringLiteral("FILE"));
    const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("base address"), QStringLiteral("URL"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("user name"), QStringLiteral("NAME"));
    const QCommandLineOption password(QStringLiteral("password-stdin"), QStringLiteral("read the password"));
    parser.addOptions({ini, url, user, password});
    if (!parseCommandLine(parser, args, command, synopsis(), 0, 0, err))
        return kExitError;
    if (!parser.isSet(ini)) {
        err << command << ": give --ini FILE\n";
        return kExitError;
    }
    UpdateSettings settings = loadUpdateSettings(parser.value(ini));
    if (parser.isSet(url)) {
        const QUrl address(parser.value(url));
        if (!address.isValid() || address.host().isEmpty()
            || (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))) {
            err << command << ": " << parser.value(url) << ": not an http or https address\n";
            return kExitError;
        }
        settings.baseUrl = parser.value(url);
        while (settings.baseUrl.endsWith(QLatin1Char('/')))
            settings.baseUrl.chop(1);
    }
    if (parser.isSet(user))
        settings.user = parser.value(user);

    if (parser.isSet(password)) {
        if (settings.user.isEmpty()) {
            err << command << ": a password needs a user (--user NAME)\n";
            return kExitError;
        }
        QString secret = QString::fromUtf8(m_input ? m_input->readLine() : QByteArray());
        while (secret.endsWith(QLatin1Char('\n')) || secret.endsWith(QLatin1Char('\r')))
            secret.chop(1);
        QString storeError;
        bool done = false;
        QEventLoop loop;
        m_secrets->write(settings.passwordKey(), secret, [&](const QString& error) {
            storeError = error;
            done = true;
            loop.quit();
        });
        if (!done)
            loop.exec();
        if (!storeError.isEmpty()) {
            err << command << ": the password could not be kept in the secret store: " << storeError << '\n';
            return kExitError;
        }
    }
    QString error;
    if (!writeUpdateSettings(parser.value(ini), settings, &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    out << "aUpdateUrl=" << settings.baseUrl << '\n' << "aUpdateUser=" << settings.user << '\n';
    if (parser.isSet(password))
        out << "Password kept in the secret store.\n";
    return kExitOk;
}
