#pragma once
// The documents generated from the command table at build time: the manual
// page vek02-cli.1 and the bash completion of vek02-cli.
#include <QString>

// The manual page in roff (man(7)).
QString manPageText();
// A bash completion script: commands, each command's options, file names.
QString bashCompletionText();
