#include "designerfixture.h"

#include "data/demodatabase.h"
#include "data/query.h"
#include "data/table.h"
#include "engine/quickrep.h"

#include <QBuffer>
#include <QTemporaryDir>

// Saving and loading through the designer (stream, blob field, the user data block, the
// query parameters a print run asked for), starting a new report, and the data sources
// the designer offers from its own form and from data modules.
class tst_DesignerFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void newReportEmptiesTheReport();
    void newReportHandlerAnswers();
    void dataSourceList_data();
    void dataSourceList();
    void blobFieldRoundTrip();
    void blobFieldFaults_data();
    void blobFieldFaults();
    void userDataBlock_data();
    void userDataBlock();
    void snapshotIsNoSave();
    void saveForgetsTypedParameters();
};

namespace {

// A data source named `name` + "Source" over a dataset `name` with the given fields (all
// visible strings) on `form`.
TDataSource *sourceOn(Component *form, const QString &name, const QStringList &fields)
{
    QList<TFieldDef> columns;
    for (const QString &field : fields)
        columns << column(field, Db::ftString, 10);
    auto *data = new MemoryDataSet(form, name, columns, {});
    data->open();
    auto *source = new TDataSource(form);
    source->setName(name + QStringLiteral("Source"));
    source->setDataSet(data);
    return source;
}

QStringList sourceNames(const QList<TDataSource *> &sources)
{
    QStringList names;
    for (TDataSource *s : sources)
        names << s->name();
    return names;
}

// A one-row dataset with a blob column, its record in edit mode unless `browse`.
MemoryDataSet *blobTable(Component *owner, bool browse = false)
{
    auto *table = new MemoryDataSet(owner, QStringLiteral("reports"), {column(QStringLiteral("Body"), Db::ftBlob)},
                                    {{QVariant()}});
    table->open();
    if (!browse)
        table->edit();
    return table;
}

} // namespace

// Expect: bands, elements, datasets, the script, the title and the file name go; internal
// "__" data stay; the report is unmodified, the tool is reset and nothing can be undone.
void tst_DesignerFiles::newReportEmptiesTheReport()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    f.label(detail, "A", QRect(10, 10, 60, 20));
    auto *table = new TDBISAMTable(&f.form);
    table->setName("bookings");
    auto *tableSource = new TDataSource(&f.form);
    tableSource->setName("bookingsSource");
    tableSource->setDataSet(table);
    auto *internal = sourceOn(&f.form, "__lookup", {"Key"});
    f.report->setReportTitle("Bookings");
    f.designer->script()->setLines({"[Detail.BeforePrint]", "RETURN(1)"});
    f.designer->setFileName("/tmp/old.QR2");
    f.designer->SelectComponent(true, detail);
    f.designer->SetModified(true);
    f.designer->SetDesignState(DesignState::Label);
    int rebuilt = 0;
    f.designer->OnReportRebuilt.setHandler([&](TQRepDesigner *) { ++rebuilt; });

    f.designer->NewReport();

    QVERIFY(!f.form.findComponent("Detail"));
    QVERIFY(!f.form.findComponent("A"));
    QVERIFY(!f.form.findComponent("bookings"));
    QVERIFY(!f.form.findComponent("bookingsSource"));
    QCOMPARE(f.form.findComponent("__lookupSource"), internal);
    QVERIFY(f.report->reportTitle().isEmpty());
    QVERIFY(f.designer->script()->isEmpty());
    QVERIFY(f.designer->fileName().isEmpty());
    QVERIFY(!f.designer->modified());
    QVERIFY(!f.designer->canUndo());
    QVERIFY(f.designer->SelectionList().isEmpty());
    QCOMPARE(f.designer->designState(), int(DesignState::Normal));
    QCOMPARE(rebuilt, 1);
    QVERIFY(f.unexpected.isEmpty());
}

// Expect: the handler sees the report form and the designer with the wizard offered and
// no dataset, and what it answers comes back to the caller; without a handler the wizard
// is offered.
void tst_DesignerFiles::newReportHandlerAnswers()
{
    DesignerForm f;
    bool showExpert = false;
    TDataSet *dataSet = reinterpret_cast<TDataSet *>(1);
    f.designer->NewReport(&showExpert, &dataSet);
    QVERIFY(showExpert);
    QCOMPARE(dataSet, nullptr);

    auto *host = new MemoryDataSet(&f.form, "hosted", {column("Name", Db::ftString, 10)}, {});
    Component *seenForm = nullptr;
    bool offered = false;
    f.designer->OnNewReport.setHandler([&](Component *form, TQRepDesigner *designer, bool &expert, TDataSet *&given) {
        seenForm = form;
        QCOMPARE(designer, f.designer);
        offered = expert;
        QCOMPARE(given, nullptr);
        expert = false;
        given = host;
    });
    f.designer->NewReport(&showExpert, &dataSet);
    QCOMPARE(seenForm, &f.form);
    QVERIFY(offered);
    QVERIFY(!showExpert);
    QCOMPARE(dataSet, host);
}

void tst_DesignerFiles::dataSourceList_data()
{
    // Own sources: "Own" and, when the row asks, an unusable one; a data module "Module"
    // holds "Shared" (fields Name, __Id) and "Hidden" (only __Id).
    QTest::addColumn<bool>("useDataModules");
    QTest::addColumn<QStringList>("availableDatasets");
    QTest::addColumn<bool>("rejectName");   // OnShowDatafield rejects the field "Name"
    QTest::addColumn<QStringList>("expected");
    const QStringList none;
    QTest::newRow("own form only without data modules")
        << false << none << false << QStringList{"OwnSource"};
    QTest::newRow("own first, then the modules' usable sources")
        << true << none << false << QStringList{"OwnSource", "SharedSource"};
    QTest::newRow("the available names restrict the modules, without case")
        << true << QStringList{"SHARED"} << false << QStringList{"OwnSource", "SharedSource"};
    QTest::newRow("the module-qualified name counts too")
        << true << QStringList{"module.shared"} << false << QStringList{"OwnSource", "SharedSource"};
    QTest::newRow("a dataset not in the available names is left out")
        << true << QStringList{"Other"} << false << QStringList{"OwnSource"};
    QTest::newRow("a module dataset whose every field is filtered out is left out")
        << true << none << true << QStringList{"OwnSource"};
}

// Expect: the data sources in the order inserts take them, by the rules for the own form
// and for data modules.
void tst_DesignerFiles::dataSourceList()
{
    QFETCH(bool, useDataModules);
    QFETCH(QStringList, availableDatasets);
    QFETCH(bool, rejectName);
    QFETCH(QStringList, expected);
    DesignerForm f;
    sourceOn(&f.form, "Own", {"Name"});
    sourceOn(&f.form, "__Internal", {"Name"});
    auto *invisible = sourceOn(&f.form, "Invisible", {"Name"});
    invisible->dataSet()->fields().first()->setVisible(false);
    auto *empty = new TDataSource(&f.form);
    empty->setName("EmptySource");

    Form module(nullptr, Form::Kind::DataModule);
    module.setName("Module");
    sourceOn(&module, "Shared", {"Name", "__Id"});
    sourceOn(&module, "Hidden", {"__Id"});
    Form otherWindow;
    sourceOn(&otherWindow, "Elsewhere", {"Name"});

    f.designer->setUseDataModules(useDataModules);
    TStringList names;
    names.setLines(availableDatasets);
    f.designer->SetAvailableDatasetNames(&names);
    if (rejectName)
        f.designer->OnShowDatafield.setHandler([](TField *field, bool &show) {
            if (field->fieldName() == QLatin1String("Name"))
                show = false;
        });
    QCOMPARE(sourceNames(f.designer->dataSourceList()), expected);
}

// Expect: a report saved into a blob field loads back from it into another designer, both
// leaving the report unmodified; an empty blob loads nothing and keeps the report.
void tst_DesignerFiles::blobFieldRoundTrip()
{
    DesignerForm source;
    source.label(source.band("Detail", 0), "A", QRect(12, 14, 60, 20));
    source.designer->SetModified(true);
    MemoryDataSet *table = blobTable(&source.form);
    TField *body = table->fieldByName("Body");
    auto *blob = qobject_cast<TBlobField *>(body);
    QVERIFY(blob);
    QVERIFY(source.designer->SaveToBlobField(blob));
    QVERIFY(!source.designer->modified());
    QVERIFY(!blob->asBytes().isEmpty());

    DesignerForm target;
    target.band("Old", 0);
    target.designer->SetModified(true);
    QVERIFY(target.designer->LoadFromBlobField(blob));
    QVERIFY(!target.form.findComponent("Old"));
    auto *a = qobject_cast<TQRModelObject *>(target.form.findComponent("A"));
    QVERIFY(a);
    QCOMPARE(target.geometry(a), QString("12,14 60x20"));
    QVERIFY(!target.designer->modified());

    DesignerForm kept;
    kept.band("Kept", 0);
    MemoryDataSet *emptyTable = blobTable(&kept.form);
    QVERIFY(kept.designer->LoadFromBlobField(qobject_cast<TBlobField *>(emptyTable->fieldByName("Body"))));
    QVERIFY(kept.form.findComponent("Kept"));
    QVERIFY(kept.unexpected.isEmpty() && source.unexpected.isEmpty() && target.unexpected.isEmpty());
}

void tst_DesignerFiles::blobFieldFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no field") << "none";
    QTest::newRow("record not in edit mode") << "browse";
}

// Expect: a blob field that cannot take the report fails with a clear error and loses
// nothing: the report stays as it was and stays modified.
void tst_DesignerFiles::blobFieldFaults()
{
    QFETCH(QString, fault);
    DesignerForm f;
    f.label(f.band("Detail", 0), "A", QRect(12, 14, 60, 20));
    f.designer->SetModified(true);
    if (fault == "none") {
        QVERIFY(!f.designer->SaveToBlobField(nullptr));
    } else {
        MemoryDataSet *table = blobTable(&f.form, true);
        auto *blob = qobject_cast<TBlobField *>(table->fieldByName("Body"));
        f.questions.answerMessage(UserInteraction::Answer::Ok);
        QVERIFY(!f.designer->SaveToBlobField(blob));
        QCOMPARE(f.questions.questions().size(), 1);
        QCOMPARE(f.questions.questions().first().kind, UserInteraction::Kind::Error);
    }
    QVERIFY(f.designer->modified());
    QVERIFY(f.form.findComponent("A"));
    QVERIFY(f.unexpected.isEmpty());
}

void tst_DesignerFiles::userDataBlock_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<QByteArray>("loaded");   // what OnLoadReport receives; "-" not called
    QTest::newRow("a block comes back on load") << QByteArray("host\0data", 9) << true << QByteArray("host\0data", 9);
    QTest::newRow("nothing written, nothing stored") << QByteArray() << true << QByteArray("-");
    QTest::newRow("no handler, nothing stored") << QByteArray() << false << QByteArray("-");
    QTest::newRow("the largest block a file holds") << QByteArray(0xFFFF, 'x') << true << QByteArray(0xFFFF, 'x');
    // Cut to the 16-bit size it would come back damaged: left out, with a warning.
    QTest::newRow("a block too large is left out") << QByteArray(0x10000, 'x') << true << QByteArray("-");
}

// Expect: what OnSaveReport writes is stored with the report and given to OnLoadReport on
// the next load; nothing written means no block at all, and a block larger than a file
// holds is left out with a warning rather than stored cut short.
void tst_DesignerFiles::userDataBlock()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, handler);
    QFETCH(QByteArray, loaded);
    DesignerForm f;
    f.band("Detail", 0);
    if (handler)
        f.designer->OnSaveReport.setHandler([&](QIODevice *stream) {
            QVERIFY(stream->isWritable());
            QCOMPARE(stream->size(), 0);
            stream->write(written);
        });
    const bool tooLarge = written.size() > 0xFFFF;
    if (tooLarge)
        f.questions.answerMessage(UserInteraction::Answer::Ok);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QVERIFY(f.designer->SaveToStream(file));
    QCOMPARE(f.questions.questions().size(), tooLarge ? 1 : 0);
    if (tooLarge)
        QCOMPARE(f.questions.questions().first().kind, UserInteraction::Kind::Warning);
    QVERIFY(f.unexpected.isEmpty());

    DesignerForm g;
    QByteArray received("-");
    g.designer->OnLoadReport.setHandler([&](QIODevice *stream) { received = stream->readAll(); });
    file.close();
    file.open(QIODevice::ReadOnly);
    QVERIFY(g.designer->LoadFromStream(file));
    QCOMPARE(received, loaded);
}

// Expect: the undo snapshot of a change does not ask the host for its user data block.
void tst_DesignerFiles::snapshotIsNoSave()
{
    DesignerForm f;
    f.band("Detail", 0);
    int asked = 0;
    f.designer->OnSaveReport.setHandler([&](QIODevice *) { ++asked; });
    f.designer->SetModified(true);
    QVERIFY(f.designer->canUndo());
    QCOMPARE(asked, 0);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QVERIFY(f.designer->SaveToStream(file));
    QCOMPARE(asked, 1);
}

// Expect: a parameter value typed for a preview is put back before every kind of save, so
// the saved report asks again on its next run.
void tst_DesignerFiles::saveForgetsTypedParameters()
{
    QTemporaryDir data;
    DemoDatabaseOptions small;
    small.bookings = 5;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(data.path(), small);

    for (const bool toFile : {false, true}) {
        DesignerForm f;
        auto *query = new TDBISAMQuery(&f.form);
        query->setName("Rooms");
        query->setDatabaseName(data.path());
        query->setSqlText("SELECT * FROM 'bookings.DAT' WHERE Room = :Room");
        query->paramByName("Room").setBound(true);
        auto *source = new TDataSource(&f.form);
        source->setName("RoomsSource");
        source->setDataSet(query);
        f.questions.answerInput("A1");
        QVERIFY(f.designer->PrepareQueryParameters());
        QCOMPARE(query->params().at(0).asString(), QString("A1"));

        QTemporaryDir dir;
        if (toFile) {
            QVERIFY(f.designer->SaveToFile(dir.filePath("p.QR2")));
        } else {
            QBuffer file;
            file.open(QIODevice::WriteOnly);
            QVERIFY(f.designer->SaveToStream(file));
        }
        QVERIFY2(query->params().at(0).isNull(), toFile ? "file" : "stream");
        QVERIFY(f.designer->parameterSnapshot().isEmpty());
        QVERIFY(f.unexpected.isEmpty());
    }
}

QTEST_MAIN(tst_DesignerFiles)
#include "tst_designerfiles.moc"
