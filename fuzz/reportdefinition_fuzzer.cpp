// Feeds arbitrary bytes to the report definition reader, into one form that lives across
// inputs (so a damaged file must leave it able to take the next). Besides the
// sanitizers' findings, it stops on broken promises: what loads saves, what it saves
// loads, and so on once more.
#include "reportfile/loader.h"
#include "reportfile/reportdefinition.h"
#include "reportfile/registerreportfile.h"

#include "core/form.h"
#include "data/database.h"
#include "data/databasestore.h"
#include "data/dbisamdataset.h"
#include "data/demodatabase.h"
#include "data/registerdata.h"
#include "elements/designquickreport.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "platform/userinteraction.h"

#include <QBuffer>
#include <QGuiApplication>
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

// Messages are counted, never shown; questions are cancelled.
class Silent final : public UserInteraction
{
public:
    Answer message(Kind, const QString &, Buttons, const QString &) override { return Answer::Cancel; }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &) override { return {}; }
    std::optional<qint32> chooseColor(qint32) override { return {}; }
};

// A small demo database, made once, that every dataset of every input reads: so filters,
// table names and query SQL from the input run against real tables. Its folder is the
// process's one folder and goes when the process ends; its store stays open for the
// process's life, so no input pays for opening the database again.
const QString &dataFolder()
{
    static QTemporaryDir dir;
    static const QString folder = []() -> QString {
        DemoDatabaseOptions small;
        small.bookings = 20;
        small.archived = 2;
        small.recurring = 2;
        DemoDatabase::create(dir.path(), small);
        return dir.path() + u'/';
    }();
    static const std::shared_ptr<DatabaseStore> store = TDBISAMDatabase::storeForLocation(folder);
    return folder;
}

struct Fixture
{
    Form form;
    TDesignQuickReport *report;
    TQRDLoader *loader;
    Fixture()
    {
        report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("QuickReport"));
        loader = new TQRDLoader(&form);
        loader->setName(QStringLiteral("Loader"));
        // Datasets from random bytes may name any folder or server; they all read the
        // demo folder instead.
        loader->BeforeOpenDataset.setHandler([](TDataSet *dataSet) {
            if (auto *d = qobject_cast<TDBISAMDataSet *>(dataSet))
                d->setDatabaseName(dataFolder());
        });
    }
    bool load(const QByteArray &bytes)
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return ReadReportDefinition(buffer, loader, true, QString(), report, &form);
    }
    QByteArray save()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        expect(WriteReportDefinition(buffer, loader, true, report, &form), "a loaded report saves");
        return buffer.data();
    }
};

Fixture &fixture()
{
    static int argc = 1;
    static char name[] = "fuzz_report_definition";
    static char *argv[] = {name, nullptr};
    static Fixture *f = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        static Silent silent;
        setUserInteraction(&silent);
        registerDataClasses();
        registerEngineClasses();
        registerElementClasses();
        registerReportFileClasses();
        dataFolder();
        return new Fixture;
    }();
    return *f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fixture &f = fixture();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!f.load(bytes))
        return 0;
    const QByteArray saved = f.save();
    Fixture again;
    expect(again.load(saved), "a saved report loads");
    Fixture third;
    expect(third.load(again.save()), "a report saved twice loads");
    return 0;
}
