// Reads the designer's settings from a VARAZERA.INI of about 10 MB (a large [History]
// of another tool and many sections) and, in the same run, reads the same file's bytes
// once; prints both times and their ratio. Reading the settings should cost a few
// passes over the file, not one per key.

#include "platform/inifile.h"
#include "widgets/settings/designerinifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5;

void makeIni(const QString &path)
{
    QByteArray text = "[User]\r\nAllowSQLEdit=1\r\n[Editor]\r\nGridSizeX=8\r\n";
    for (int i = 0; text.size() < (10 << 20); ++i)
        text += "[Other" + QByteArray::number(i) + "]\r\nKey=" + QByteArray(60, 'x') + "\r\nMore=1\r\n";
    text += "[Printer]\r\nPrinterCopies=2\r\n[History]\r\nHistory1=/reports/a.QR2\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("program")));
    makeIni(dir.filePath(QStringLiteral("program/VARAZERA.INI")));
    std::vector<double> settings, bytes, ratios;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        DesignerSettings s;
        DesignerIniFile(dir.filePath(QStringLiteral("program")), dir.filePath(QStringLiteral("user"))).read(s);
        const double a = t.nsecsElapsed() / 1e6;
        t.restart();
        QFile f(dir.filePath(QStringLiteral("program/VARAZERA.INI")));
        f.open(QIODevice::ReadOnly);
        const qsizetype size = f.readAll().size();
        const double b = t.nsecsElapsed() / 1e6;
        if (s.editor.gridSizeX != 8 || size == 0)
            qFatal("the settings were not read");
        settings.push_back(a);
        bytes.push_back(b);
        ratios.push_back(a / std::max(b, 0.001));
    }
    std::printf("settings read: %.1f ms (median), file bytes read once: %.1f ms, ratio %.1f\n", median(settings),
                median(bytes), median(ratios));
    return 0;
}
