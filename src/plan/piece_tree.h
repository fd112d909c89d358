// The folders a plan splits, as a tree of nodes below the items: each node a file or a folder of
// one item, with the size the plan packs. Only folders that are split are ever listed, so a tree
// holds the entries of those folders and nothing below the entries kept whole. Nodes are small
// and names share one buffer, so a plan over millions of files stays within a few hundred bytes
// a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of a listed folder, as a source gives it.
struct TreeEntry {
    std::string strName;
    bool bFolder = false;
    std::uint64_t liSize = 0;        // what the plan packs: data sectors, or the image charge
    std::uint64_t liOwnSectors = 0;  // a file's own data sectors, 2048 bytes each, rounded up
    bool bLink = false;     // a symbolic link, held as one: no piece of its own (see MakeTreePlan)
    bool bSpecial = false;  // a device, a FIFO or a socket: no regular file
};

// A folder's entries, and what the folder itself adds to every disc that holds part of it once it
// is split (its own directories in the image, under the filesystem option; else 0).
struct FolderListing {
    std::vector<TreeEntry> arrEntries;
    std::uint64_t liOverhead = 0;
    std::string strError;  // why it could not be listed; empty when it was
};

// Where the entries of a folder come from: the file system, or a made-up tree in a test.
class TreeSource {
public:
    virtual ~TreeSource() = default;
    // The entries of the folder strBelow ('/'-joined names below the item at search position
    // nPos; empty: the item itself), in the order of their names. Without bSizes only the names,
    // the kinds and the files' own sectors are wanted (a catalogue's listing). False, with
    // listing.strError, when it cannot be listed.
    virtual bool ListFolder(int nPos, const std::string& strBelow, bool bSizes,
                            FolderListing& listing) = 0;
};

constexpr int kNoNode = -1;

class PieceTree {
public:
    struct Node {
        std::uint64_t liSize = 0;
        std::uint64_t liOwnSectors = 0;
        std::uint64_t liOverhead = 0;  // once split (see FolderListing)
        int nParent = kNoNode;         // kNoNode: an item's own node
        int nPos = 0;                  // the item's search position
        std::uint32_t nNameBegin = 0;
        std::uint32_t nNameLength = 0;
        int nFirstChild = kNoNode;  // children are consecutive nodes
        int nChildren = 0;
        bool bFolder = false;
        bool bLink = false;
        bool bSpecial = false;
        bool bSplit = false;  // listed: its children stand for it
    };

    // A node for the item at nPos (its name is not kept: paths are below it).
    int AddItem(int nPos, std::uint64_t liSize, bool bFolder);
    // Lists the folder node through the source and adds its entries as its children; false (and
    // strError) when the source fails, or memory runs out.
    bool Split(int nNode, TreeSource& source, std::string& strError);

    const Node& At(int nNode) const { return m_arrNodes[static_cast<std::size_t>(nNode)]; }
    int Count() const { return static_cast<int>(m_arrNodes.size()); }
    // The '/'-joined names from below the item down to the node; empty for an item's own node.
    std::string PathBelow(int nNode) const;
    // The item's node of any node.
    int ItemOf(int nNode) const;
    std::size_t Bytes() const;

private:
    std::vector<Node> m_arrNodes;
    std::string m_strNames;
};
