/*
 * Reads and writes the update server's base address and user name in the [UpdateSett] section of
 * an ini file, and builds the key under which the password is kept outside that file.
 */
#include "update/UpdateSettings.h"

#include "settings/IniDocument.h"

#include <QUrl>

namespace {
const QString kSection = QStringLiteral("UpdateSett");
const QString kUrl = QStringLiteral("aUpdateUrl");
const QString kUser = QStringLiteral("aUpdateUser");
} // namespace

QString UpdateSettings::passwordKey() const
{
    // The key is "update/<user>@<host>": user "u" on host h gives "update/u@h". Scheme and port
    // are left out, so two servers on one host share a key.
    return QStringLiteral("update/%1@%2").arg(user, QUrl(baseUrl).host());
}

UpdateSettings loadUpdateSettings(const QString& iniPath)
{
    const IniDocument ini = IniDocument::load(iniPath);
    UpdateSettings s;
    s.baseUrl = ini.value(kSection, kUrl).value_or(QString());
    while (s.baseUrl.endsWith(QLatin1Char('/')))
        s.baseUrl.chop(1);
    s.user = ini.value(kSection, kUser).value_or(QString());
    return s;
}

bool writeUpdateSettings(const QString& iniPath, const UpdateSettings& settings, QString* error)
{
    auto ini = IniDocument::loadForUpdate(iniPath, error);
    if (!ini)
        return false;
    ini->setValue(kSection, kUrl, settings.baseUrl);
    ini->setValue(kSection, kUser, settings.user);
    return ini->save(iniPath, error);
}
