#pragma once

#include <QString>
#include <QStringList>

// Where a report rendered from the command line may read its data. A report file is
// outside input: its datasets may name any folder (absolute, or relative with "..") or
// any server. Only the folders and servers the user named on the command line are read,
// unless the user allows any location.
class DataLocationPolicy
{
public:
    // A folder the user named; its subfolders are allowed too.
    void allowFolder(const QString &folder);
    // A server the user named, as a "postgresql://" URL: the same host, port and database
    // are allowed whatever user or options a report gives.
    void allowServer(const QString &url);
    void allowAnyLocation() { m_any = true; }

    // Whether a dataset may read from `location` (a folder path or server URL, after
    // relative names were resolved); false with the reason in *reason.
    bool permits(const QString &location, QString *reason) const;

private:
    bool m_any = false;
    QStringList m_folders;   // absolute and clean, without a trailing separator
    QStringList m_servers;   // "host:port/database"
};
