/*
 * Sets the update server address and user in a settings file, and can keep a password read from
 * input in a secret store. Settings are loaded from --ini, then --url and --user override them.
 * The password is stored first, and the file is written only after the store succeeds. Last, the
 * resulting address and user are echoed to out.
 */
#include "cli/UpdateServerCommand.h"

#include "update/SecretStore.h"
#include "update/UpdateSettings.h"

#include <QEventLoop>
#include <QUrl>

UpdateServerCommand::UpdateServerCommand(std::unique_ptr<SecretStore> secrets, QIODevice* input)
    : m_secrets(std::move(secrets)), m_input(input)
{
}

UpdateServerCommand::~UpdateServerCommand() = default;

int UpdateServerCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const QString ini = QStringLiteral("ini");
    const QString url = QStringLiteral("url");
    const QString user = QStringLiteral("user");
    const QString password = QStringLiteral("password-stdin");
    if (!args.isSet(ini)) {
        err << command << ": give --ini FILE\n";
        return kExitError;
    }
    UpdateSettings settings = loadUpdateSettings(args.value(ini));
    if (args.isSet(url)) {
        const QUrl address(args.value(url));
        if (!address.isValid() || address.host().isEmpty()
            || (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))) {
            err << command << ": " << args.value(url) << ": not an http or https address\n";
            return kExitError;
        }
        settings.baseUrl = args.value(url);
        while (settings.baseUrl.endsWith(QLatin1Char('/')))
            settings.baseUrl.chop(1);
    }
    if (args.isSet(user))
        settings.user = args.value(user);

    if (args.isSet(password)) {
        // The user may come from the file or from --user; with neither, the password is refused.
        if (settings.user.isEmpty()) {
            err << command << ": a password needs a user (--user NAME)\n";
            return kExitError;
        }
        // Only the first line of input is read, and with no input device the password is empty.
        // Line-end characters are stripped, so "pw\r\n" becomes "pw".
        QString secret = QString::fromUtf8(m_input ? m_input->readLine() : QByteArray());
        while (secret.endsWith(QLatin1Char('\n')) || secret.endsWith(QLatin1Char('\r')))
            secret.chop(1);
        QString storeError;
        bool done = false;
        QEventLoop loop;
        // The callback gives an empty error on success. It may run before write returns, and
        // `done` then keeps the loop from being entered, since its quit already came and exec
        // would not stop.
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
    // Reached only after a successful store, so a failed store leaves the file unchanged.
    if (!writeUpdateSettings(args.value(ini), settings, &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    out << "aUpdateUrl=" << settings.baseUrl << '\n' << "aUpdateUser=" << settings.user << '\n';
    if (args.isSet(password))
        out << "Password kept in the secret store.\n";
    return kExitOk;
}
