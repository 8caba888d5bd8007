// Feeds arbitrary bytes to the RTF reader. Besides the sanitizers' findings, it stops on
// broken promises: the document never holds more characters than the input has bytes,
// a refusal always says why, and what was read writes RTF that reads back to the same
// paragraphs and writes again to the same bytes.
#include "platform/rtf/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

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

// Fonts need an application object; the offscreen platform needs no display.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureApplication();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    QTextDocument doc;
    QString error;
    const bool ok = Rtf::read(bytes, doc, &error);
    expect(ok || !error.isEmpty(), "a refusal says why");
    expect(doc.characterCount() <= bytes.size() + 1, "no more characters than bytes");
    if (!ok)
        return 0;

    const QByteArray written = Rtf::write(doc);
    QTextDocument again;
    expect(Rtf::read(written, again, &error), "written RTF reads");
    expect(again.toPlainText() == doc.toPlainText(), "written RTF reads back to the same text");
    expect(again.blockCount() == doc.blockCount(), "written RTF reads back to the same paragraphs");
    expect(Rtf::write(again) == written, "what was written writes again the same");
    return 0;
}
