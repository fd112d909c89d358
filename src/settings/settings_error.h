// Why the settings file could not be read or saved, as a value the window turns into its box and
// a signal's end into a line on standard error: a system error, or a case of our own.
#pragma once

#include <string>

struct SettingsError {
    enum class Kind {
        kNone,
        kSystem,    // nErrno says what
        kNotAFile,  // a folder, a FIFO, a device
        kTooLarge,  // beyond kMaxSettingsFileBytes
        kOutOfMemory,
        kBusy,  // another program held the file's lock too long
    };
    Kind eKind = Kind::kNone;
    int nErrno = 0;

    static SettingsError System(int nErrno) { return {Kind::kSystem, nErrno}; }
    static SettingsError Of(Kind eKind) { return {eKind, 0}; }
    bool operator==(const SettingsError& other) const
    {
        return eKind == other.eKind && nErrno == other.nErrno;
    }
};

// The reason in English (a system error in the system's words).
std::string SettingsErrorText(const SettingsError& error);
