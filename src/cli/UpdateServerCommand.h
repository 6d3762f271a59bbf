#pragma once
#include "cli/CliCommand.h"

#include <QIODevice>
#include <memory>

class SecretStore;

// update-server --ini FILE [--url URL] [--user NAME] [--password-stdin]: the
// update server of a program's settings file. The password is read from
// standard input and goes into the system's secret store, never into the file.
class UpdateServerCommand : public CliCommand {
public:
    // `secrets` keeps the password; `input` is where --password-stdin reads it.
    UpdateServerCommand(std::unique_ptr<SecretStore> secrets, QIODevice* input);
    ~UpdateServerCommand() override;
    CommandId id() const override { return CommandId::UpdateServer; }
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) override;

private:
    std::unique_ptr<SecretStore> m_secrets;
    QIODevice* m_input;
};
