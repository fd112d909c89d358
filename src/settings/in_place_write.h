// Rewriting the settings file in place, for a file the user may write in a folder that takes no
// new file (a program folder that only root may change, holding a settings file the user owns).
// There is no second name in that folder to switch to, and a kill can cut a long write between
// two pages, or fall between the write and the truncation that a shorter content needs. So before
// the file is touched, its whole new content is stored as a recovery copy in a folder of the
// user's own that takes files, and removed once the file holds the content, flushed. A start that
// finds a copy whose save was killed writes it to the file again: a kill at any moment leaves,
// once the program has started again, the old content or the new one, whole.
#pragma once

#include <string>

// strTarget: the file itself (links resolved). Without a recovery folder the file is rewritten
// unprotected. A content that needs more room than the file has takes that room first: when the
// disk is full the file is cut back to its old length, its old content whole.
bool RewriteInPlace(const std::string& strTarget, const std::string& strContent,
                    const std::string& strRecoveryFolder);

enum class Recovery {
    kNone,      // no interrupted save of this file
    kFinished,  // the file now holds the content of the interrupted save
    kKept,      // the content could not be written; it stays for a later start
};

// At start, before the file is read: finishes an interrupted in-place save of strTarget, and
// removes what a save killed while storing its copy left. With kKept strContent receives the
// interrupted save's content, which is then what the settings are read from, since the file may
// be cut short. A copy that a live save holds, or that another user owns, is left alone.
Recovery FinishInterruptedSave(const std::string& strTarget, const std::string& strRecoveryFolder,
                               std::string& strContent);

// The name of the recovery copy of strTarget: the file's name, the user and a hash of its path,
// so that one folder (even one shared by users) can keep the copies of any settings files.
std::string RecoveryCopyName(const std::string& strTarget);
