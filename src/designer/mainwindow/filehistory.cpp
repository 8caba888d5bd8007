#include "filehistory.h"

#include "platform/inifile.h"

#include <QDir>

namespace {

const QString kSection = QStringLiteral("History");

QString keyFor(int n)
{
    return QStringLiteral("History") + QString::number(n);
}

bool sameFile(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

void FileHistory::moveToTop(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    remove(fileName);
    m_names.prepend(fileName);
    while (m_names.size() > kMaxInMemory)
        m_names.removeLast();
}

void FileHistory::remove(const QString &fileName)
{
    m_names.removeIf([&](const QString &n) { return sameFile(n, fileName); });
}

void FileHistory::setNames(const QStringList &names)
{
    m_names.clear();
    for (auto n = names.crbegin(); n != names.crend(); ++n)
        moveToTop(*n);
}

void FileHistory::load(const IniFile &ini)
{
    m_names.clear();
    for (int n = kStored; n >= 1; --n) {
        const QString value = ini.readString(kSection, keyFor(n), QString());
        if (!value.isEmpty())
            moveToTop(value);
    }
}

bool FileHistory::save(IniFile &ini) const
{
    bool ok = true;
    for (int n = 1; n <= kStored; ++n) {
        if (n <= m_names.size())
            ok = ini.writeString(kSection, keyFor(n), m_names.at(n - 1)) && ok;
        else if (ini.valueExists(kSection, keyFor(n)))
            ok = ini.deleteKey(kSection, keyFor(n)) && ok;
    }
    return ok;
}
