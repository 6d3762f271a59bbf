#pragma once

// Makes SIGTERM and SIGINT quit the running QCoreApplication event loop, so
// that the code after exec() can clean up. Call once, after the application
// object exists.
bool quitOnTerminationSignals();
