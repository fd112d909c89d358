// The program's entry. A window system that cannot be reached ends the program without a
// window: Qt reports that as a fatal message while the application object is being built, and
// the program then exits with status 1 instead of aborting.
#include <cstdlib>

#include <QtGlobal>

#include "app/main_app.h"

namespace {

QtMessageHandler g_fnDefaultHandler = nullptr;

void StartUpMessageHandler(QtMsgType eType, const QMessageLogContext& context,
                           const QString& strMessage)
{
    g_fnDefaultHandler(eType == QtFatalMsg ? QtCriticalMsg : eType, context, strMessage);
    if (eType == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv)
{
    g_fnDefaultHandler = qInstallMessageHandler(StartUpMessageHandler);
    CMainApp app(argc, argv);
    qInstallMessageHandler(g_fnDefaultHandler);
    app.InitInstance();
    return app.ExitStatus();
}
