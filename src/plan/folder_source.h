// The entries of folders on disk for a plan to split, each measured as the data list measures a
// dropped path: data sectors, or under the filesystem option the entry's charge as an item at the
// image's root less its share of the root's records (its folder's own part, charged once a disc,
// holds every entry's records).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plan/piece_tree.h"

class FolderSource : public TreeSource {
public:
    // arrPaths: each search position's path; bImage: sizes are image charges.
    FolderSource(std::vector<std::string> arrPaths, bool bImage)
        : m_arrPaths(std::move(arrPaths)), m_bImage(bImage)
    {
    }
    bool ListFolder(int nPos, const std::string& strBelow, bool bSizes,
                    FolderListing& listing) override;

    // The path on disk of an entry below an item.
    std::string PathOf(int nPos, const std::string& strBelow) const;

private:
    std::vector<std::string> m_arrPaths;
    bool m_bImage;
};
