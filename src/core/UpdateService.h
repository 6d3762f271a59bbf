#pragma once

class AppCore;

// The update check as the core sees it: "New version" and the check at the
// end of the first loading at start-up. A build with the check hands its own
// to AppCore::setUpdateService; without one the core keeps the empty one.
class UpdateService {
public:
    virtual ~UpdateService() = default;
    // Starts a check; its end is reported to AppCore::startupUpdateCheckEnded.
    virtual void check() = 0;
    // The check at the end of the first loading at start-up.
    virtual void startupCheck() { check(); }
};

// No update check in this build: a check ends at once.
class NoUpdateService : public UpdateService {
public:
    explicit NoUpdateService(AppCore& core) : m_core(core) {}
    void check() override;

private:
    AppCore& m_core;
};
