// The program that the kill test starts and kills (settings_kill_test.cpp): a start of the
// program's settings, which finishes or clears what a killed save left, and with "grow" or
// "shrink" the changes of a session and the one save at shutdown. Just before it saves it writes
// one byte to its standard output, so the test knows the save has begun; with "wait" it then
// reads one byte from its standard input before it saves, so two probes can save at once.
//
//   settings_kill_probe start|grow|shrink SETTINGS_FILE RECOVERY_FOLDER [wait]
#include <unistd.h>

#include <cstring>
#include <string>

#include "settings/app_options.h"
#include "settings/settings_file.h"
#include "settings/target_list.h"

namespace {

// Longer names and more targets, so the file grows, or short names, so it shrinks.
void Change(SettingsFile& file, bool bGrow)
{
    TargetList list;
    int nSel = 0;
    list.Load(file, nSel);
    list.m_arrTargets.clear();
    const int nTargets = bGrow ? 400 : 200;
    for (int i = 0; i < nTargets; ++i)
        list.Add(bGrow ? "new target " + std::to_string(i) + std::string(60, 'n') : "s",
                 static_cast<std::uint32_t>(7 + i));
    list.Save(file, nSel);
    WriteAppOptions(file, AppOptions{false, 77, true});
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && (argc != 5 || std::strcmp(argv[4], "wait") != 0))
        return 64;
    const std::string strMode = argv[1];
    SettingsFile file(argv[2], argv[3]);
    if (!file.Load())
        return 2;
    if (strMode == "start")
        return 0;
    Change(file, strMode == "grow");
    if (write(STDOUT_FILENO, "r", 1) != 1)
        return 3;
    char c = 0;
    if (argc == 5 && read(STDIN_FILENO, &c, 1) != 1)
        return 3;
    return file.Save() ? 0 : 4;
}
