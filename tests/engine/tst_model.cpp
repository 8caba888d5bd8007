/*
 * Builds report models in memory and checks what they promise: published properties survive a
 * component stream, references clear themselves, changes are announced, and data-bound elements
 * and pictures cope with odd input. The path helpers read and write properties by dotted name, so
 * one table of settings can drive both sides of a stream round trip. Fixture supplies a form with
 * a report, bands and a dataset under fixed names, and those names are how references are written
 * in the tables and found again in a second form. Class registration must come first, because both
 * creation by class name and reading a stream depend on it.
 */
#include "memorydataset.h"
#include "metafilefixture.h"

#include "engine/bands.h"
#include "engine/expr.h"
#include "engine/image.h"
#include "engine/labels.h"
#include "engine/papersizes.h"
#include "engine/quickrep.h"
#include "engine/registerengine.h"
#include "engine/richtext.h"
#include "engine/shape.h"

#include "core/classregistry.h"
#include "core/form.h"
#include "core/propertyaccess.h"
#include "core/propertytraits.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

// Lets a QVariant carry a ModelChanges list. The signal spies store signal arguments as QVariants,
// and the tests unpack them with value<ModelChanges>().
Q_DECLARE_METATYPE(ModelChanges)

namespace {

// A value at a dotted path ("Font.Name") of an object's published properties.
QObject *holder(QObject *object, const QString &path, QString *leaf)
{
    // Follows every part but the last. For "Page.LeftMargin" the loop runs once, moves to the Page
    // object and leaves "LeftMargin" as the leaf; for plain "Left" it does not run and the object
    // itself is the holder.
    const QStringList parts = path.split(u'.');
    for (int i = 0; i + 1 < parts.size() && object; ++i)
        object = GetObjectProperty(object, parts.at(i));
    *leaf = parts.last();
    // Null when a step on the way led to no object; the leaf is set even then, so callers test the
    // returned pointer.
    return object;
}

// Reads a property in the form the settings tables use, so that both can be compared as text: a
// reference becomes the name of its component, and an enumeration or a bool becomes its number.
QVariant readPath(QObject *object, const QString &path)
{
    QString leaf;
    QObject *h = holder(object, path, &leaf);
    if (!h)
        return QVariant();
    // Pointers cannot be compared between two forms, but names can: LinkBand yields "Footer1"
    // whichever form the band lives in.
    if (QObject *ref = GetObjectProperty(h, leaf))
        return ref->objectName();
    const QVariant v = h->property(leaf.toLatin1().constData());
    // A bool would turn into the text "true", while the tables hold 1; going through the ordinal
    // makes both sides "1".
    if (v.metaType().flags().testFlag(QMetaType::IsEnumeration) || v.metaType().id() == QMetaType::Bool)
        return QVariant(GetOrdProperty(h, leaf));
    return v;
}

// A QString value for a reference property names a component of the form.
void writePath(QObject *object, const QString &path, const QVariant &value, Form *form)
{
    QString leaf;
    QObject *h = holder(object, path, &leaf);
    // A failed check leaves only this helper. The test is then marked as failed, but the caller's
    // loop goes on to the next setting.
    QVERIFY2(h, qPrintable(path));
    const QMetaProperty p = PropertyTraits::find(h, leaf);
    QVERIFY2(p.isValid(), qPrintable(path));
    // The kind of property decides how the value is taken: as a component name, as a number, or as
    // it is.
    if (PropertyTraits::isObjectPointer(p)) {
        SetObjectProperty(h, leaf, form->findComponent(value.toString()));
        // Reading back at once shows a setter that refuses the reference here, before the stream
        // is involved.
        QCOMPARE(GetObjectProperty(h, leaf), form->findComponent(value.toString()));
    } else if (PropertyTraits::isOrdinal(p)) {
        SetOrdProperty(h, leaf, value.toLongLong());
        // A value that the setter clamps or ignores fails at this point, so a later mismatch can
        // be put down to writing or reading the stream.
        QCOMPARE(GetOrdProperty(h, leaf), value.toLongLong());
    } else {
        // setProperty returns false when the value cannot be converted to the declared type, which
        // catches a wrong entry in a table.
        QVERIFY2(h->setProperty(leaf.toLatin1().constData(), value), qPrintable(path));
    }
}

using Settings = QList<std::pair<QString, QVariant>>;

// The components every round trip can refer to, with the same names on both sides.
struct Fixture
{
    // Owner of everything the constructor creates, which is why nothing is deleted here by hand.
    // Tests may delete a member early, but the pointer kept below is then stale and must not be
    // used again.
    Form form;
    TQuickRep *report;
    TQRBand *band;
    TQRBand *footer;
    TQRSubDetail *sub;
    MemoryDataSet *data;

    // The names are part of the contract with the settings tables: a reference such as "Footer1"
    // or "Sub1" is looked up by name in whichever form is at hand. The order of parenting matters
    // too, since the report lists its bands in that order.
    Fixture()
    {
        report = new TQuickRep(&form);
        report->setName(QStringLiteral("QuickRep1"));
        band = new TQRBand(&form);
        band->setName(QStringLiteral("Detail1"));
        band->setParentPanel(report);
        footer = new TQRBand(&form);
        footer->setName(QStringLiteral("Footer1"));
        footer->setParentPanel(report);
        sub = new TQRSubDetail(&form);
        sub->setName(QStringLiteral("Sub1"));
        sub->setParentPanel(report);
        // The dataset belongs to the form but lies on no panel. It starts without fields and
        // closed, so tests that read data add fields and rows first.
        data = new MemoryDataSet(&form);
        data->setName(QStringLiteral("orders"));
    }
};

// Settings shared by the printable elements. Flags are given as 0 or 1 and enumerations as int,
// because readPath returns them as numbers. The Frame entries reach into a sub-object and so test
// nested properties as well.
const Settings kPrintable = {
    {"Left", 12}, {"Top", 7}, {"Width", 140}, {"Height", 33}, {"Color", int(Colors::clYellow)},
    {"Enabled", 0}, {"Transparent", 1}, {"Frame.DrawTop", 1}, {"Frame.DrawLeft", 1}, {"Frame.Width", 3},
    {"Frame.Color", int(Colors::clRed)}, {"Frame.Style", int(Vcl::psDot)}};
// Settings for elements with text, added to the printable ones. Font.Style combines two flags, so
// a stream that kept only one member of the set would be noticed.
const Settings kLabel = {
    {"Caption", "Total:"}, {"Alignment", int(Vcl::taCenter)}, {"AutoSize", 0}, {"AutoStretch", 1}, {"WordWrap", 0},
    {"Font.Name", "Courier New"}, {"Font.Height", -19}, {"Font.Style", int(Vcl::fsBold | Vcl::fsItalic)},
    {"Font.Color", int(Colors::clNavy)}};
// Settings for the bands. LinkBand is a reference given by name, so it comes through only if the
// reader finds "Footer1" in the form it reads into.
const Settings kBand = {
    {"Left", 0}, {"Top", 40}, {"Width", 700}, {"Height", 55}, {"AlignToBottom", 1}, {"Color", int(Colors::clSilver)},
    {"Enabled", 0}, {"ForceNewColumn", 1}, {"ForceNewPage", 1}, {"LinkBand", "Footer1"}, {"Frame.DrawBottom", 1},
    {"Frame.DrawRight", 1}};

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a slot from the one with the same
// name and the suffix _data. The class has no fields: tests build their own objects locally, and
// only the registrations made in initTestCase are shared between them.
class tst_Model : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Without the class registration the round trips could not
    // create their target by name.
    void initTestCase()
    {
        qRegisterMetaType<ModelChanges>();
        registerEngineClasses();
    }

    // Expect: every model class is registered under its own name.
    void classesAreRegistered()
    {
        for (const char *name : {"TQuickRep", "TQRBand", "TQRChildBand", "TQRSubDetail", "TQRGroup", "TQRLabel",
                                 "TQRDBText", "TQRExpr", "TQRSysData", "TQRMemo", "TQRRichText", "TQRDBRichText",
                                 "TQRShape", "TQRImage", "TQRDBImage"})
            QVERIFY2(ClassRegistry::instance().contains(QString::fromLatin1(name)), name);
    }

    // Expect: every model class writes its published properties to a component stream
    // and reads them back, references included, under the same visual parent.
    void streamRoundTrip_data()
    {
        // A row names the class to create, the component that becomes its parent panel, and the
        // properties to set. An empty parent name means the target lies on no panel, as in the
        // report row.
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<Settings>("settings");
        QTest::newRow("band") << "TQRBand" << "QuickRep1" << (kBand + Settings{{"BandType", int(QR::rbGroupFooter)}});
        QTest::newRow("child band") << "TQRChildBand" << "QuickRep1" << (kBand + Settings{{"ParentBand", "Detail1"}});
        // Master names the fixture's own sub-detail. The object under test is a second one, called
        // "Target", so this is not a reference to itself, which would be refused.
        QTest::newRow("sub-detail") << "TQRSubDetail" << "QuickRep1"
                                    << (kBand + Settings{{"DataSet", "orders"}, {"Master", "Sub1"}, {"HeaderBand", "Detail1"},
                                                         {"FooterBand", "Footer1"}, {"PrintBefore", 1}, {"PrintIfEmpty", 0}});
        // Here the report itself is the master, so the reference has to resolve to a component
        // that is not a band.
        QTest::newRow("group") << "TQRGroup" << "QuickRep1"
                               << (kBand + Settings{{"Expression", "orders.Customer"}, {"Master", "QuickRep1"},
                                                    {"FooterBand", "Footer1"}, {"ReprintOnNewPage", 1}});
        QTest::newRow("label") << "TQRLabel" << "Detail1" << (kPrintable + kLabel);
        // The dataset has no field "Amount" here and is never opened. Field names, masks and
        // expressions are therefore checked as stored text, not by what they would print.
        QTest::newRow("data field") << "TQRDBText" << "Detail1"
                                    << (kPrintable + kLabel + Settings{{"DataSet", "orders"}, {"DataField", "Amount"}, {"Mask", "#,##0.00"}});
        QTest::newRow("calculated field") << "TQRExpr" << "Detail1"
                                          << (kPrintable + kLabel + Settings{{"Expression", "SUM(orders.Amount)"}, {"Mask", "0.0"},
                                                                             {"Master", "Sub1"}, {"ResetAfterPrint", 1}});
        QTest::newRow("system data") << "TQRSysData" << "Footer1"
                                     << (kPrintable + kLabel + Settings{{"Data", int(QR::qrsPageNumber)}, {"Text", "Page "}});
        QTest::newRow("rich text") << "TQRRichText" << "Detail1"
                                   << (kPrintable + Settings{{"Alignment", int(Vcl::taRightJustify)}, {"AutoStretch", 1},
                                                             {"Font.Name", "Times New Roman"}});
        QTest::newRow("data rich text") << "TQRDBRichText" << "Detail1"
                                        << (kPrintable + Settings{{"DataSet", "orders"}, {"DataField", "Notes"}});
        QTest::newRow("shape") << "TQRShape" << "Detail1"
                               << (kPrintable + Settings{{"Shape", int(QR::qrsCircle)}, {"Pen.Color", int(Colors::clBlue)},
                                                         {"Pen.Width", 3}, {"Pen.Style", int(Vcl::psDash)},
                                                         {"Brush.Style", int(Vcl::bsClear)}, {"Brush.Color", int(Colors::clLime)}});
        QTest::newRow("image") << "TQRImage" << "Detail1"
                               << (kPrintable + Settings{{"Stretch", 1}, {"Center", 1}});
        QTest::newRow("data image") << "TQRDBImage" << "Detail1"
                                    << (kPrintable + Settings{{"DataSet", "orders"}, {"DataField", "Photo"}, {"Stretch", 1},
                                                              {"Center", 1}});
        QTest::newRow("element on the report") << "TQRLabel" << "QuickRep1" << (kPrintable + kLabel);
        // The margins and the column spacing are doubles, which the test compares with a
        // tolerance. The DataSet reference goes from the report to a component that is not on it.
        QTest::newRow("report") << "TQuickRep" << ""
                                << Settings{{"Units", int(QR::Inches)}, {"Zoom", 150}, {"DataSet", "orders"},
                                            {"Font.Name", "Arial"}, {"Font.Height", -16}, {"Hint", "Monthly"},
                                            {"Options", int(QR::FirstPageHeader)}, {"Page.PaperSize", int(QR::Letter)},
                                            {"Page.Orientation", int(QR::poLandscape)}, {"Page.LeftMargin", 0.75},
                                            {"Page.TopMargin", 0.5}, {"Page.Columns", 2}, {"Page.ColumnSpace", 0.25},
                                            {"Page.Ruler", 0}, {"PrinterSettings.Copies", 3},
                                            {"PrinterSettings.Duplex", 1}, {"PrinterSettings.OutputBin", int(QR::Tractor)},
                                            {"PrinterSettings.FirstPage", 2}, {"PrinterSettings.LastPage", 4},
                                            {"PrinterSettings.PrinterIndex", 1}, {"PrinterSettings.Title", "Sales"},
                                            {"PrintIfEmpty", 0}, {"ReportTitle", "Sales by month"}, {"SnapToGrid", 0},
                                            {"Frame.DrawTop", 1}};
    }
    void streamRoundTrip()
    {
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(Settings, settings);

        // Only these bytes leave the block below. The first fixture is destroyed before the second
        // is built, so nothing read later can lean on an object of the writing side.
        QByteArray bytes;
        {
            Fixture a;
            // Created through the registry by class name, so a row needs no code of its own; what
            // is special to a class is done by the casts further down.
            Component *target = ClassRegistry::instance().create(className, &a.form);
            QVERIFY(target);
            target->setName(QStringLiteral("Target"));
            // The parent is set before the properties, so that they are applied to an object
            // already in its place. The report row has no parent name and skips this.
            if (auto *m = qobject_cast<TQRModelObject *>(target); m && !parentName.isEmpty())
                m->setParentPanel(qobject_cast<TQRBasePanel *>(a.form.findComponent(parentName)));
            for (const auto &[path, value] : settings)
                writePath(target, path, value, &a.form);
            if (auto *image = qobject_cast<TQRImage *>(target)) {
                // Width and height differ on purpose: 3 x 2 read back as 2 x 3 would fail.
                QImage picture(3, 2, QImage::Format_RGB32);
                picture.fill(Qt::red);
                image->picture()->setImage(picture);
            }
            if (auto *memo = qobject_cast<TQRMemo *>(target))
                memo->lines()->setLines({"first", "second"});
            // The user-defined function is not a simple property, so the settings table cannot
            // express it; it is set here and checked at the end of the test.
            if (auto *report = qobject_cast<TQuickRep *>(target))
                report->functions()->setExpression(QStringLiteral("RATE"), QStringLiteral("0.19"));
            bytes = writeComponentStream(target, &a.form);
        }

        Fixture b;
        // The counterpart with the same name in the second form, handed to the reader as the
        // visual parent; null for the report.
        Component *parent = parentName.isEmpty() ? nullptr : b.form.findComponent(parentName);
        ComponentReader reader(&b.form, parent);
        QVERIFY(reader.read(bytes));
        // The reader lists its faults apart from the result of read(), so both are checked. The
        // first fault ends the row with its own message.
        for (const StreamFault &f : reader.faults())
            QFAIL(qPrintable(f.message));
        Component *target = b.form.findComponent(QStringLiteral("Target"));
        QVERIFY(target);
        QCOMPARE(target->className(), className);
        // Compared with the parent of the second form, which shows that the element was placed
        // there and not merely created.
        if (!parentName.isEmpty())
            QCOMPARE(qobject_cast<TQRModelObject *>(target)->parentPanel(), parent);
        for (const auto &[path, value] : settings) {
            const QVariant actual = readPath(target, path);
            // Doubles are compared with a tolerance, the rest as text. Frame.DrawTop is written as
            // 1, reads back as true, is turned into the ordinal 1 by readPath and matches as "1".
            if (value.metaType().id() == QMetaType::Double)
                QVERIFY2(qFuzzyCompare(actual.toDouble(), value.toDouble()), qPrintable(path));
            else
                QVERIFY2(actual.toString() == value.toString(),
                         qPrintable(path + ": " + actual.toString() + " instead of " + value.toString()));
        }
        if (auto *image = qobject_cast<TQRImage *>(target)) {
            QCOMPARE(image->picture()->image().size(), QSize(3, 2));
            // Pixel (1, 1) lies in the second and last row, so picture data cut off after the
            // first row would be noticed.
            QCOMPARE(image->picture()->image().pixelColor(1, 1), QColor(Qt::red));
        }
        // Stored as "RATE" and asked for as "rate": function names are found whatever their case.
        if (auto *report = qobject_cast<TQuickRep *>(target))
            QCOMPARE(report->functions()->expression(QStringLiteral("rate")), QStringLiteral("0.19"));
    }

    // Expect: a memo's lines survive the stream.
    void memoLines()
    {
        QByteArray bytes;
        {
            Fixture a;
            auto *memo = new TQRMemo(&a.form);
            memo->setName(QStringLiteral("Memo1"));
            memo->setParentPanel(a.band);
            // The middle line begins with a percent sign to show that such text comes back as an
            // ordinary line and is neither dropped nor interpreted.
            memo->lines()->setLines({"first", "%DEL", "third"});
            bytes = writeComponentStream(memo, &a.form);
        }
        Fixture b;
        // The reader gets the band of the second fixture as parent, matching the place the memo
        // had when it was written.
        ComponentReader reader(&b.form, b.band);
        QVERIFY(reader.read(bytes));
        auto *memo = qobject_cast<TQRMemo *>(b.form.findComponent(QStringLiteral("Memo1")));
        QVERIFY(memo);
        QCOMPARE(memo->lines()->lines(), QStringList({"first", "%DEL", "third"}));
    }

    // Expect: a band is written with its elements as children, in z-order, and read back
    // with them on it in the same order.
    void bandCarriesItsElements()
    {
        QByteArray bytes;
        {
            Fixture a;
            for (const char *n : {"Back", "Middle", "Front"}) {
                auto *l = new TQRLabel(&a.form);
                l->setName(QString::fromLatin1(n));
                l->setParentPanel(a.band);
            }
            // Elements are added from back to front, giving Back, Middle, Front. Sending Front to
            // the back makes it Front, Back, Middle, an order that differs from the order of
            // creation, so a stream that wrote in creation order would fail.
            a.band->sendToBack(qobject_cast<TQRModelObject *>(a.form.findComponent(QStringLiteral("Front"))));
            auto *foreign = new TQRLabel;   // owned by nobody: not the stream's to write
            foreign->setParentPanel(a.band);
            bytes = writeComponentStream(a.band, &a.form);
            // Deleted only after the writing, so that it lies on the band while the stream is
            // made.
            delete foreign;
        }
        // A bare form instead of a Fixture: the fixture already has a band named "Detail1", and
        // the one read from the stream would share that name.
        Form form;
        auto *report = new TQuickRep(&form);
        ComponentReader reader(&form, report);
        QVERIFY(reader.read(bytes));
        auto *band = qobject_cast<TQRBand *>(form.findComponent(QStringLiteral("Detail1")));
        QVERIFY(band);
        QStringList order;
        for (TQRModelObject *c : band->children())
            order << c->name();
        // The unowned label is missing from the list, and the z-order is the one set before
        // writing.
        QCOMPARE(order, QStringList({"Front", "Back", "Middle"}));
    }

    // Expect: z-order operations and reparenting keep one parent per element.
    void parentAndChildren()
    {
        Fixture f;
        auto *a = new TQRLabel(&f.form);
        auto *b = new TQRShape(&f.form);
        auto *c = new TQRImage(&f.form);
        // The casts give the list a single element type, which a braced list of three different
        // pointer types would not have.
        for (TQRModelObject *o : {static_cast<TQRModelObject *>(a), static_cast<TQRModelObject *>(b), static_cast<TQRModelObject *>(c)})
            o->setParentPanel(f.band);
        // Children are listed from back to front, so a newly added element comes last and lies on
        // top.
        QCOMPARE(f.band->children(), (QList<TQRModelObject *>{a, b, c}));
        // Moves the element to the end of the list: a, b, c becomes b, c, a. Sending c to the back
        // then puts it first: c, b, a.
        f.band->bringToFront(a);
        QCOMPARE(f.band->children(), (QList<TQRModelObject *>{b, c, a}));
        f.band->sendToBack(c);
        QCOMPARE(f.band->children(), (QList<TQRModelObject *>{c, b, a}));
        // Setting a new parent also takes the element off the old one; no separate removal is
        // needed.
        b->setParentPanel(f.footer);
        QCOMPARE(f.band->children(), (QList<TQRModelObject *>{c, a}));
        QCOMPARE(f.footer->children(), (QList<TQRModelObject *>{b}));
        // For an element, parentBand() is the band it lies on. For a child band it is the band set
        // with setParentBand, as the references test shows.
        QCOMPARE(b->parentBand(), f.footer);
        QCOMPARE(f.band->printables(), (QList<TQRPrintable *>{c, a}));
        // A panel cannot become a child of itself or of its own child.
        f.band->setParentPanel(f.band);
        // A refused call leaves the earlier parent in place instead of clearing it.
        QCOMPARE(f.band->parentPanel(), f.report);
        f.report->setParentPanel(f.band);
        QCOMPARE(f.report->parentPanel(), nullptr);
        // Freeing an element takes it off its band; freeing a band frees its elements.
        delete a;
        QCOMPARE(f.band->children(), (QList<TQRModelObject *>{c}));
        // The QPointer turns null when the image is destroyed. After that c is used only as an
        // address to search for in the form's list and is never dereferenced.
        QPointer<TQRImage> watch(c);
        delete f.band;
        QVERIFY(watch.isNull());
        QVERIFY(!f.form.components().contains(c));
        // The deleted band is gone from the report, and the remaining ones keep the order in which
        // the fixture added them.
        QCOMPARE(f.report->bands(), (QList<TQRCustomBand *>{f.footer, f.sub}));
    }

    // Expect: references to a component that goes away are cleared; references that
    // would make no sense are refused.
    void references()
    {
        Fixture f;
        auto *child = new TQRChildBand(&f.form);
        child->setParentPanel(f.report);
        child->setParentBand(f.band);
        // Setting the parent band on the child also sets the link in the other direction.
        QCOMPARE(f.band->childBand(), child);
        auto *grandChild = new TQRChildBand(&f.form);
        grandChild->setParentBand(child);
        // The chain is Detail1, child, grandChild. Making grandChild the parent of child would
        // close a loop, so the call is ignored and child stays under Detail1.
        child->setParentBand(grandChild);    // a cycle of parents is refused
        QCOMPARE(child->parentBand(), f.band);
        child->setParentBand(child);
        QCOMPARE(child->parentBand(), f.band);
        // A child band has a fixed type; the setter leaves it at rbChild.
        child->setBandType(QR::rbDetail);
        QCOMPARE(child->bandType(), QR::rbChild);

        auto *group = new TQRGroup(&f.form);
        group->setMaster(f.band);            // a plain band is no master
        QCOMPARE(group->master(), nullptr);
        group->setMaster(f.sub);
        group->setFooterBand(f.footer);
        // The sub-detail has no master yet, so null here means that the reference to itself was
        // not taken.
        f.sub->setMaster(f.sub);
        QCOMPARE(f.sub->master(), nullptr);
        auto *sub2 = new TQRSubDetail(&f.form);
        sub2->setMaster(f.sub);
        // sub2 already has f.sub as master, so the reverse link would form a ring of two.
        f.sub->setMaster(sub2);              // masters may not go round
        QCOMPARE(f.sub->master(), nullptr);

        auto *text = new TQRDBText(&f.form);
        text->setDataSet(f.data);
        f.report->setDataSet(f.data);
        f.sub->setDataSet(f.data);
        f.band->setLinkBand(f.footer);
        // A band cannot be linked to itself, and the refused call keeps the link to the footer.
        f.band->setLinkBand(f.band);
        QCOMPARE(f.band->linkBand(), f.footer);

        // Three objects of different classes refer to the dataset, and each must drop its
        // reference when it goes.
        delete f.data;
        QCOMPARE(text->dataSet(), nullptr);
        QCOMPARE(f.report->dataSet(), nullptr);
        QCOMPARE(f.sub->dataSet(), nullptr);
        // The footer is referred to in two ways, as a linked band and as the footer of a group;
        // both are cleared.
        delete f.footer;
        QCOMPARE(f.band->linkBand(), nullptr);
        QCOMPARE(group->footerBand(), nullptr);
        // The child band lies on the report and not on this band, so it outlives the deletion and
        // loses only its reference.
        delete f.band;
        QCOMPARE(child->parentBand(), nullptr);
        // One deletion clears the master of both the group and the other sub-detail.
        delete f.sub;
        QCOMPARE(group->master(), nullptr);
        QCOMPARE(sub2->master(), nullptr);
    }

    // Expect: a dataset of another form is watched too.
    void referenceAcrossForms()
    {
        // The dataset and the image have different owners, so clearing the reference cannot rest
        // on the image's own form noticing that a component left it.
        Form other(nullptr, Form::Kind::DataModule);
        auto *data = new MemoryDataSet(&other);
        Fixture f;
        auto *image = new TQRDBImage(&f.form);
        image->setDataSet(data);
        delete data;
        QCOMPARE(image->dataSet(), nullptr);
    }

    // Expect: property changes, children added, removed and reordered are announced by
    // the object and by its report, one at a time.
    void changesAreAnnounced()
    {
        Fixture f;
        auto *label = new TQRLabel(&f.form);
        // The report's signal gathers what happens anywhere on it, while the label's signal
        // carries only its own changes. Both pass a ModelChanges list as their first argument.
        QSignalSpy reportSpy(f.report, &TQuickRep::modelChanged);
        QSignalSpy labelSpy(label, &TQRModelObject::changed);

        label->setCaption(QStringLiteral("x"));   // not on the report yet: only its own signal
        QCOMPARE(labelSpy.count(), 1);
        QCOMPARE(reportSpy.count(), 0);

        label->setParentPanel(f.band);
        QCOMPARE(reportSpy.count(), 1);
        // takeFirst removes the record, so the spy is empty again and the next count starts from
        // zero. The first at(0) picks the signal's argument, the second the first change in its
        // list.
        ModelChange c = reportSpy.takeFirst().at(0).value<ModelChanges>().at(0);
        QCOMPARE(c.kind, ModelChange::ChildAdded);
        // For an added child, object is the panel that received it and child is the element
        // itself.
        QCOMPARE(c.object.data(), f.band);
        QCOMPARE(c.child.data(), label);

        // Cleared so that the count below covers only the two caption calls.
        labelSpy.clear();
        label->setCaption(QStringLiteral("y"));
        label->setCaption(QStringLiteral("y"));   // no change, no announcement
        QCOMPARE(reportSpy.count(), 1);
        QCOMPARE(labelSpy.count(), 1);
        c = reportSpy.takeFirst().at(0).value<ModelChanges>().at(0);
        QCOMPARE(c.kind, ModelChange::PropertyChanged);
        QCOMPARE(c.property, QStringLiteral("Caption"));
        QCOMPARE(c.object.data(), label);

        // A change inside a sub-object is announced under the property that holds it: setting the
        // font size reports "Font", not "Size". Left is the element's own property and is reported
        // by its own name.
        label->font()->setSize(20);
        label->frame()->setDrawTop(true);
        label->setLeft(5);
        QStringList properties;
        for (const QList<QVariant> &args : reportSpy)
            properties << args.at(0).value<ModelChanges>().at(0).property;
        QCOMPARE(properties, QStringList({"Font", "Frame", "Left"}));
        reportSpy.clear();

        auto *second = new TQRLabel(&f.form);
        second->setParentPanel(f.band);
        // Drops the announcement of the added label, so that only the reordering is counted.
        reportSpy.clear();
        f.band->sendToBack(second);
        QCOMPARE(reportSpy.count(), 1);
        QCOMPARE(reportSpy.takeFirst().at(0).value<ModelChanges>().at(0).kind, ModelChange::ChildrenReordered);

        // Deleting an element announces its removal from the band, though no one called a method
        // of the band.
        delete second;
        QCOMPARE(reportSpy.count(), 1);
        c = reportSpy.takeFirst().at(0).value<ModelChanges>().at(0);
        QCOMPARE(c.kind, ModelChange::ChildRemoved);
        QCOMPARE(c.object.data(), f.band);

        f.report->setZoom(150);
        c = reportSpy.takeFirst().at(0).value<ModelChanges>().at(0);
        QCOMPARE(c.property, QStringLiteral("Zoom"));
        QCOMPARE(c.object.data(), f.report);
        // The page follows the same rule as the font: a new margin is announced as "Page".
        f.report->page()->setLeftMargin(20);
        QCOMPARE(reportSpy.takeFirst().at(0).value<ModelChanges>().at(0).property, QStringLiteral("Page"));
    }

    // Expect: between beginUpdate and endUpdate nothing is announced; then the report
    // announces every change at once and each object its own once.
    void changesAreBatched()
    {
        Fixture f;
        auto *label = new TQRLabel(&f.form);
        label->setParentPanel(f.band);
        QSignalSpy reportSpy(f.report, &TQuickRep::modelChanged);
        QSignalSpy labelSpy(label, &TQRModelObject::changed);
        QSignalSpy bandSpy(f.band, &TQRModelObject::changed);
        {
            // The batch is open as long as this object lives, and its destructor closes it at the
            // end of the block. Batches may nest, and the changes are held back until the
            // outermost one ends.
            ModelUpdateBatch outer(f.report);
            label->setCaption(QStringLiteral("a"));
            {
                ModelUpdateBatch inner(f.report);
                // One call gives four changes, one per coordinate. This relies on the label's
                // initial bounds differing from 1, 2, 3 and 4 in each place, because a value that
                // stays the same is not announced.
                label->setBounds(1, 2, 3, 4);
                f.band->setColor(Colors::clRed);
            }
            // The inner batch has ended by now, yet nothing has been sent, since the outer one is
            // still open.
            QCOMPARE(reportSpy.count(), 0);
            f.band->bringToFront(label);   // already in front: nothing
            // Added and deleted within the same batch: both steps stay in the list instead of
            // cancelling out.
            auto *doomed = new TQRShape(&f.form);
            doomed->setParentPanel(f.band);
            delete doomed;
        }
        QCOMPARE(reportSpy.count(), 1);
        const ModelChanges all = reportSpy.at(0).at(0).value<ModelChanges>();
        // Shortens the changes to words for the comparison. Kinds other than a property change or
        // an added child come out as "-child", so an unwanted reordering would show up as an extra
        // entry.
        QStringList seen;
        for (const ModelChange &c : all)
            seen << (c.kind == ModelChange::PropertyChanged ? c.property
                                                            : c.kind == ModelChange::ChildAdded ? QStringLiteral("+child")
                                                                                               : QStringLiteral("-child"));
        // The changes come in the order in which they were made, across objects: caption and
        // bounds of the label, colour of the band, then the shape coming and going.
        QCOMPARE(seen, QStringList({"Caption", "Left", "Top", "Width", "Height", "Color", "+child", "-child"}));
        // Index 6 is the "+child" entry, after Caption at 0, the bounds at 1 to 4 and Color at 5.
        QCOMPARE(all.at(6).child.data(), nullptr);   // freed meanwhile: not dangling
        QCOMPARE(labelSpy.count(), 1);
        // The eight changes are divided by object: the caption and four bounds make 5 for the
        // label; the colour, the added and the removed child make 3 for the band.
        QCOMPARE(labelSpy.at(0).at(0).value<ModelChanges>().size(), 5);
        QCOMPARE(bandSpy.count(), 1);
        QCOMPARE(bandSpy.at(0).at(0).value<ModelChanges>().size(), 3);
        f.report->endUpdate();   // an unmatched end does nothing
        QCOMPARE(reportSpy.count(), 1);
    }

    // Expect: the events are published by name, take handlers of their signature, and
    // chain; BeforePrint may suppress a band, OnPrint change a text.
    void events()
    {
        Fixture f;
        QCOMPARE(f.band->eventNames(), QStringList({"BeforePrint", "AfterPrint"}));
        // The name is written in lower case on purpose: events are found whatever their case.
        QVERIFY(f.report->findEvent(QStringLiteral("onneeddata")));
        // Events must also count as published properties, so that code working by property name
        // can reach them.
        for (const char *e : {"BeforePrint", "AfterPrint", "OnStartPage", "OnEndPage", "AfterPreview", "OnNeedData"})
            QVERIFY2(HasProperty(f.report, QString::fromLatin1(e)), e);

        QStringList calls;
        // makeMethod gives the lambda a declared signature, which is what the event checks before
        // taking it; the text after it is the method's name.
        SetMethodProperty(f.band, QStringLiteral("BeforePrint"),
                          makeMethod<void(TQRCustomBand *, bool &)>([&calls](TQRCustomBand *, bool &print) {
                              calls << QStringLiteral("user");
                              print = false;
                          }, QStringLiteral("DetailBeforePrint")));
        QVERIFY(!f.band->decideToPrint());
        // An event holds one handler, so a new one replaces the old. To chain them, the old
        // handler is saved first and called from the new one.
        auto saved = f.band->BeforePrint.handler();
        f.band->BeforePrint.setHandler([&calls, saved](TQRCustomBand *b, bool &print) {
            calls << QStringLiteral("script");
            if (saved)
                saved(b, print);
        });
        QVERIFY(!f.band->decideToPrint());
        // The first decision calls only "user"; the second calls "script", which passes on to
        // "user". The false set by the inner handler travels back through the shared reference.
        QCOMPARE(calls, QStringList({"user", "script", "user"}));
        f.band->BeforePrint.clear();
        // With no handler the band prints, which shows that the refusal came from the handler
        // alone.
        QVERIFY(f.band->decideToPrint());
        // A disabled band is not printed even though no handler objects.
        f.band->setEnabled(false);
        QVERIFY(!f.band->decideToPrint());

        auto *label = new TQRLabel(&f.form);
        QCOMPARE(label->textToPrint(QStringLiteral("abc")), QStringLiteral("abc"));
        SetMethodProperty(label, QStringLiteral("OnPrint"),
                          makeMethod<void(TQRPrintable *, QString &)>([](TQRPrintable *, QString &v) { v = v.toUpper(); }));
        QCOMPARE(label->textToPrint(QStringLiteral("abc")), QStringLiteral("ABC"));
        // A handler of another signature is refused.
        SetMethodProperty(label, QStringLiteral("OnPrint"), makeMethod<void(TQRPrintable *)>([](TQRPrintable *) {}));
        // The refused handler did not displace the earlier one: an emptied event would have given
        // "abc".
        QCOMPARE(label->textToPrint(QStringLiteral("abc")), QStringLiteral("ABC"));
    }

    // Expect: data-bound elements read the current record; masks format numbers only;
    // anything missing gives an empty text or no picture, never an exception.
    void dataBoundElements()
    {
        Fixture f;
        f.data->addField(QStringLiteral("Name"), Db::ftString, 20);
        f.data->addField(QStringLiteral("Amount"), Db::ftFloat);
        f.data->addField(QStringLiteral("Picture"), Db::ftBlob);
        QImage red(4, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The first row holds the bare bytes of a PNG file, the second the picture's own stream
        // format with its class name in front, and the third no picture at all. A picture field
        // has to cope with these three.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        TPicture stored;
        stored.setImage(red);
        f.data->addRow({QStringLiteral("Ann"), 1234.5, png});
        f.data->addRow({QStringLiteral("Bob"), QVariant(), stored.streamData()});
        f.data->addRow({QStringLiteral("Cid"), 2.0, QByteArray("not a picture")});
        f.data->open();

        // These elements live on the stack but have the form as owner. Declared after the fixture,
        // they are destroyed before it, so the form does not try to free them.
        TQRDBText text(&f.form);
        text.setDataSet(f.data);
        // Lower case on purpose; the field is called "Amount" and is found whatever the case.
        text.setDataField(QStringLiteral("amount"));
        text.setMask(QStringLiteral("#,##0.00"));
        // The mask groups thousands and fixes two decimals: 1234.5 becomes "1,234.50".
        QCOMPARE(text.fieldText(), QStringLiteral("1,234.50"));
        text.setDataField(QStringLiteral("Name"));
        QCOMPARE(text.fieldText(), QStringLiteral("Ann"));   // a mask does not touch text
        text.setDataField(QStringLiteral("Missing"));
        QCOMPARE(text.fieldText(), QString());

        TQRDBImage image(&f.form);
        image.setDataSet(f.data);
        image.setDataField(QStringLiteral("Picture"));
        QCOMPARE(image.fieldImage().size(), QSize(4, 3));
        // Moving the dataset is enough; the elements read the current record when asked and need
        // no call of their own.
        f.data->next();
        text.setDataField(QStringLiteral("Amount"));
        QCOMPARE(text.fieldText(), QString());                 // null prints nothing
        QCOMPARE(image.fieldImage().pixelColor(0, 0), QColor(Qt::red));   // stored with its class name
        f.data->next();
        // The third record has bytes that decode to nothing, which gives a null image and not the
        // picture of the record before.
        QVERIFY(image.fieldImage().isNull());
        f.data->close();
        // The field still exists by name, but a closed dataset has no current record to read.
        QCOMPARE(text.fieldText(), QString());
        QVERIFY(image.fieldImage().isNull());
    }

    // Expect: a data field keeps printing its field as records go by, and follows the
    // dataset when its fields change while it is closed (a field renamed, then the dataset
    // opened again): it prints what an element that looks the field up afresh prints.
    void dataFieldFollowsItsField()
    {
        Fixture f;
        f.data->addField(QStringLiteral("Name"), Db::ftString, 20);
        f.data->addField(QStringLiteral("Amount"), Db::ftFloat);
        f.data->addRow({QStringLiteral("Ann"), 1.5});
        f.data->addRow({QStringLiteral("Bob"), 2.5});
        f.data->open();
        TQRDBText text(&f.form);
        text.setDataSet(f.data);
        text.setDataField(QStringLiteral("amount"));
        text.setMask(QStringLiteral("0.00"));
        // Builds a new element with the same dataset, field name and mask, so it has no earlier
        // lookup to fall back on. It captures by reference and therefore uses the settings text
        // has at the time of the call.
        const auto afresh = [&] {
            TQRDBText other(&f.form);
            other.setDataSet(f.data);
            other.setDataField(text.dataField());
            other.setMask(text.mask());
            return std::make_pair(other.fieldText(), other.missingFieldReason());
        };
        QCOMPARE(text.fieldText(), QStringLiteral("1.50"));
        f.data->next();
        QCOMPARE(text.fieldText(), QStringLiteral("2.50"));
        f.data->close();
        // Fields may not be found while the dataset is closed, so the rename depends on the
        // result. The comparison with a fresh element holds either way, which is why no fixed text
        // is expected after reopening.
        TField *amount = f.data->findField(QStringLiteral("Amount"));
        if (amount)
            amount->setFieldName(QStringLiteral("Total"));
        f.data->open();
        QCOMPARE(std::make_pair(text.fieldText(), text.missingFieldReason()), afresh());
        f.data->close();
        if (TField *total = f.data->findField(QStringLiteral("Total")))
            total->setFieldName(QStringLiteral("Amount"));
        f.data->open();
        // The dataset was on the second record before it was closed. Opening it again starts at
        // the first, hence 1.50 and not 2.50.
        QCOMPARE(text.fieldText(), QStringLiteral("1.50"));
        QCOMPARE(std::make_pair(text.fieldText(), text.missingFieldReason()), afresh());
        // Choosing another field must replace what was looked up before. The mask is still set but
        // does not affect text.
        text.setDataField(QStringLiteral("Name"));
        QCOMPARE(text.fieldText(), QStringLiteral("Ann"));
    }

    // Expect: stream data that decodes becomes the picture; data that does not (a Windows
    // metafile, a damaged bitmap, bytes without a class name) is kept byte for byte and
    // copied with the picture, and only bytes without a class name are refused.
    void pictureStreamData_data()
    {
        // accepted is the result of setStreamData, shown tells whether an image could be decoded,
        // and keptClass is the class name reported for data that was kept undecoded.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("keptClass");
        QImage red(2, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        TPicture bitmap;
        bitmap.setImage(red);
        QTest::newRow("bitmap") << bitmap.streamData() << true << true << "";
        QTest::newRow("metafile") << metafileStreamData() << true << false << "TMetafile";
        // The length is given explicitly: one byte, seven letters and four more bytes make 12. The
        // class name can be read, so the data is accepted and kept although no image comes out of
        // it.
        QTest::newRow("damaged bitmap") << QByteArray("\x07TBitmap\xff\xff\xff\x7f", 12) << true << false << "TBitmap";
        QTest::newRow("no class name") << QByteArray("\x50", 1) << false << false << "";
        // Empty data is valid input and means no picture, so it is accepted and nothing is kept.
        QTest::newRow("empty") << QByteArray() << true << false << "";
    }
    void pictureStreamData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        QFETCH(bool, shown);
        QFETCH(QString, keptClass);
        TPicture p;
        // Without an earlier picture the test could not tell a replaced image from one that was
        // never there.
        p.setImage(QImage(5, 5, QImage::Format_RGB32));   // what was there before goes
        QCOMPARE(p.setStreamData(data), accepted);
        // Refusal does not mean that the data is dropped: bytes without a class name make
        // setStreamData return false, yet the picture holds them afterwards and is not empty.
        QCOMPARE(p.isEmpty(), data.isEmpty());
        QCOMPARE(!p.image().isNull(), shown);
        QCOMPARE(p.isKeptOnly(), !data.isEmpty() && !shown);
        QCOMPARE(p.keptClassName(), keptClass);
        // A kept picture has a description even when its class name is empty, as for the bytes
        // without a name.
        QCOMPARE(p.keptDescription().isEmpty(), !p.isKeptOnly());
        // Only undecoded data is required to come back unchanged; for a decoded image the exact
        // bytes are not checked here.
        if (!shown)
            QCOMPARE(p.streamData(), data);
        TPicture copy;
        QVERIFY(copy.assign(&p));
        QCOMPARE(copy.streamData(), p.streamData());
        QCOMPARE(copy.isKeptOnly(), p.isKeptOnly());
        QCOMPARE(copy.keptDescription(), p.keptDescription());
    }

    // Expect: a kept picture gives way to a new image and to clearing, says what it is,
    // and never sizes its element (it has no size that can be read).
    void keptPictureReplacedAndCleared()
    {
        Fixture f;
        auto *image = new TQRImage(&f.form);
        image->setParentPanel(f.band);
        // A size unlike that of the image used below, so that a resize or its absence can be seen.
        image->setDesignRect(QRectF(0, 0, 40, 30));
        image->setAutoSize(true);
        QVERIFY(image->picture()->setStreamData(metafileStreamData()));
        // AutoSize is on, but a kept metafile leaves the rectangle alone.
        QCOMPARE(image->designRect(), QRectF(0, 0, 40, 30));
        QCOMPARE(image->picture()->keptDescription(), QStringLiteral("Windows metafile"));
        image->picture()->setImage(QImage(3, 2, QImage::Format_RGB32));
        QVERIFY(!image->picture()->isKeptOnly());
        // With a real image AutoSize takes effect and the element shrinks from 40 x 30 to 3 x 2.
        QCOMPARE(image->designRect().size(), QSizeF(3, 2));
        // A kept picture is put back first, so that clear() is tried on kept data and not on an
        // image.
        QVERIFY(image->picture()->setStreamData(metafileStreamData()));
        image->picture()->clear();
        QVERIFY(image->picture()->isEmpty());
        QVERIFY(image->picture()->streamData().isEmpty());
    }

    // Expect: a picture kept as stored passes through the stream writer and reader
    // unchanged: the second save is the first, byte for byte.
    void keptPictureSurvivesStream()
    {
        QByteArray first;
        {
            Fixture a;
            auto *image = new TQRImage(&a.form);
            image->setName(QStringLiteral("Logo"));
            image->setParentPanel(a.band);
            QVERIFY(image->picture()->setStreamData(metafileStreamData()));
            first = writeComponentStream(image, &a.form);
        }
        // The stored bytes appear in the stream as one unbroken run, not re-encoded.
        QVERIFY(first.contains(metafileStreamData()));
        Fixture b;
        ComponentReader reader(&b.form, b.band);
        QVERIFY(reader.read(first));
        for (const StreamFault &fault : reader.faults())
            QFAIL(qPrintable(fault.message));
        auto *image = qobject_cast<TQRImage *>(b.form.findComponent(QStringLiteral("Logo")));
        QVERIFY(image);
        QVERIFY(image->picture()->isKeptOnly());
        QCOMPARE(image->picture()->streamData(), metafileStreamData());
        // The second form holds the same names as the first, so any difference in the bytes would
        // come from the image itself.
        QCOMPARE(writeComponentStream(image, &b.form), first);
    }

    // Expect: a picture field holding a metafile gives a kept picture (drawn as a
    // placeholder) and no image; bytes that are no picture at all give nothing.
    void fieldHoldingMetafile()
    {
        Fixture f;
        f.data->addField(QStringLiteral("Picture"), Db::ftBlob);
        f.data->addRow({metafileStreamData()});
        f.data->addRow({QByteArray("not a picture")});
        f.data->open();
        TQRDBImage image(&f.form);
        image.setDataSet(f.data);
        image.setDataField(QStringLiteral("Picture"));
        // One picture object serves both records, so the second call also has to remove what the
        // first one left.
        TPicture picture;
        image.fieldPicture(picture);
        QVERIFY(picture.isKeptOnly());
        QCOMPARE(picture.keptClassName(), QStringLiteral("TMetafile"));
        QVERIFY(image.fieldImage().isNull());
        f.data->next();
        image.fieldPicture(picture);
        // Here the field differs from setStreamData: the picture ends up empty and does not keep
        // the unrecognised bytes.
        QVERIFY(picture.isEmpty());
    }

    // Expect: the 28 paper sizes in their fixed order, found by name.
    void paperSizes()
    {
        const QStringList names = PaperSizes::names();
        QCOMPARE(names.size(), 28);
        QCOMPARE(names.first(), QStringLiteral("Default size"));
        // The enumeration values are used as positions in the list, so names and enumeration must
        // stay in the same order.
        QCOMPARE(names.at(QR::A4), QStringLiteral("A4 210 x 297 mm"));
        QCOMPARE(names.at(QR::Letter), QStringLiteral("Letter 8 1/2 x 11 in"));
        QCOMPARE(names.last(), QStringLiteral("Custom Size"));
        // Starts at a value other than the expected one, so the check below shows that fromName
        // wrote its result.
        QR::TQRPaperSize size = QR::Default;
        QVERIFY(PaperSizes::fromName(QStringLiteral("A5 148 x 210 mm"), size));
        QCOMPARE(size, QR::A5);
        // Unlike field and function names, paper names must match in case as well.
        QVERIFY(!PaperSizes::fromName(QStringLiteral("a5 148 x 210 mm"), size));
        // Sizes are exact conversions from inches: 8.5 x 25.4 = 215.9 and 14 x 25.4 = 355.6.
        QCOMPARE(PaperSizes::millimetres(QR::Legal), QSizeF(215.9, 355.6));
        // A custom size has no fixed measure, so the table answers with zero by zero.
        QCOMPARE(PaperSizes::millimetres(QR::Custom), QSizeF(0, 0));
    }

    // Expect: the system data texts come from the report's print state.
    void systemData_data()
    {
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("expected");
        // "Page " in the expected texts is the Text property set in the test, which is printed in
        // front of the value whatever its kind.
        QTest::newRow("page number") << int(QR::qrsPageNumber) << "Page 3";
        QTest::newRow("report title") << int(QR::qrsReportTitle) << "Page Sales";
        QTest::newRow("detail count") << int(QR::qrsDetailCount) << "Page 17";
        QTest::newRow("detail number") << int(QR::qrsDetailNo) << "Page 5";
        // "9:07 PM" is only a marker; the test replaces it with the time as the current locale
        // writes it.
        QTest::newRow("time") << int(QR::qrsTime) << "Page 9:07 PM";
    }
    void systemData()
    {
        QFETCH(int, data);
        QFETCH(QString, expected);
        Fixture f;
        // The print state is set by hand, so the values can be checked without running a report.
        f.report->setReportTitle(QStringLiteral("Sales"));
        f.report->setPageNumber(3);
        f.report->setRecordCount(17);
        f.report->setRecordNumber(5);
        auto *sys = new TQRSysData(&f.form);
        sys->setParentPanel(f.band);
        sys->setText(QStringLiteral("Page "));
        sys->setData(QR::TQRSysDataType(data));
        // The moment is passed in, so the result does not depend on the clock.
        const QDateTime now(QDate(2026, 1, 2), QTime(21, 7, 30));
        // In a locale with a 24-hour clock the expected text may become "Page 21:07". The other
        // rows do not contain the marker and stay as they are.
        QCOMPARE(sys->valueText(now), QString(expected).replace(QStringLiteral("9:07 PM"),
                                                                QLocale().toString(now.time(), QLocale::ShortFormat)));
    }

    // Expect: the vertical print position in tenths of a millimetre.
    void verticalPrintPosition()
    {
        TQuickRep report;
        report.setCurrentY(96);   // one inch
        // Positions count 96 to the inch, so 96 is 25.4 mm, or 254 tenths.
        QCOMPARE(report.verticalPrintPosition(), 254);
        report.newPage();
        // Taking the request also clears it: the first call answers true, the second false, so one
        // newPage() leads to a single page break.
        QVERIFY(report.takeNewPageRequest());
        QVERIFY(!report.takeNewPageRequest());
    }
};

// Supplies main(), which creates the application object and runs the tests. The moc output is
// included after it because a class with Q_OBJECT defined in a source file needs its generated
// code in the same file.
QTEST_MAIN(tst_Model)
#include "tst_model.moc"
