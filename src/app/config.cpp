#include "config.h"

#include "platform/inifile.h"
#include "platform/osservices.h"

#include <QDir>

namespace {
QString g_exeFolder;
TConfig *g_config = nullptr;
}

QString ExeFolder()
{
    return g_exeFolder;
}

void SetExeFolder(const QString &folder)
{
    g_exeFolder = WithTrailingBackslash(folder);
}

TConfig *Config()
{
    return g_config;
}

void SetConfig(TConfig *config)
{
    g_config = config;
}

QString TConfig::iniFileName()
{
    return ExeFolder() + QStringLiteral("Orvex.Ini");
}

QString TConfig::defaultDataPath()
{
    return ExeFolder() + QStringLiteral("Data") + QDir::separator();
}

void TConfig::LoadFromIni()
{
    LoadFromIni(iniFileName());
}

void TConfig::LoadFromIni(const QString &iniFileName)
{
    const IniFile ini(iniFileName);
    DefaultDataLocation = ini.readBool(QStringLiteral("Options"), QStringLiteral("DefaultDataLocation"), true);
    if (DefaultDataLocation) {
        DataPath = defaultDataPath();
    } else {
        DataPath = ini.readString(QStringLiteral("Options"), QStringLiteral("DataPath"), defaultDataPath());
        // An empty value names no folder at all; the folder beside the program is meant.
        if (DataPath.trimmed().isEmpty())
            DataPath = defaultDataPath();
    }
    // A server location is a URL, not a folder: no separator is added to it.
    if (!IsServerLocation(DataPath))
        DataPath = WithTrailingBackslash(DataPath);
}
