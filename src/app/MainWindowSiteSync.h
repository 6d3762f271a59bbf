#pragma once
// "Update all readers" of the menu beside "Update cards".
class AppCore;
class QWidget;

// Opens the progress window of a site sync over the port selected and the
// other ports of the settings and starts it; a sync already under way is
// brought to the front instead. The core refuses (and says why in the log)
// while its own link runs an operation.
void openSiteSync(QWidget* window, AppCore& core);
