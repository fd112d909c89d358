// The names a folder's entries get in the two directory trees of an ISO 9660 image with Rock Ridge
// and Joliet, as xorriso writes it at ISO level 3 in a UTF-8 locale: the ISO 9660 identifier
// (upper case d-characters, 31 characters at most, made unique within the folder by digits) and
// the Joliet identifier (UCS-2, xorriso's long names: 103 characters, and a file's extension
// after a dot, made unique the same way; a character beyond the Basic Multilingual Plane is one
// '_'). Their lengths and their order decide how the directory records pack into
// sectors, so the sizes of an image can be counted without building it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The identifiers of one folder's entries, given their names (UTF-8 as on disk, any bytes) and
// whether each is a folder. Returned in the order the entries are given; unique within the folder.
// ISO identifiers carry no version (";1" is added to files' records).
std::vector<std::string> IsoIdentifiers(const std::vector<std::string>& arrNames,
                                        const std::vector<bool>& arrDir);
std::vector<std::u16string> JolietIdentifiers(const std::vector<std::string>& arrNames,
                                              const std::vector<bool>& arrDir);

// One name alone, before it is made unique (for a name whose neighbours are not known).
std::string IsoIdentifier(const std::string& strName, bool bDir);
std::u16string JolietIdentifier(const std::string& strName, bool bDir);

// The longest identifiers: what making a name unique can grow it to.
constexpr std::size_t kIsoIdMax = 31;
constexpr std::size_t kJolietNameMax = 103;
constexpr std::size_t kJolietIdLongest = kJolietNameMax + 1;
constexpr std::size_t JolietIdMax(bool bDir, bool bHasExtension)
{
    return bDir || !bHasExtension ? kJolietNameMax : kJolietIdLongest;
}

// Both identifiers of one name before it is made unique, as the two above, written at pIso (room
// for kIsoIdMax) and pJoliet (room for kJolietIdLongest): for counting many folders without an
// allocation per name. pScratch holds a name's characters meanwhile (a name that is plain ASCII
// needs none).
struct NameScratch {
    std::vector<char32_t> arrCodePoints;
    std::vector<char32_t> arrUnits;
};
struct IdentifierLengths {
    std::size_t nIso;
    std::size_t nJoliet;
};
IdentifierLengths WriteIdentifiers(const char* pName, std::size_t nName, bool bDir, char* pIso,
                                   char16_t* pJoliet, NameScratch* pScratch);
