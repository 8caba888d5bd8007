#include "startup.h"

#include "config.h"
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

    // The data module opens the database and runs the designer modally; until those
    // layers exist the program starts and ends cleanly here.
    const int code = 0;
    Q_UNUSED(app);
    SetConfig(nullptr);
    return code;
}
