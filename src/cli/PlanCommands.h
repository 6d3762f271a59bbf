#pragma once
// vek02-cli plan ...: the site access plan, each command one operation of
// PlanService over the plan's database and the folder's reader files.
#include "cli/CliCommand.h"
#include "cli/CommandDispatcher.h"

#include <QCommandLineParser>

class PlanService;

class PlanCommand : public CliCommand {
public:
    explicit PlanCommand(QString verb) : m_verb(std::move(verb)) {}
    QStringList words() const override { return {QStringLiteral("plan"), m_verb}; }
    int execute(const QStringList& args, QTextStream& out, QTextStream& err) final;

protected:
    virtual int minArguments() const { return 0; }
    virtual int maxArguments() const { return 0; }
    // Runs the command over the opened plan; `command` is "plan VERB".
    virtual int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) = 0;
    QString name() const { return words().join(QLatin1Char(' ')); }
    // The plan is made by init; every other command opens it.
    virtual bool createsPlan() const { return false; }

private:
    QString m_verb;
};

// Registers every plan command.
void addPlanCommands(CommandDispatcher& dispatcher);
