// Feeds arbitrary bytes to the ini file reader as the contents of a file, in one folder
// that lives as long as the process. Besides the sanitizers' findings, it stops on broken
// promises: every key a section lists is found with the value the section gave, reading
// never changes the file, and a written key reads back while every other key keeps its
// value.
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void expect(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

const QString &fileName()
{
    // In memory where the system offers it: every input is written and read back.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quillon-fuzz-ini-XXXXXX")
                                                                          : QDir::tempPath() + QStringLiteral("/quillon-fuzz-ini-XXXXXX"));
    static const QString name = folder.filePath(QStringLiteral("input.ini"));
    return name;
}

QByteArray contents()
{
    QFile f(fileName());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile f(fileName());
        expect(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), "the input is written");
    }
    IniFile ini(fileName());
    const QStringList sections = ini.readSections();
    struct Entry {
        QString section, key, value;
    };
    QList<Entry> before;   // the keys of the first few sections, as listed
    for (const QString &section : sections.mid(0, 8)) {
        expect(ini.sectionExists(section), "a listed section exists");
        for (const QString &line : ini.readSectionValues(section)) {
            const qsizetype eq = line.indexOf(u'=');
            const QString key = line.left(eq);
            expect(ini.readString(section, key, QStringLiteral("\x01")) == line.mid(eq + 1), "a listed key reads its value");
            before.append({section, key, line.mid(eq + 1)});
        }
    }
    expect(contents() == bytes, "reading never changes the file");

    if (sections.isEmpty() || !ini.writeString(sections.first(), QStringLiteral("FuzzKey"), QStringLiteral("written")))
        return 0;
    IniFile again(fileName());
    expect(again.readString(sections.first(), QStringLiteral("FuzzKey"), QString()) == QLatin1String("written"),
           "a written key reads back");
    for (const Entry &e : std::as_const(before)) {
        if (e.key.compare(QLatin1String("FuzzKey"), Qt::CaseInsensitive) == 0)
            continue;
        expect(again.readString(e.section, e.key, QStringLiteral("\x01")) == e.value, "a write keeps every other key");
    }
    return 0;
}
