#pragma once

#include <QString>

// The folder that holds the program file, with a trailing separator. Set once at start.
QString ExeFolder();
void SetExeFolder(const QString &folder);

// Where the scheduling database lives, from "Orvex.Ini" beside the program.
class TConfig
{
public:
    bool DefaultDataLocation = true;
    QString DataPath;   // a folder with a trailing separator, or a postgresql:// URL

    // Reads ExeFolder() + "Orvex.Ini" ([Options] DefaultDataLocation, DataPath). Never
    // writes the file; a missing or unreadable file gives the defaults.
    void LoadFromIni();
    void LoadFromIni(const QString &iniFileName);

    static QString iniFileName();   // ExeFolder() + "Orvex.Ini"
    static QString defaultDataPath();   // ExeFolder() + "Data/"
};

// The single configuration of the run; null before start-up creates it.
TConfig *Config();
void SetConfig(TConfig *config);
