#pragma once
// Where the update check looks: the server's base address (scheme and host,
// no trailing separator) and the account's user name, both in the settings
// file ([UpdateSett] aUpdateUrl, aUpdateUser; empty: no server configured).
// The password is never in the settings file: it lives in the system's secret
// store (SecretStore.h) under passwordKey().
#include <QString>

struct UpdateSettings {
    QString baseUrl;
    QString user;

    QString passwordKey() const;
};

UpdateSettings loadUpdateSettings(const QString& iniPath);
bool writeUpdateSettings(const QString& iniPath, const UpdateSettings& settings, QString* error = nullptr);
