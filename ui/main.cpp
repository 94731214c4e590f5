// folivex: the desktop program. One window per user; a second start hands
// its PDF paths to the running window and exits.
#include "job/ConvertOptionsFile.h"
#include "platform/FontCaches.h"
#include "platform/ProcessState.h"
#include "ui/MainFrame.h"
#include "ui/Pictures.h"
#include "ui/SingleInstance.h"
#include "ui/TipDialog.h"
#include "ui/Splash.h"

#include <QApplication>
#include <QFileInfo>

namespace {

using namespace folivex;

int runWindow(QApplication& app, ui::SingleInstance& instance, const QStringList& pdfs) {
    platform::ProcessState processState;
    const std::string settingsPath = job::settingsFilePath();
    job::ConvertOptions options;
    job::load(options, settingsPath);

    auto* splash = new ui::Splash;
    splash->show();
    app.processEvents();

    int status = 0;
    {
        ui::MainFrame frame(options);
        frame.setSettingsSaver([&options, &settingsPath] { return job::save(options, settingsPath); });
        QObject::connect(&instance, &ui::SingleInstance::activationRequested, &frame,
                         &ui::MainFrame::activateFromOtherInstance);
        QObject::connect(splash, &ui::Splash::finished, &frame, [&frame] { frame.update(); });
        frame.placeOnScreen();
        frame.show();
        splash->raise();
        frame.addPdfFiles(pdfs);
        ui::TipDialog::showAtStartup(&frame);
        status = app.exec();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Folivex");
    app.setDesktopFileName("folivex");  // the window system matches the window to folivex.desktop (its icon)
    app.setWindowIcon(folivex::ui::applicationIcon());
    QStringList pdfs = app.arguments().mid(1);
    for (QString& path : pdfs) path = QFileInfo(path).absoluteFilePath();

    folivex::ui::SingleInstance instance;
    if (!instance.claim(pdfs)) return 0;  // the running window takes over
    int status = runWindow(app, instance, pdfs);
    folivex::platform::releaseFontCaches();
    return status;
}
