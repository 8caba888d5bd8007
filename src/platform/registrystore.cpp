/*
 * Maps registry calls onto one ini file per root, using the key path as section and the value name
 * as key. Every call first resolves the root through fileOf() and gives up on an unknown one, then
 * lets a short-lived IniFile do the work. No content is held between calls, so changes made by
 * another store on the same folder are seen at once.
 */
#include "registrystore.h"

#include "inifile.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const char *const kRoots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                              "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

// Key paths are kept without leading or trailing backslashes.
QString normalisedPath(const QString &keyPath)
{
    // Makes "\Software\A\" and "Software\A" name the same section. Backslashes inside the path are
    // left alone.
    QString p = keyPath;
    while (p.startsWith(u'\\'))
        p.remove(0, 1);
    while (p.endsWith(u'\\'))
        p.chop(1);
    return p;
}
}

RegistryStore::RegistryStore(const QString &folder)
{
    // An explicit folder wins over the environment variable, which wins over the user's data
    // folder.
    if (!folder.isEmpty())
        m_folder = folder;
    else if (qEnvironmentVariableIsSet("QUILLON_REGISTRY_DIR"))
        m_folder = qEnvironmentVariable("QUILLON_REGISTRY_DIR");
    else
        m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillon/registry");
}

bool RegistryStore::isRootName(const QString &name)
{
    for (const char *r : kRoots)
        if (name.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString RegistryStore::fileOf(const QString &root) const
{
    for (const char *r : kRoots)
        if (root.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
            return m_folder + u'/' + QLatin1String(r) + QStringLiteral(".reg");
    return QString();
}

RegistryStore::ReadStatus RegistryStore::readString(const QString &root, const QString &keyPath,
                                                    const QString &valueName, QString &value) const
{
    const QString file = fileOf(root);
    if (file.isEmpty())
        return ReadStatus::NoKeyOrValue;
    // The raw form is needed because the outer quotes carry the type; readString() of IniFile
    // would strip them.
    const auto raw = IniFile(file).readRaw(normalisedPath(keyPath), valueName);
    if (!raw)
        return ReadStatus::NoKeyOrValue;
    // An unquoted entry such as dword:5 exists but is not a string. The output value is left
    // untouched unless the result is Ok.
    if (raw->size() < 2 || !raw->startsWith(u'"') || !raw->endsWith(u'"'))
        return ReadStatus::NotAString;
    value = raw->mid(1, raw->size() - 2);
    return ReadStatus::Ok;
}

bool RegistryStore::writeString(const QString &root, const QString &keyPath, const QString &valueName,
                                const QString &value)
{
    const QString file = fileOf(root);
    // The folder must exist before the ini file can be created in it.
    if (file.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    IniFile ini(file);
    // Quotes and backslashes inside the value are stored unescaped, as readString() removes just
    // the outer pair.
    return ini.writeString(normalisedPath(keyPath), valueName, u'"' + value + u'"');
}

bool RegistryStore::writeDword(const QString &root, const QString &keyPath, const QString &valueName, quint32 value)
{
    const QString file = fileOf(root);
    if (file.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    IniFile ini(file);
    // The number is written in decimal, so 16 becomes dword:16, without quotes so that
    // readString() reports NotAString.
    return ini.writeString(normalisedPath(keyPath), valueName, QStringLiteral("dword:%1").arg(value));
}

bool RegistryStore::keyExists(const QString &root, const QString &keyPath) const
{
    const QString file = fileOf(root);
    return !file.isEmpty() && IniFile(file).sectionExists(normalisedPath(keyPath));
}

bool RegistryStore::deleteKey(const QString &root, const QString &keyPath)
{
    const QString file = fileOf(root);
    if (file.isEmpty())
        return false;
    IniFile ini(file);
    // Only the section with exactly this path goes: deleting "Software\A" keeps "Software\A\B". A
    // key that does not exist also gives true.
    return ini.eraseSection(normalisedPath(keyPath));
}
