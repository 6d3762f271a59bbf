#pragma once
// The system's secret store for the update server's password. Reading and
// writing are asynchronous; `done` runs on the calling thread's event loop.
#include <QString>

#include <functional>

class SecretStore {
public:
    using ReadDone = std::function<void(const QString& secret, const QString& error)>;
    using WriteDone = std::function<void(const QString& error)>;

    virtual ~SecretStore() = default;
    virtual void read(const QString& key, ReadDone done) = 0;
    virtual void write(const QString& key, const QString& secret, WriteDone done) = 0;
};

// The store of the desktop (Secret Service, KWallet, Windows credentials)
// through QtKeychain, under the service name "VEK02".
class KeychainSecretStore : public SecretStore {
public:
    void read(const QString& key, ReadDone done) override;
    void write(const QString& key, const QString& secret, WriteDone done) override;
};
