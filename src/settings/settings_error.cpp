/*
 * Maps a failure kind to a short English reason; kSystem alone consults nErrno.
 */
#include "settings/settings_error.h"

#include <cstring>

std::string SettingsErrorText(const SettingsError& error)
{
    switch (error.eKind) {
    case SettingsError::Kind::kNone:
        break;
    case SettingsError::Kind::kSystem:
        return std::strerror(error.nErrno);
    case SettingsError::Kind::kNotAFile:
        return "not a regular file";
    case SettingsError::Kind::kTooLarge:
        return "file too large";
    case SettingsError::Kind::kOutOfMemory:
        return "out of memory";
    case SettingsError::Kind::kBusy:
        return "locked by another program";
    }
    // Reached from the break of kNone, so the absence of an error gives an empty text.
    return std::string();
}
