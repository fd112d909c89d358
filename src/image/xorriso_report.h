// Reading xorriso's reports: the progress lines of a write, the size that -print-size gives, the
// differences -compare_r finds, what the Joliet tree cannot hold, and what a drive says of its
// medium.
#pragma once

#include <cstdint>
#include <string>

enum class WriteStage {
    kWriting,
    kComparing,  // the image written, now compared with the files
};

struct WriteProgress {
    double dPercent = 0;          // of the image written, or of the comparison
    std::uint64_t liSectors = 0;  // written so far
    double dBytesPerSecond = 0;   // 0 when not reported yet
    double dSecondsLeft = -1;     // -1 when not known yet
    WriteStage eStage = WriteStage::kWriting;
};

// "xorriso : UPDATE : Writing:  133936s   12.8%   fifo  96%  buf  50%  338.6xD": the sectors, the
// percentage and the speed in multiples of the medium's 1x (C: CD, D: DVD, B: Blu-ray).
bool ParseWriteProgress(const std::string& strLine, WriteProgress* pProgress);

// "Writing to 'stdio:/x.iso' completed successfully.": the image is written, what follows compares.
bool IsWriteCompleted(const std::string& strLine);

// A line that is a whole number alone (what -print-size writes on standard output).
bool ParseSectorCount(const std::string& strLine, std::uint64_t* pliSectors);

// "ISO image produced: 1048760 sectors": the size of the image written.
bool ParseImageProduced(const std::string& strLine, std::uint64_t* pliSectors);

// A difference -compare_r reports ("- '/path' (DISK) : content : differs ..."), except those of
// time stamps alone; strWhat gets the line without its leading "- ".
bool ParseCompareDifference(const std::string& strLine, std::string* pstrWhat);
bool IsCompareFailure(const std::string& strLine);  // "Differences detected."

// "libisofs: WARNING : Cannot add /d/fifo to Joliet tree. Special files can only be added to a Rock
// Ridge tree.": the path in the image of an entry that only the Rock Ridge tree holds (a link not
// followed, a device, a FIFO, a socket).
bool ParseJolietLack(const std::string& strLine, std::string* pstrPath);

// What a drive reports of its medium (-outdev ... -tell_media_space), line by line.
struct MediaReport {
    bool bMedium = false;             // a medium is present ("Media current: ...")
    bool bBlank = false;              // "Media status : is blank"
    bool bSpace = false;              // liFreeSectors was reported
    std::uint64_t liFreeSectors = 0;  // "Media space  : 2298496s"
    std::string strMedium;            // the medium's kind, as the drive names it
};
void ParseMediaLine(const std::string& strLine, MediaReport* pReport);

// xorriso's own failure lines ("xorriso : FAILURE : ...", "libisofs: FAILURE : ..."), for the
// message a failed run shows.
bool IsFailureLine(const std::string& strLine);
