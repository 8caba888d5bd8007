/*
 * Starts either the uninstaller on the console or the installer with its windows, chosen by the
 * first argument. The installer gathers the environment first, reads the configuration from the
 * folder it names, and hands both to the main form, which stands before a maximised splash window.
 */
#include "setupconfig.h"
#include "setupenvironment.h"
#include "setupmainform.h"
#include "setuptexts.h"
#include "splashform.h"
#include "uninstaller.h"

#include "interaction/qtuserinteraction.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>

namespace {
// "--uninstall DESTINATION": what the uninstall entry names; runs without windows.
int uninstall(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Program name, option and destination make three.
    if (args.size() != 3) {
        err << "usage: quillon-setup --uninstall DESTINATION\n";
        return 2;
    }
    const SetupEnvironment env = SetupEnvironment::forThisProcess(app.applicationDirPath(), QString());
    const UninstallResult result = UninstallInstallation(args[2], env.registryFolder, env.refreshFileTypes);
    for (const QString &problem : result.problems)
        err << problem << '\n';
    QTextStream out(stdout);
    out << result.filesRemoved << " files removed.\n";
    for (const QString &kept : result.keptFiles)
        out << "Kept, changed since it was installed: " << kept << '\n';
    // The exit code is 0 for success, 1 when problems were reported and 2 for wrong usage.
    return result.ok() ? 0 : 1;
}
}

int main(int argc, char *argv[])
{
    // Tested on the raw arguments before an application object exists: only one may be created,
    // and QApplication would need a display.
    if (argc > 1 && std::strcmp(argv[1], "--uninstall") == 0)
        return uninstall(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(SetupTexts::applicationTitle());
    UserInteraction::setApplicationTitle(SetupTexts::applicationTitle());
    QtUserInteraction interaction;
    setUserInteraction(&interaction);

    const SetupEnvironment env = SetupEnvironment::forThisProcess(QApplication::applicationDirPath(),
                                                                  QApplication::applicationFilePath());
    const SetupConfig config = SetupConfig::read(env.sourceFolder, env.programFilesFolder);

    SplashForm splash(config.appName, config.version);
    splash.showMaximized();
    // Lets the splash window paint before the form is built, as the event loop is not running yet.
    QApplication::processEvents();

    SetupMainForm form(config, env, app.arguments().mid(1));
    // Closing the splash along with the form leaves no window open, which ends exec().
    QObject::connect(&form, &SetupMainForm::ended, &splash, &QWidget::close);
    form.show();
    const int code = app.exec();
    // The interaction object lives on this stack, so the global pointer is cleared before it goes
    // away.
    setUserInteraction(nullptr);
    return code;
}
