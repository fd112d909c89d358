// One program at a time on a settings file: an exclusive advisory lock that a start holds while
// it reads the file (and finishes a save a kill cut short), and a save while it writes, so that
// two programs that close at once write one after the other and the file ends whole. The lock is
// on the folder that holds the file, not on the file: a replacing save renames a new file over
// the old one, and a lock on the old one would not keep out a program that opens the new one.
#pragma once

#include <string>

class SettingsLock {
public:
    // Waits for the lock on the folder of strTarget (links already resolved) up to kWaitMs. A
    // folder that is missing or cannot be opened is not locked and not Busy: there is then
    // nothing to read, or a program could not lock it either.
    explicit SettingsLock(const std::string& strTarget);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Another program held the lock for longer than any save takes (a stopped one).
    bool Busy() const { return m_bBusy; }

    static constexpr int kWaitMs = 10000;

private:
    int m_fd = -1;
    bool m_bBusy = false;
};
