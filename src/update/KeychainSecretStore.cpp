/*
 * Implements SecretStore with QtKeychain jobs under one fixed service name. Each call creates a
 * job that deletes itself once it has finished. The job's finished signal calls done either with
 * the secret and an empty error, or with an empty secret and the error text.
 */
#include "update/SecretStore.h"

#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("VEK02");
}

void KeychainSecretStore::read(const QString& key, ReadDone done)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    // The job is the connection's context, so the lambda, with its copy of done, lives exactly as
    // long as the job.
    QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job* finished) {
        auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
        if (read->error() == QKeychain::NoError)
            done(read->textData(), {});
        else
            done({}, read->errorString());
    });
    job->start();
}

void KeychainSecretStore::write(const QString& key, const QString& secret, WriteDone done)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job* finished) {
        // An empty string tells the caller the write succeeded.
        done(finished->error() == QKeychain::NoError ? QString() : finished->errorString());
    });
    job->start();
}
