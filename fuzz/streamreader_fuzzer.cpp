// Feeds arbitrary bytes to the component stream: the text dump, the reader (creating the
// test classes, which have a property of every kind), and the writer on what was read.
// Besides the sanitizers' findings, it stops on broken promises: a stream that parsed
// must encode to bytes that parse again to the same encoding, and whatever the reader
// created must write a stream that parses.
#include "streamtestclasses.h"

#include "core/form.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "core/stream/streamdump.h"
#include "core/stream/streamencoder.h"
#include "core/stream/streamparser.h"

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

QByteArray encode(const std::vector<StreamComponent> &components)
{
    StreamEncoder encoder;
    for (const StreamComponent &c : components) {
        encoder.writeSignature();
        encoder.writeComponent(c);
    }
    encoder.writeEndOfList();
    return encoder.bytes();
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool registered = (registerStreamTestClasses(), true);
    (void)registered;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    QString text;
    StreamError error;
    StreamDump::dump(bytes, &text, &error);

    StreamParser parser(bytes);
    std::vector<StreamComponent> parsed;
    if (parser.parseComponents(parsed)) {
        expect(parser.offset() <= bytes.size(), "parser stopped inside the data");
        const QByteArray once = encode(parsed);
        StreamParser again(once);
        std::vector<StreamComponent> reparsed;
        expect(again.parseComponents(reparsed), "encoded stream parses");
        expect(encode(reparsed) == once, "encoding is stable");
    }

    // Components already in the form make the reader rename and resolve against them.
    Form form;
    (new TTestShape(&form))->setName(QStringLiteral("Shape1"));
    (new TTestBand(&form))->setName(QStringLiteral("Band1"));
    ComponentReader reader(&form, &form);
    if (reader.read(bytes)) {
        ComponentWriter writer(&form);
        for (Component *c : reader.components())
            if (auto *e = qobject_cast<TTestElement *>(c); !e || e->streamParent() == &form)
                writer.writeComponent(c);
        writer.writeEndOfList();
        StreamParser written(writer.bytes());
        std::vector<StreamComponent> ignored;
        expect(written.parseComponents(ignored), "written components parse");
    }
    return 0;
}
