#pragma once
// vek02-cli plan ...: the site access plan, each command one operation of
// PlanService over the plan's database and the folder's reader files.
#include "cli/CliCommand.h"
#include "cli/CommandDispatcher.h"

#include <QCommandLineParser>

class PlanService;

class PlanCommand : public CliCommand {
public:
    int execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err) final;

protected:
    // Runs the command over the opened plan.
    virtual int run(PlanService& plan, const QCommandLineParser& parser, QTextStream& out, QTextStream& err) = 0;
    // The plan is made by init; every other command opens it.
    virtual bool createsPlan() const { return false; }
};

// Registers every plan command.
void addPlanCommands(CommandDispatcher& dispatcher);
