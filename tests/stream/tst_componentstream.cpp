/*
 * Tests that components written to a binary stream come back the same, and that the reader copes
 * with taken names, references, events and faulty input. Where valid data is needed, components
 * are set up on a Form and ComponentWriter or writeComponentStream makes the bytes; unusual input
 * is assembled by hand as StreamComponent records and passed to StreamEncoder. ComponentReader
 * then creates the components in a root form, where the checks mostly find them by name. The test
 * classes must be registered before the first read, which initTestCase does.
 */
#include "streamtestclasses.h"

#include "core/form.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "core/stream/streamdump.h"
#include "core/stream/streamencoder.h"

#include <QTest>

namespace {
// Sets "Font.Style" and the like through the nested persistent.
void setPath(QObject *object, const QString &path, const QVariant &value)
{
    // "Font.Style" gives the parts Font and Style: the loop steps from the object to its Font, and
    // the last part is set there. A path without a dot skips the loop. Each part before the last
    // must be a property holding a QObject, or the next step uses a null pointer.
    const QStringList parts = path.split(u'.');
    for (int i = 0; i + 1 < parts.size(); ++i)
        object = object->property(parts.at(i).toLatin1().constData()).value<QObject *>();
    // A failing QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test goes on.
    QVERIFY(object->setProperty(parts.last().toLatin1().constData(), value));
}

// Gives the text form of what the writer would store for the component. The root matters for
// references, which are named relative to it.
QString dumpOf(Component *component, Component *root)
{
    return StreamDump::component(ComponentWriter(root).describe(component));
}

// Band1 (Height 60) holding Shape1 and Shape2 (Shape2 refers to both), and Shape3 placed
// directly on the report.
struct ReportFixture
{
    // Must stay the first member: members are initialised in the order of declaration, and the
    // components below take its address in their initialisers.
    Form form;
    TTestBand *band = new TTestBand(&form);
    TTestShape *shape1 = new TTestShape(&form);
    TTestShape *shape2 = new TTestShape(&form);
    TTestShape *shape3 = new TTestShape(&form);

    ReportFixture()
    {
        band->setName(QStringLiteral("Band1"));
        band->setHeight(60);
        shape1->setName(QStringLiteral("Shape1"));
        // The form passed to the constructor is the owner, while the stream parent decides the
        // nesting. Shape1 is therefore written inside Band1 although the form owns both.
        shape1->setStreamParent(band);
        shape1->setCaption(QStringLiteral("Total"));
        shape1->lines()->setLines({QStringLiteral("first"), QStringLiteral("second")});
        // The explicit length makes this a counted block of four bytes rather than a C string.
        shape1->picture = QByteArray("\x89PNG", 4);
        // The two items differ on purpose: one has a text and a number that fits one byte, the
        // other an empty text and 300, which needs two.
        shape1->items = {{QStringLiteral("a"), 1}, {QString(), 300}};
        shape1->font()->setStyle(Vcl::fsBold | Vcl::fsItalic);
        shape1->frame()->setDrawTop(true);
        shape1->OnPrint.setHandler([](Component *) {}, QStringLiteral("Shape1Print"));
        shape2->setName(QStringLiteral("Shape2"));
        shape2->setStreamParent(band);
        shape2->setBuddy(shape1);
        shape2->setBand(band);
        // 0.1 has no exact binary form, so any loss of precision on the way through the stream
        // would change its last bits.
        shape2->setRatio(0.1);
        shape2->setAlignment(Vcl::taCenter);
        shape2->setSeparator(u';');
        shape3->setName(QStringLiteral("Shape3"));
        // The cast comes before the shift because shifting a plain int by 40 is undefined. The
        // result, 1099511627776, needs a 64-bit integer in the stream.
        shape3->setBig(qint64(1) << 40);
        shape3->setWeight(2.5f);
        // Without the length of 2 the array would end at the leading zero byte and be empty, and
        // empty data would test nothing here.
        shape3->setData(QByteArray("\x00\x01", 2));
    }

    // Only the band and Shape3 are written by name, since Shape1 and Shape2 follow as children of
    // the band. The stream order is thus Band1, Shape1, Shape2, Shape3, and several tests index
    // the result by it.
    QByteArray write()
    {
        ComponentWriter writer(&form);
        writer.writeComponent(band);
        writer.writeComponent(shape3);
        writer.writeEndOfList();
        return writer.bytes();
    }
};
}

// The data tables carry a StreamProperty in a column, so the meta-type system has to know the
// type. The macro must stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(StreamProperty)

class tst_ComponentStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the other tests. The reader finds classes by their stored names,
    // so without the registration it would report them as unknown.
    void initTestCase() { registerStreamTestClasses(); }
    void documentedExample();
    void propertyIsWrittenUnlessDefault_data();
    void propertyIsWrittenUnlessDefault();
    void roundTripKeepsEverything();
    void readerGivesParentsFixupsAndLoaded();
    void duplicateNamesGetTheSmallestFreeNumber();
    void manyEqualNamesAreNumberedInOrder();
    void referencesAcrossForms();
    void eventsAreBoundThroughTheResolver();
    void recoverableFaultsAreReportedAndSkipped_data();
    void recoverableFaultsAreReportedAndSkipped();
    void unknownClassIsSkippedWithItsChildren();
};

// Expect: the documented example, byte for byte, both ways.
void tst_ComponentStream::documentedExample()
{
    const QByteArray expected = fromHex("54 50 46 30 0E 54 56 41 52 61 7A 65 72 61 4C 61 62 65 6C 06 4C 61 62 65"
                                        "6C 31 04 4C 65 66 74 02 08 07 43 61 70 74 69 6F 6E 06 02 48 69 00 00");
    Form form;
    auto *label = new TVARazeraLabel(&form);
    label->setName(QStringLiteral("Label1"));
    label->setLeft(8);
    label->setCaption(QStringLiteral("Hi"));
    // Both sides are turned into spaced hex so that a mismatch shows readable bytes. The
    // upper-casing removes differences in letter case only.
    QCOMPARE(writeComponentStream(label, &form).toHex(' ').toUpper(), expected.toHex(' ').toUpper());

    Form other;
    // The first argument is the root that will own the new components, the second the parent for
    // top-level ones. Here one form serves as both; other tests pass a separate band as parent.
    ComponentReader reader(&other, &other);
    QVERIFY2(reader.read(expected), qPrintable(reader.error().toString()));
    auto *read = qobject_cast<TVARazeraLabel *>(other.findComponent(QStringLiteral("Label1")));
    QVERIFY(read);
    QCOMPARE(read->left(), 8);
    QCOMPARE(read->caption(), QStringLiteral("Hi"));
    QVERIFY(reader.faults().isEmpty());
}

// Expect: a property is written when it differs from its declared default; ordinals
// without a default always; empty texts, STORED false properties never.
void tst_ComponentStream::propertyIsWrittenUnlessDefault_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("line");   // as dumped; empty: not written

    // Zero is still written here because the property declares no default to compare with. The
    // double without a default further down behaves differently: its zero is left out.
    QTest::newRow("integer without default, zero") << "Left" << QVariant(0) << "Left = int8 0";
    QTest::newRow("integer at its default") << "Width" << QVariant(65) << "";
    // The dump also names the stored integer type. 300 does not fit in a signed byte, so int16 is
    // expected, while 0 and 7 in other rows give int8.
    QTest::newRow("integer off its default") << "Width" << QVariant(300) << "Width = int16 300";
    QTest::newRow("Boolean at default true") << "Enabled" << QVariant(true) << "";
    QTest::newRow("Boolean off default true") << "Enabled" << QVariant(false) << "Enabled = false";
    QTest::newRow("Boolean off default false") << "AutoSize" << QVariant(true) << "AutoSize = true";
    QTest::newRow("enumeration by key name") << "Alignment" << QVariant::fromValue(Vcl::taCenter)
                                             << "Alignment = ident taCenter";
    QTest::newRow("set by member names") << "Styles" << QVariant::fromValue(Vcl::TFontStyles(Vcl::fsBold | Vcl::fsUnderline))
                                         << "Styles = set [fsBold, fsUnderline]";
    QTest::newRow("named colour as identifier") << "Color" << QVariant(Colors::clRed) << "Color = ident clRed";
    // 0x123456 is 1193046 in decimal. It has no colour name to fall back on, and it is too large
    // for int16.
    QTest::newRow("other colour as integer") << "Color" << QVariant(0x123456) << "Color = int32 1193046";
    QTest::newRow("colour at default") << "Color" << QVariant(Colors::clWhite) << "";
    QTest::newRow("double without default, zero") << "Ratio" << QVariant(0.0) << "";
    QTest::newRow("double without default, non-zero") << "Ratio" << QVariant(2.5) << "Ratio = extended 2.5";
    QTest::newRow("double at declared default") << "Zoom" << QVariant(100.0) << "";
    QTest::newRow("double off declared default") << "Zoom" << QVariant(50.0) << "Zoom = extended 50";
    // The f suffix matters: it makes the variant hold a float rather than a double.
    QTest::newRow("float as single") << "Weight" << QVariant(1.5f) << "Weight = single 1.5";
    QTest::newRow("character as one-letter string") << "Separator" << QVariant(QChar(u';')) << "Separator = string ';'";
    QTest::newRow("empty text") << "Caption" << QVariant(QString()) << "";
    QTest::newRow("text") << "Caption" << QVariant(QStringLiteral("Total")) << "Caption = string 'Total'";
    QTest::newRow("bytes as binary") << "Data" << QVariant(QByteArray("\x01\x02")) << "Data = binary 2 bytes 0102";
    QTest::newRow("int64") << "Big" << QVariant(qint64(1) << 40) << "Big = int64 1099511627776";
    // The value 5 is really set on the component, so the missing line shows that the property is
    // held back for being not stored.
    QTest::newRow("not stored") << "Hidden" << QVariant(5) << "";
    QTest::newRow("nested text") << "Font.Name" << QVariant(QStringLiteral("Arial")) << "Font.Name = string 'Arial'";
    QTest::newRow("nested set") << "Font.Style" << QVariant::fromValue(Vcl::TFontStyles(Vcl::fsBold))
                                << "Font.Style = set [fsBold]";
    QTest::newRow("nested colour") << "Font.Color" << QVariant(Colors::clRed) << "Font.Color = ident clRed";
    QTest::newRow("nested Boolean") << "Frame.DrawTop" << QVariant(true) << "Frame.DrawTop = true";
    QTest::newRow("inherited property") << "Tag" << QVariant(7) << "Tag = int8 7";
}

void tst_ComponentStream::propertyIsWrittenUnlessDefault()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, line);
    Form form;
    auto *shape = new TTestShape(&form);
    // Each row gets a fresh shape, so all properties other than the one set here keep their
    // initial values.
    setPath(shape, property, value);
    const QStringList lines = dumpOf(shape, &form).split(u'\n');
    // Properties of the dumped component are indented by two spaces. The closing " = " keeps a
    // name from matching a longer one, such as Font against Font.Name.
    const QString prefix = QStringLiteral("  ") + property + QStringLiteral(" = ");
    // Escaping keeps the dot in names like "Font.Style" literal, and the anchor ties the match to
    // the start of the line.
    const QStringList found = lines.filter(QRegularExpression(u'^' + QRegularExpression::escape(prefix)));
    if (line.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    else
        QCOMPARE(found, QStringList{QStringLiteral("  ") + line});
}

// Expect: writing what was read gives the same bytes, and the values are really set.
void tst_ComponentStream::roundTripKeepsEverything()
{
    ReportFixture source;
    const QByteArray bytes = source.write();

    Form target;
    // A band apart from the stream acts as parent for the top-level components. It has no name, so
    // it takes none of the names in the stream.
    auto *report = new TTestBand(&target);
    ComponentReader reader(&target, report);
    QVERIFY2(reader.read(bytes), qPrintable(reader.error().toString()));
    QVERIFY2(reader.faults().isEmpty(), qPrintable(reader.faults().value(0).toString()));
    // Equal sizes show that the reader also consumed the end-of-list marker and left nothing
    // behind.
    QCOMPARE(reader.bytesRead(), bytes.size());

    auto *band = qobject_cast<TTestBand *>(target.findComponent(QStringLiteral("Band1")));
    auto *shape1 = qobject_cast<TTestShape *>(target.findComponent(QStringLiteral("Shape1")));
    auto *shape2 = qobject_cast<TTestShape *>(target.findComponent(QStringLiteral("Shape2")));
    auto *shape3 = qobject_cast<TTestShape *>(target.findComponent(QStringLiteral("Shape3")));
    // findComponent and qobject_cast may yield null, so this has to come before the pointers are
    // used below.
    QVERIFY(band && shape1 && shape2 && shape3);
    QCOMPARE(band->height(), 60);
    QCOMPARE(shape1->lines()->lines(), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(shape1->picture, QByteArray("\x89PNG", 4));
    QCOMPARE(shape1->items, source.shape1->items);
    QCOMPARE(shape1->font()->style(), Vcl::TFontStyles(Vcl::fsBold | Vcl::fsItalic));
    QVERIFY(shape1->frame()->drawTop());
    QCOMPARE(shape1->OnPrint.handlerName(), QStringLiteral("Shape1Print"));
    QCOMPARE(shape2->buddy(), shape1);
    QCOMPARE(shape2->band(), band);
    // QCOMPARE treats doubles as equal when they are close. The exact check of this value is the
    // byte comparison at the end.
    QCOMPARE(shape2->ratio(), 0.1);
    QCOMPARE(shape2->alignment(), Vcl::taCenter);
    QCOMPARE(shape2->separator(), QChar(u';'));
    QCOMPARE(shape3->big(), qint64(1) << 40);
    QCOMPARE(shape3->weight(), 2.5f);
    QCOMPARE(shape3->data(), QByteArray("\x00\x01", 2));

    // Writing must follow the order used in ReportFixture::write(), band first and then Shape3, or
    // the bytes would differ although every value is right.
    ComponentWriter again(&target);
    again.writeComponent(band);
    again.writeComponent(shape3);
    again.writeEndOfList();
    // This also covers what is not compared one by one above: a stored property that the reader
    // dropped or altered would change the second stream.
    QCOMPARE(again.bytes().toHex(' '), bytes.toHex(' '));
}

// Expect: top-level components get the chosen parent and children the component they were
// nested in; the fix-up sees each component in stream order with its own properties set
// but before its children exist; loaded() runs once for each after references are set.
void tst_ComponentStream::readerGivesParentsFixupsAndLoaded()
{
    ReportFixture source;
    Form target;
    auto *report = new TTestBand(&target);
    ComponentReader reader(&target, report);
    QStringList seen;
    // Runs during read(), so it records a snapshot of each component at that moment. The component
    // count shows what exists so far, and the band height shows whether properties are already
    // set.
    reader.setFixup([&](Component *c) {
        QString entry = c->name() + u':' + QString::number(target.componentCount());
        if (auto *band = qobject_cast<TTestBand *>(c))
            entry += QStringLiteral(" height ") + QString::number(band->height());
        if (auto *shape = qobject_cast<TTestShape *>(c))
            entry += shape->buddy() ? QStringLiteral(" buddy set") : QString();
        seen << entry;
        // Inside the lambda a failing QVERIFY leaves only the lambda; the read continues.
        QVERIFY(c->hasState(Component::Loading));
    });
    QVERIFY(reader.read(source.write()));
    // The count starts at 2 because the report band is in the form before the read: report plus
    // Band1. Had the children been created earlier, Band1 would show 4. Shape2 lacks " buddy set"
    // because references are filled in later.
    QCOMPARE(seen, QStringList({"Band1:2 height 60", "Shape1:3", "Shape2:4", "Shape3:5"}));

    auto *band = qobject_cast<TTestBand *>(target.findComponent(QStringLiteral("Band1")));
    const QList<Component *> created = reader.components();
    // Four, not five: components() lists what the read created and leaves out the report band. The
    // check also guards the fixed indexes below.
    QCOMPARE(created.size(), 4);
    QCOMPARE(qobject_cast<TTestElement *>(created.at(0))->streamParent(), report);
    QCOMPARE(qobject_cast<TTestElement *>(created.at(1))->streamParent(), band);
    QCOMPARE(qobject_cast<TTestElement *>(created.at(2))->streamParent(), band);
    QCOMPARE(qobject_cast<TTestElement *>(created.at(3))->streamParent(), report);
    for (Component *c : created) {
        QCOMPARE(qobject_cast<TTestElement *>(c)->loadedCount, 1);
        QVERIFY(!c->hasState(Component::Loading));
        // Nested components are owned by the root too, although their stream parent is the band.
        QCOMPARE(c->owner(), &target);
    }
}

// Expect: a name taken in the root gets the smallest free number appended; references
// inside the stream follow the renamed copies, not the originals.
void tst_ComponentStream::duplicateNamesGetTheSmallestFreeNumber()
{
    ReportFixture fixture;
    new TTestShape(&fixture.form);
    // Relies on components() listing the shape just created last.
    fixture.form.components().last()->setName(QStringLiteral("Shape11"));   // takes the first candidate
    // The bytes are taken before the read, which adds its copies to the same form. All four stored
    // names are therefore already in use.
    const QByteArray bytes = fixture.write();

    ComponentReader reader(&fixture.form, &fixture.form);
    QVERIFY(reader.read(bytes));
    QStringList names;
    for (Component *c : reader.components())
        names << c->name();
    // The number is appended to the full name, digits included: Band1 becomes Band11. Shape1 would
    // become Shape11, but that name is taken, so it gets Shape12. Shape2 and Shape3 find their
    // first candidate free.
    QCOMPARE(names, QStringList({"Band11", "Shape12", "Shape21", "Shape31"}));
    auto *copy1 = fixture.form.findComponent(QStringLiteral("Shape12"));
    auto *copy2 = qobject_cast<TTestShape *>(fixture.form.findComponent(QStringLiteral("Shape21")));
    // The original Shape1 is still in the form, so a plain lookup of the stored name would have
    // returned it instead of the copy.
    QCOMPARE(copy2->buddy(), copy1);
    QCOMPARE(copy2->band(), fixture.form.findComponent(QStringLiteral("Band11")));
}

// Expect: thousands of equal names in one stream are numbered in order, each the
// smallest free number (and the read does not slow to a crawl getting there).
void tst_ComponentStream::manyEqualNamesAreNumberedInOrder()
{
    // Large enough for a search from 1 for every name to hurt: that would be about 3000 * 3000 /
    // 2, or 4.5 million, candidates.
    constexpr int kCount = 3000;
    StreamComponent band;
    band.className = QStringLiteral("TTestBand");
    band.name = QStringLiteral("A");
    StreamEncoder encoder;
    // Each top-level component carries its own signature. No end-of-list marker follows, so the
    // reader must also accept the plain end of the data.
    for (int i = 0; i < kCount; ++i) {
        encoder.writeSignature();
        encoder.writeComponent(band);
    }
    // The form already holds an A2, which leaves a gap that the numbering has to step over.
    Form form;
    (new TTestBand(&form))->setName(QStringLiteral("A2"));
    ComponentReader reader(&form, &form);
    QVERIFY(reader.read(encoder.bytes()));
    const QList<Component *> created = reader.components();
    QCOMPARE(created.size(), kCount);
    QCOMPARE(created.at(0)->name(), QStringLiteral("A"));
    QCOMPARE(created.at(1)->name(), QStringLiteral("A1"));
    QCOMPARE(created.at(2)->name(), QStringLiteral("A3"));
    // One component keeps the bare A, and the other 2999 take the numbers from 1 upwards without
    // 2. The last number is therefore 3000, equal to the count.
    QCOMPARE(created.last()->name(), QStringLiteral("A%1").arg(kCount));
}

// Expect: a reference to a component of another container is "Owner.Name" and is
// resolved among the open forms; a reference to the root is "Owner".
void tst_ComponentStream::referencesAcrossForms()
{
    // The form needs a name because the stored reference begins with it. It must also stay alive
    // until the read below, which looks for it among the open forms.
    Form other;
    other.setName(QStringLiteral("DataForm"));
    auto *remote = new TTestShape(&other);
    remote->setName(QStringLiteral("Remote1"));

    Form form;
    auto *shape = new TTestShape(&form);
    shape->setName(QStringLiteral("Shape1"));
    shape->setBuddy(remote);
    QVERIFY(dumpOf(shape, &form).contains(QStringLiteral("Buddy = ident DataForm.Remote1")));
    QCOMPARE(ComponentWriter::referenceName(&form, &form), QStringLiteral("Owner"));
    auto *unnamed = new TTestShape(&form);
    // A component without a name cannot be referred to, so the result is an empty string.
    QCOMPARE(ComponentWriter::referenceName(unnamed, &form), QString());

    Form target;
    ComponentReader reader(&target, &target);
    QVERIFY(reader.read(writeComponentStream(shape, &form)));
    QVERIFY(reader.faults().isEmpty());
    // The reference must lead to the very object in the other form, not to a copy made in the
    // target.
    QCOMPARE(qobject_cast<TTestShape *>(target.findComponent(QStringLiteral("Shape1")))->buddy(), remote);
}

// Expect: an event is read as its handler name; a resolver can supply the code.
void tst_ComponentStream::eventsAreBoundThroughTheResolver()
{
    Form form;
    auto *shape = new TTestShape(&form);
    shape->setName(QStringLiteral("Shape1"));
    // Only the handler name can go into the stream; the function itself is lost on writing.
    shape->OnPrint.setHandler([](Component *) {}, QStringLiteral("PrintIt"));
    const QByteArray bytes = writeComponentStream(shape, &form);

    Form plain;
    ComponentReader withoutResolver(&plain, &plain);
    QVERIFY(withoutResolver.read(bytes));
    auto *read = qobject_cast<TTestShape *>(plain.findComponent(QStringLiteral("Shape1")));
    QCOMPARE(read->OnPrint.handlerName(), QStringLiteral("PrintIt"));
    // The name is kept even though no code is bound, so the event can be written out again
    // unchanged.
    QVERIFY(!read->OnPrint.isAssigned());

    Form resolved;
    ComponentReader withResolver(&resolved, &resolved);
    QStringList asked;
    int calls = 0;
    // The resolver receives the component, the event's property name and the stored handler name,
    // and returns the method to bind. The component already has its name at this point, as the
    // recorded text shows.
    withResolver.setMethodResolver([&](Component *c, const QString &event, const QString &method) {
        asked << c->name() + u'.' + event + u'=' + method;
        return makeMethod<void(Component *)>([&calls](Component *) { ++calls; }, method);
    });
    QVERIFY(withResolver.read(bytes));
    auto *bound = qobject_cast<TTestShape *>(resolved.findComponent(QStringLiteral("Shape1")));
    QCOMPARE(asked, QStringList{QStringLiteral("Shape1.OnPrint=PrintIt")});
    // Fires the event to prove that the returned function is really bound. The counter goes from 0
    // to 1.
    bound->OnPrint(bound);
    QCOMPARE(calls, 1);
}

// Expect: each fault goes to the error callback, the faulty value is skipped whole and
// the rest of the component is still read.
void tst_ComponentStream::recoverableFaultsAreReportedAndSkipped_data()
{
    QTest::addColumn<StreamProperty>("property");
    // The kind travels as a plain int, so the enumeration itself needs no meta-type.
    QTest::addColumn<int>("kind");
    StreamValue list = StreamValue::fromStrings({QStringLiteral("a"), QStringLiteral("b")});
    StreamValue items;
    items.type = ValueType::Collection;
    // The first item holds a list and the second is empty. Skipping the value thus has to step
    // over nested ends and an item without properties.
    items.items.resize(2);
    items.items[0].properties.push_back({QStringLiteral("Deep"), list});

    QTest::newRow("unknown property with a list") << StreamProperty{"Nope", list} << int(StreamFault::UnknownProperty);
    QTest::newRow("unknown property with a collection") << StreamProperty{"Nope", items} << int(StreamFault::UnknownProperty);
    QTest::newRow("unknown property with binary")
        << StreamProperty{"Nope", StreamValue::fromBinary("xyz")} << int(StreamFault::UnknownProperty);
    QTest::newRow("unknown nested property") << StreamProperty{"Font.Nope", StreamValue::fromInteger(1)}
                                             << int(StreamFault::UnknownProperty);
    // Caption is a text and not an object, so the path cannot continue into it. The fault names
    // the property as unknown rather than the value as invalid.
    QTest::newRow("dotted name through a non-persistent") << StreamProperty{"Caption.X", StreamValue::fromInteger(1)}
                                                          << int(StreamFault::UnknownProperty);
    QTest::newRow("text for an integer") << StreamProperty{"Width", StreamValue::fromText("wide")}
                                         << int(StreamFault::InvalidValue);
    // 2 to the power of 40 can be stored in the stream but does not fit the int behind Width.
    QTest::newRow("integer out of range") << StreamProperty{"Width", StreamValue::fromInteger(qint64(1) << 40)}
                                          << int(StreamFault::InvalidValue);
    QTest::newRow("unknown enumeration key") << StreamProperty{"Alignment", StreamValue::fromIdent("taSideways")}
                                             << int(StreamFault::InvalidValue);
    QTest::newRow("integer that is no value of the enumeration")
        << StreamProperty{"Alignment", StreamValue::fromInteger(9)} << int(StreamFault::InvalidValue);
    // One known member does not save the set: a single unknown name makes the whole value invalid.
    QTest::newRow("unknown set member") << StreamProperty{"Styles", StreamValue::fromSet({"fsBold", "fsBlink"})}
                                        << int(StreamFault::InvalidValue);
    QTest::newRow("unknown colour name") << StreamProperty{"Color", StreamValue::fromIdent("clMauve")}
                                         << int(StreamFault::InvalidValue);
    QTest::newRow("end marker as a value") << StreamProperty{"Caption", StreamValue{}} << int(StreamFault::InvalidValue);
    // The list is built in place by a lambda called at once, because fromStrings can only make
    // lists of texts and one number is needed among them.
    QTest::newRow("string list with a number") << StreamProperty{"Lines.Strings", [] {
        StreamValue v = StreamValue::fromStrings({"a"});
        v.list.push_back(StreamValue::fromInteger(3));
        return v;
    }()} << int(StreamFault::InvalidValue);
    QTest::newRow("reference to nothing") << StreamProperty{"Buddy", StreamValue::fromIdent("Ghost1")}
                                          << int(StreamFault::UnresolvedReference);
    // Other1 exists in the form but is a shape, so the name is found and the type does not fit.
    QTest::newRow("reference to another class") << StreamProperty{"Band", StreamValue::fromIdent("Other1")}
                                                << int(StreamFault::UnresolvedReference);
    // The part after the dot does exist in the root form. The reader must not fall back to it when
    // the form named before the dot is not found.
    QTest::newRow("reference into an unknown form") << StreamProperty{"Buddy", StreamValue::fromIdent("NoForm.Other1")}
                                                    << int(StreamFault::UnresolvedReference);
}

void tst_ComponentStream::recoverableFaultsAreReportedAndSkipped()
{
    QFETCH(StreamProperty, property);
    QFETCH(int, kind);
    StreamComponent stored;
    stored.className = QStringLiteral("TTestShape");
    stored.name = QStringLiteral("Shape1");
    stored.properties.push_back({QStringLiteral("Left"), StreamValue::fromInteger(5)});
    // The faulty property sits between two good ones. Caption can only be read afterwards if
    // exactly the bytes of the bad value were skipped.
    stored.properties.push_back(property);
    stored.properties.push_back({QStringLiteral("Caption"), StreamValue::fromText(QStringLiteral("after"))});
    StreamEncoder encoder;
    encoder.writeSignature();
    encoder.writeComponent(stored);

    // Provides the Other1 that the reference rows name.
    Form form;
    (new TTestShape(&form))->setName(QStringLiteral("Other1"));
    ComponentReader reader(&form, &form);
    QList<StreamFault> reported;
    reader.setErrorHandler([&](const StreamFault &f) { reported << f; });
    // A recoverable fault does not fail the read: read() still returns true, and the fault reaches
    // the handler only.
    QVERIFY2(reader.read(encoder.bytes()), qPrintable(reader.error().toString()));
    QCOMPARE(reported.size(), 1);
    QCOMPARE(int(reported.first().kind), kind);
    QCOMPARE(reported.first().propertyName, property.name);
    QCOMPARE(reported.first().componentName, QStringLiteral("Shape1"));
    auto *shape = qobject_cast<TTestShape *>(form.findComponent(QStringLiteral("Shape1")));
    QVERIFY(shape);
    QCOMPARE(shape->left(), 5);
    QCOMPARE(shape->caption(), QStringLiteral("after"));
    // Width keeps its default of 65, so the rows with a bad Width must not leave a partial value
    // behind.
    QCOMPARE(shape->width(), 65);
}

// Expect: a class missing from the registry is reported once and skipped with all it
// holds; its siblings and the next top-level component are read.
void tst_ComponentStream::unknownClassIsSkippedWithItsChildren()
{
    StreamComponent unknown;
    unknown.className = QStringLiteral("TNoSuchClass");
    unknown.name = QStringLiteral("Mystery1");
    unknown.properties.push_back({QStringLiteral("Whatever"), StreamValue::fromStrings({"x"})});
    StreamComponent nested;
    nested.className = QStringLiteral("TTestShape");
    nested.name = QStringLiteral("Inner1");
    // push_back stores a copy, so each record must be complete before it is added to its parent.
    // That is why the nested shape goes in first and the unknown component enters the band only
    // afterwards.
    unknown.children.push_back(nested);
    StreamComponent band;
    band.className = QStringLiteral("TTestBand");
    band.name = QStringLiteral("Band1");
    band.children.push_back(unknown);
    StreamComponent sibling = nested;
    sibling.name = QStringLiteral("Sibling1");
    band.children.push_back(sibling);
    // A name may not begin with a digit. Unlike the unknown class, this costs the component only
    // its name.
    StreamComponent invalidName = nested;
    invalidName.name = QStringLiteral("9lives");

    StreamEncoder encoder;
    for (const StreamComponent *c : {&band, &invalidName}) {
        encoder.writeSignature();
        encoder.writeComponent(*c);
    }
    encoder.writeEndOfList();

    Form form;
    ComponentReader reader(&form, &form);
    QVERIFY(reader.read(encoder.bytes()));
    QCOMPARE(reader.faults().size(), 2);
    QCOMPARE(reader.faults().at(0).kind, StreamFault::UnknownClass);
    QCOMPARE(reader.faults().at(0).componentName, QStringLiteral("Mystery1"));
    QCOMPARE(reader.faults().at(1).kind, StreamFault::InvalidName);
    QStringList names;
    for (Component *c : form.components())
        names << c->className() + u':' + c->name();
    // Inner1 is absent although its class is registered, because it went with its unknown parent.
    // The last entry is the shape stored as "9lives", created with an empty name.
    QCOMPARE(names, QStringList({"TTestBand:Band1", "TTestShape:Sibling1", "TTestShape:"}));
}

// Supplies main() with a QCoreApplication, so no display is needed. The include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_ComponentStream)
#include "tst_componentstream.moc"
