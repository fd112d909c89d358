/*
 * Builds the whole note as one string, with the wording fitted to one entry or several.
 */
#include "cli/joliet_note.h"

#include "cli/name_escape.h"

std::string JolietLacksNote(const std::vector<std::string>& arrPaths)
{
    // An empty string lets the caller print the note without a test of its own.
    if (arrPaths.empty())
        return std::string();
    std::string strNote = "brimlo-search: Joliet (what Windows reads) lacks " +
                          std::to_string(arrPaths.size()) +
                          (arrPaths.size() == 1 ? " entry" : " entries") +
                          " of the image, being no file or folder (a link, a device, a FIFO or a "
                          "socket); its Rock Ridge tree holds " +
                          (arrPaths.size() == 1 ? "it" : "them") + ":\n";
    for (const std::string& strPath : arrPaths) {
        // Escaping keeps a path that contains a newline on one line.
        AppendEscapedName(strNote, strPath);
        strNote += '\n';
    }
    return strNote;
}
