#include "startup.h"

#include "config.h"
#include "datamodule.h"
#include "platform/userinteraction.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

int RunQuillon(QCoreApplication &app)
{
    SetExeFolder(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    auto config = std::make_unique<TConfig>();   // freed on every way out
    config->LoadFromIni();
    SetConfig(config.get());

    const QString title = QStringLiteral("Tavora Reporter");
    QCoreApplication::setApplicationName(title);
    UserInteraction::setApplicationTitle(title);

    // The data module belongs to the application: it outlives the configuration and is
    // destroyed at shut-down, which records the log-out.
    auto dataModule = std::make_unique<TDataModule1>();
    // Opens the database, logs the user in and runs the designer modally; errors are
    // shown by the module itself.
    dataModule->DataModule1Create();

    // No main window exists, so the message loop would return at once.
    Q_UNUSED(app);
    SetConfig(nullptr);
    config.reset();
    dataModule.reset();
    return 0;
}
