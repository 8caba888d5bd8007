#pragma once

#include "ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>

#include <sys/stat.h>

// The folder and its files made read-only for the lifetime of the object, and read by an
// ordinary user meanwhile.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder) : m_folder(folder)
    {
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            ::chmod(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0444);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        m_user.emplace();
    }
    ~ReadOnlyFolder()
    {
        m_user.reset();
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        for (const QString &name : QDir(m_folder).entryList(QDir::Files))
            ::chmod(QFile::encodeName(QDir(m_folder).filePath(name)).constData(), 0644);
    }

private:
    QString m_folder;
    std::optional<OrdinaryUser> m_user;
};
