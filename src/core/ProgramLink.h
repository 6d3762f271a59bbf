#pragma once
class AppCore;
class LinkOperations;
class QObject;

// The link operations of the program: the real serial ports, over the
// application core's tables, settings, flags, timers, log and questions.
// The window adds its display hooks (LinkOperations::hooks()).
LinkOperations* createProgramLink(AppCore& core, QObject* parent);
