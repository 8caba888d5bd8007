#pragma once

#include <QString>

#include <optional>

// A small file-backed stand-in for the Windows registry, with its root names and key
// paths. Each root is one file in the store's folder ("HKEY_CURRENT_USER.reg"), an ini
// file whose sections are key paths and whose entries are values:
//     [Software\Example\Settings]
//     Path="C:\Reports"        a string value (the quotes mark the type)
//     Count=dword:5            any other type
// Root names, key paths and value names are matched without regard to case.
class RegistryStore
{
public:
    enum class ReadStatus { Ok, NoKeyOrValue, NotAString };

    // The folder defaults to $QUILLON_REGISTRY_DIR, else the user's data folder.
    explicit RegistryStore(const QString &folder = QString());

    QString folder() const { return m_folder; }

    static bool isRootName(const QString &name);   // "HKEY_CURRENT_USER" ... (any case)

    ReadStatus readString(const QString &root, const QString &keyPath, const QString &valueName, QString &value) const;
    bool writeString(const QString &root, const QString &keyPath, const QString &valueName, const QString &value);
    bool writeDword(const QString &root, const QString &keyPath, const QString &valueName, quint32 value);
    bool keyExists(const QString &root, const QString &keyPath) const;
    bool deleteKey(const QString &root, const QString &keyPath);

private:
    QString fileOf(const QString &root) const;
    QString m_folder;
};
