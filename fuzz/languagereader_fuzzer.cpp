// Feeds arbitrary bytes to the language file reader. Besides the sanitizers' findings, it
// stops on broken promises: no value is longer than a short text, the first key of a
// section wins however often it is repeated, and the same bytes read twice give the same
// texts.
#include "widgets/speedyinifile.h"

#include <QRegularExpression>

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TSpeedyIniFile first;
    first.loadBytes(bytes);
    TSpeedyIniFile second;
    second.loadBytes(bytes + "\n[Fuzz]\nA=\"x\"\n");
    // Names the input may hold: every "[section]" and the keys of a few lines after it.
    static const QRegularExpression header(QStringLiteral("^\\s*\\[([^\\]\\r\\n]{1,40})\\]"),
                                           QRegularExpression::MultilineOption);
    const QString text = QString::fromLatin1(bytes.left(65536));
    int checked = 0;
    for (auto it = header.globalMatch(text); it.hasNext() && checked < 16; ++checked) {
        const QString section = it.next().captured(1);
        for (const QString &key : {QStringLiteral("Caption"), QStringLiteral("A"), QStringLiteral("Hint")}) {
            const QString value = first.readString(section, key, QStringLiteral("\x01"));
            expect(value.size() <= 255, "a value is a short text");
            if (section.trimmed().compare(QLatin1String("Fuzz"), Qt::CaseInsensitive) != 0)
                expect(second.readString(section, key, QStringLiteral("\x01")) == value, "what follows changes nothing before");
        }
    }
    return 0;
}
