/*
 * Fills a SetupConfig from the [Settings] keys and the [Icons] lines of one INI file. The source
 * folder has to be set first, because configFile() builds the file's path from it.
 */
#include "setupconfig.h"

#include "platform/inifile.h"
#include "platform/osservices.h"

SetupConfig SetupConfig::read(const QString &sourceFolder, const QString &programFilesFolder)
{
    SetupConfig config;
    config.sourceFolder = WithTrailingBackslash(sourceFolder);
    const IniFile ini(config.configFile());
    const QString settings = QStringLiteral("Settings");
    auto value = [&](const char *key, const QString &fallback = QString()) {
        return ini.readString(settings, QLatin1String(key), fallback);
    };
    config.appName = value("AppName");
    // Uses the product name just read as its fallback, so AppName must come first.
    config.groupName = value("GroupName", config.appName);
    config.version = value("Version");
    config.defaultDestination = WithTrailingBackslash(programFilesFolder) + value("InstallPath");
    config.regFile = value("RegFile");
    const QString zipName = value("ZipName");
    // Without an archive name the field stays empty, rather than holding the bare source folder.
    config.mainArchive = zipName.isEmpty() ? QString() : config.sourceFolder + zipName;
    config.zipName2 = value("ZipName2");
    config.readMe = value("ReadMe");
    config.dontReplace = value("DontReplace");
    config.dontReplace2 = value("DontReplace2");
    for (const QString &line : ini.readSectionValues(QStringLiteral("Icons"))) {
        // Splits at the first equals sign: bin/app=A=B gives the target bin/app and the name A=B.
        // Lines without one are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        config.shortcuts << ShortcutLine{line.left(equals), line.mid(equals + 1)};
    }
    return config;
}
