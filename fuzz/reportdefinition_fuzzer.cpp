// Feeds arbitrary bytes to the report definition reader, into one form that lives across
// inputs (so a damaged file must leave it able to take the next, and nothing of it may
// change what the next one loads to). Besides the sanitizers' findings, it stops on broken
// promises: what loads saves, what it saves loads and saves the same bytes again.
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
#include <QSet>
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

// Two forms for the process's life: the one the input loads into and the one its save
// loads into again. Reusing them costs a clearing per load, far less than making a form.
struct Fixtures
{
    Fixture first;
    Fixture again;
};

Fixtures &fixtures()
{
    static int argc = 1;
    static char name[] = "fuzz_report_definition";
    static char *argv[] = {name, nullptr};
    static Fixtures *f = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        static Silent silent;
        setUserInteraction(&silent);
        registerDataClasses();
        registerEngineClasses();
        registerElementClasses();
        registerReportFileClasses();
        dataFolder();
        return new Fixtures;
    }();
    return *f;
}
} // namespace

// A report's load makes and frees thousands of small blocks: the sanitizer's default
// quarantine of freed memory (256 MB) would keep every new block cold in the cache and cost
// more than the load. 16 MB still holds a freed block over many loads, so a use after a
// free is found. ASAN_OPTIONS given when it runs still win.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

namespace {

// The forms live across inputs, so a finding may need the inputs before it: with
// QUILLON_FUZZ_TRAIL=FILE every input is added to FILE (its length in four bytes, then
// its bytes), and QUILLON_FUZZ_REPLAY=FILE runs such a file's inputs in order, then ends
// (scripts/fuzz-reduce-trail.py finds the fewest that still fail).
void addToTrail(const std::uint8_t *data, std::size_t size)
{
    static FILE *trail = [] {
        const QByteArray path = qgetenv("QUILLON_FUZZ_TRAIL");
        return path.isEmpty() ? nullptr : std::fopen(path.constData(), "wb");
    }();
    if (!trail)
        return;
    const std::uint32_t length = std::uint32_t(size);
    std::fwrite(&length, sizeof length, 1, trail);
    std::fwrite(data, 1, size, trail);
    std::fflush(trail);
}

void runOne(const std::uint8_t *data, std::size_t size);

bool replayTrail()
{
    const QByteArray path = qgetenv("QUILLON_FUZZ_REPLAY");
    if (path.isEmpty())
        return false;
    FILE *trail = std::fopen(path.constData(), "rb");
    expect(trail != nullptr, "the trail to replay opens");
    std::uint32_t length = 0;
    int count = 0;
    while (std::fread(&length, sizeof length, 1, trail) == 1) {
        QByteArray bytes(qsizetype(length), '\0');
        expect(std::fread(bytes.data(), 1, length, trail) == length, "the trail holds whole inputs");
        runOne(reinterpret_cast<const std::uint8_t *>(bytes.constData()), length);
        ++count;
    }
    std::fclose(trail);
    std::fprintf(stderr, "replayed %d inputs, no finding\n", count);
    return true;
}

// One load of the input, one save, one load of the save and its save: a report that loads
// saves, what it saves loads, and it saves the same bytes again.
void runOne(const std::uint8_t *data, std::size_t size)
{
    Fixtures &f = fixtures();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!f.first.load(bytes))
        return;
    const QByteArray saved = f.first.save();
    // Most mutations change nothing the reader keeps, so their saves repeat one already
    // loaded again: that load would only repeat itself.
    static QSet<QByteArray> checked;
    if (checked.contains(saved))
        return;
    expect(f.again.load(saved), "a saved report loads");
    expect(f.again.save() == saved, "a saved report saves the same again");
    if (checked.size() >= 20000)
        checked.clear();
    checked.insert(saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool replayed = replayTrail();
    if (replayed)
        std::exit(0);
    addToTrail(data, size);
    runOne(data, size);
    return 0;
}
