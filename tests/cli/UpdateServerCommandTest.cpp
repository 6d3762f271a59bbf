/*
 * Checks the update-server command. It stores an update server address and user in an ini file,
 * and puts a password read from its input into a secret store, never into the file. A fake store
 * keeps the secrets in a map owned by the fixture and can be made to fail. A buffer handed to the
 * command is read as its input, so each run feeds its own text.
 */
#include "cli/CommandDispatcher.h"
#include "cli/UpdateServerCommand.h"
#include "update/SecretStore.h"
#include "update/UpdateSettings.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// failWith, when not empty, makes every write fail with that text.
struct KeptSecrets {
    QMap<QString, QString> secrets;
    QString failWith;
};

class FakeSecretStore : public SecretStore {
public:
    explicit FakeSecretStore(KeptSecrets& kept) : m_kept(kept) {}
    // Reads never fail; an unknown key gives an empty string.
    void read(const QString& key, ReadDone done) override { done(m_kept.secrets.value(key), {}); }
    void write(const QString& key, const QString& secret, WriteDone done) override
    {
        // A failing write stores nothing and passes its message to done. An empty message is
        // success.
        if (m_kept.failWith.isEmpty())
            m_kept.secrets[key] = secret;
        done(m_kept.failWith);
    }

private:
    KeptSecrets& m_kept;
};

class cliUpdateServer : public ::testing::Test {
protected:
    int run(const QStringList& args, const QByteArray& stdinText = {})
    {
        // The buffer is reopened with the new text so each run reads it from the start.
        input.close();
        input.setData(stdinText);
        input.open(QIODevice::ReadOnly);
        CommandDispatcher dispatcher;
        dispatcher.add(std::make_unique<UpdateServerCommand>(std::make_unique<FakeSecretStore>(kept), &input));
        output.clear();
        errors.clear();
        QTextStream out(&output), err(&errors);
        return dispatcher.run(QStringList{QStringLiteral("update-server")} + args, out, err);
    }

    QByteArray iniText() const
    {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString ini = dir.filePath("vek02.ini");
    KeptSecrets kept;
    QBuffer input;
    QString output, errors;
};

} // namespace

TEST_F(cliUpdateServer, TheAddressAndUserGoIntoTheFileAndThePasswordIntoTheStore)
{
    ASSERT_EQ(run({"--ini", ini, "--url", "https://updates.example/", "--user", "nyxta", "--password-stdin"},
                  "pa55word\n"),
              0)
        << errors.toStdString();
    const UpdateSettings s = loadUpdateSettings(ini);
    // The trailing slash is dropped. The secret's key is built from the user and the host.
    EXPECT_EQ(s.baseUrl, "https://updates.example");
    EXPECT_EQ(s.user, "nyxta");
    EXPECT_EQ(kept.secrets.value("update/nyxta@updates.example"), "pa55word");
    EXPECT_FALSE(iniText().contains("pa55word"));
    EXPECT_FALSE(output.contains("pa55word"));
}

TEST_F(cliUpdateServer, RefusedInputsChangeNothing)
{
    // The cases are a missing --ini, an ftp address, text that is no address, a password with no
    // user given, and an extra argument.
    const QStringList cases[] = {
        {"--url", "https://x.example"},
        {"--ini", ini, "--url", "ftp://x.example"},
        {"--ini", ini, "--url", "not an address"},
        {"--ini", ini, "--password-stdin"},
        {"--ini", ini, "extra"},
    };
    for (const QStringList& args : cases) {
        EXPECT_EQ(run(args, "pw\n"), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(errors.isEmpty());
    }
    // A store that fails refuses the command too. Across all these runs neither the ini file nor
    // any secret is written.
    kept.failWith = QStringLiteral("no secret service");
    EXPECT_EQ(run({"--ini", ini, "--user", "u", "--password-stdin"}, "pw\n"), 2);
    EXPECT_TRUE(errors.contains("no secret service"));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_TRUE(kept.secrets.isEmpty());
}
