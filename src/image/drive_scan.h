// The optical drives of this machine and what their media hold: xorriso -devices lists the drives
// the user may use, and each one is asked about its medium. Errors are values; nothing here
// shows anything.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "image/image_writer.h"

struct OpticalDrive {
    std::string strAddress;  // what xorriso takes as the drive: "/dev/sr0"
    std::string strVendor;
    std::string strModel;
    DriveSpace space;  // what the drive says of its medium (filled in by ScanDrives)
};

// One drive of the list -devices prints: "0  -dev '/dev/sr0' rwrw-- :  'HL-DT-ST' 'DVDRAM
// GH24NSD1'", the address and names quoted as xorriso quotes them ('...' pieces, with "'" for a
// quote inside). False for any other line.
bool ParseDeviceLine(const std::string& strLine, OpticalDrive* pDrive);

struct DriveScan {
    bool bNoXorriso = false;  // xorriso cannot be run
    std::vector<OpticalDrive> arrDrives;
};

// Lists the drives and asks each about its medium; a drive that cannot be used is listed with
// space.bOk false. A cancel leaves the drives not asked yet out.
DriveScan ScanDrives(const std::atomic<bool>* pbCancel = nullptr);

// A drive whose medium is blank and says how much it takes.
bool HoldsBlankDisc(const OpticalDrive& drive);

// The name of a target for the blank disc in the drive: the medium's kind and the drive,
// "DVD-R /dev/sr0".
std::string BlankDiscTargetName(const OpticalDrive& drive);
