/*
 * Keeps the nodes in one growing vector and refers to them by index, with the names run together
 * in one string. Items enter as parentless nodes, and splitting a folder appends its entries
 * behind all existing nodes. Paths and owning items are found by climbing the parent links.
 */
#include "plan/piece_tree.h"

#include <algorithm>
#include <new>

int PieceTree::AddItem(int nPos, std::uint64_t liSize, bool bFolder)
{
    Node node;
    node.liSize = liSize;
    node.nPos = nPos;
    node.bFolder = bFolder;
    m_arrNodes.push_back(node);
    return Count() - 1;
}

bool PieceTree::Split(int nNode, TreeSource& source, std::string& strError)
{
    FolderListing listing;
    try {
        // A copy, because the vector may move its nodes while the children are added.
        const Node parent = At(nNode);
        if (!source.ListFolder(parent.nPos, PathBelow(nNode), true, listing)) {
            strError = listing.strError;
            return false;
        }
        // The children are appended in one run, so this index and a count describe them all.
        const int nFirst = Count();
        m_arrNodes.reserve(m_arrNodes.size() + listing.arrEntries.size());
        for (const TreeEntry& entry : listing.arrEntries) {
            Node node;
            node.liSize = entry.liSize;
            node.liOwnSectors = entry.liOwnSectors;
            node.nParent = nNode;
            node.nPos = parent.nPos;
            node.nNameBegin = static_cast<std::uint32_t>(m_strNames.size());
            node.nNameLength = static_cast<std::uint32_t>(entry.strName.size());
            node.bFolder = entry.bFolder;
            node.bLink = entry.bLink;
            node.bSpecial = entry.bSpecial;
            m_strNames += entry.strName;
            m_arrNodes.push_back(node);
        }
        // Taken only after the last push_back, when the node can no longer move.
        Node& split = m_arrNodes[static_cast<std::size_t>(nNode)];
        split.nFirstChild = nFirst;
        split.nChildren = Count() - nFirst;
        split.liOverhead = listing.liOverhead;
        split.bSplit = true;
    } catch (const std::bad_alloc&) {
        strError = "out of memory";
        return false;
    }
    return true;
}

std::string PieceTree::PathBelow(int nNode) const
{
    // The climb meets the deepest name first, so b below a gives {b, a}, and the reverse walk
    // writes a/b. The item's own node is never collected.
    std::vector<int> arrChain;
    for (; At(nNode).nParent != kNoNode; nNode = At(nNode).nParent)
        arrChain.push_back(nNode);
    std::string str;
    for (auto it = arrChain.rbegin(); it != arrChain.rend(); ++it) {
        if (!str.empty())
            str += '/';
        str.append(m_strNames, At(*it).nNameBegin, At(*it).nNameLength);
    }
    return str;
}

int PieceTree::ItemOf(int nNode) const
{
    while (At(nNode).nParent != kNoNode)
        nNode = At(nNode).nParent;
    return nNode;
}

std::size_t PieceTree::Bytes() const
{
    // Capacities, not sizes, so reserved room counts too.
    return m_arrNodes.capacity() * sizeof(Node) + m_strNames.capacity();
}
