#include "propdialogsfixture.h"
#include "../engine/metafilefixture.h"
#include "propdialogs/framedialog.h"
#include "widgets/expressioneditor.h"
#include "widgets/language.h"
#include "core/classregistry.h"
#include "core/frame.h"
#include "engine/picture.h"
#include "expressions/designerfunctions.h"
#include "expressions/variablestore.h"
#include <QAbstractButton>
#include <QBuffer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

// The image element's dialog and its picture: a file that is no usable picture is
// refused, a picture loads, and stored data no decoder reads (a Windows metafile) is kept
// byte for byte through the dialog, undo and the report file.
class tst_PictureDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { registerProgramClasses(); }
    void cleanup() { setExpressionEditor({}); }

    void badPictureIsRefused_data();
    void badPictureIsRefused();
    void pictureIsLoaded();
    void keptPicture_data();
    void keptPicture();
    void keptPictureSurvivesReportFile();
};

// Expect: a file that is not a usable picture is refused with a message naming it; the
// dialog stays open and the element keeps its picture and file name.
void tst_PictureDialog::badPictureIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("message");
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // The start of a PNG whose header claims 30000 x 30000 pixels.
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFF;
        for (const char c : bytes) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    const auto be32 = [](QByteArray &b, quint32 v) {
        for (int i = 3; i >= 0; --i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    QByteArray header("IHDR");
    be32(header, 30000);
    be32(header, 30000);
    header.append("\x08\x02\x00\x00\x00", 5);   // 8-bit RGB
    QByteArray huge("\x89PNG\r\n\x1a\n", 8);
    be32(huge, 13);
    huge.append(header);
    be32(huge, crc32(header));
    be32(huge, 0);   // an empty data chunk, where the header reading stops
    huge.append("IDAT");
    be32(huge, crc32("IDAT"));
    QTest::newRow("not a picture") << QByteArray("just some words") << "png" << "not a picture";
    QTest::newRow("truncated") << png.left(png.size() / 2) << "png" << "picture.png";
    QTest::newRow("enormous") << huge << "png" << "too large";
    QTest::newRow("metafile") << QByteArray("\xD7\xCD\xC6\x9A", 4) << "wmf" << "metafile";
    QTest::newRow("metafile under another name") << windowsMetafile() << "bmp" << "metafile";
    QByteArray enhanced("\x01\x00\x00\x00\x6c\x00\x00\x00", 8);   // header record, 108 bytes
    enhanced.append(QByteArray(32, '\0'));
    enhanced.append(" EMF");
    enhanced.append(QByteArray(64, '\0'));
    QTest::newRow("enhanced metafile under another name") << enhanced << "png" << "metafile";
}

void tst_PictureDialog::badPictureIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("picture.") + suffix);
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    DesignerForm f;
    auto *image = f.place<TVARazeraImage>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("I"), QRect(0, 0, 20, 20));
    QImage kept(2, 2, QImage::Format_RGB32);
    kept.fill(Qt::blue);
    image->picture()->setImage(kept);
    image->setFilename(QStringLiteral("old.bmp"));
    f.questions.setAcknowledgeNotices(true);
    bool stayedOpen = false;
    const bool result = editWith(f, image, [&](QDialog *d) {
        widget<QLineEdit>(d, QStringLiteral("FileEdit"))->setText(name);
        clickOk(d);
        stayedOpen = d->isVisible();
        clickCancel(d);
    });
    QVERIFY(!result);
    QVERIFY(stayedOpen);
    QVERIFY2(f.questions.messageTexts().join(QLatin1Char('\n')).contains(message), qPrintable(f.questions.messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(image->filename(), QStringLiteral("old.bmp"));
    QCOMPARE(image->picture()->image().pixelColor(0, 0), QColor(Qt::blue));
}

// Expect: a readable picture chosen through the file chooser is loaded on OK.
void tst_PictureDialog::pictureIsLoaded()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(name));
    DesignerForm f;
    auto *image = f.place<TVARazeraImage>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("I"), QRect(0, 0, 20, 20));
    f.questions.answerOpenFile(name);
    QVERIFY(editWith(f, image, [](QDialog *d) {
        widget<QPushButton>(d, QStringLiteral("FileButton"))->click();
        clickOk(d);
    }));
    QCOMPARE(image->filename(), name);
    QCOMPARE(image->picture()->image().size(), QSize(8, 6));
}

// Expect: an image element holding a picture kept as stored (a Windows metafile) shows
// in the dialog that it cannot be shown; OK without touching it and Cancel keep its bytes,
// a new file replaces them, Clear empties the picture; a metafile chosen in the file
// chooser is refused with a message and changes nothing.
void tst_PictureDialog::keptPicture_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("expected");   // kept, replaced or empty
    QTest::newRow("OK untouched") << "" << true << "kept";
    QTest::newRow("Cancel") << "" << false << "kept";
    QTest::newRow("new file") << "png" << true << "replaced";
    QTest::newRow("clear") << "clear" << true << "empty";
    QTest::newRow("clear, then cancel") << "clear" << false << "kept";
    QTest::newRow("metafile chosen") << "choose wmf" << true << "kept";
    QTest::newRow("metafile typed") << "type emf" << false << "kept";
}

void tst_PictureDialog::keptPicture()
{
    QFETCH(QString, action);
    QFETCH(bool, confirm);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("new.png"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(png));
    const QString wmf = dir.filePath(QStringLiteral("drawing.wmf"));
    const QString emf = dir.filePath(QStringLiteral("drawing.emf"));
    for (const QString &name : {wmf, emf}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(windowsMetafile());
    }
    DesignerForm f;
    auto *image = f.place<TVARazeraImage>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("I"), QRect(0, 0, 20, 20));
    QVERIFY(image->picture()->setStreamData(metafileStreamData()));
    image->setFilename(QStringLiteral("logo.wmf"));
    f.questions.setAcknowledgeNotices(true);
    if (action == QLatin1String("choose wmf"))
        f.questions.answerOpenFile(wmf);
    QString preview;
    QString fileText;
    bool stayedOpen = false;
    const bool result = editWith(f, image, [&](QDialog *d) {
        preview = widget<QLabel>(d, QStringLiteral("PreviewLabel"))->text();
        auto *file = widget<QLineEdit>(d, QStringLiteral("FileEdit"));
        if (action == QLatin1String("png"))
            file->setText(png);
        else if (action == QLatin1String("clear"))
            widget<QPushButton>(d, QStringLiteral("ClearButton"))->click();
        else if (action == QLatin1String("choose wmf"))
            widget<QPushButton>(d, QStringLiteral("FileButton"))->click();
        else if (action == QLatin1String("type emf"))
            file->setText(emf);
        fileText = file->text();
        if (action == QLatin1String("type emf")) {
            clickOk(d);
            stayedOpen = d->isVisible();
        }
        confirm ? clickOk(d) : clickCancel(d);
    });
    QCOMPARE(result, confirm);
    QVERIFY2(preview.contains(TPicture::notShownText()) && preview.contains(QStringLiteral("Windows metafile")),
             qPrintable(preview));
    const QString messages = f.questions.messageTexts().join(QLatin1Char('\n'));
    if (action.endsWith(QLatin1String("mf"))) {
        QVERIFY2(messages.contains(QStringLiteral("metafile")), qPrintable(messages));
        QCOMPARE(fileText, action == QLatin1String("type emf") ? emf : QStringLiteral("logo.wmf"));
    } else {
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }
    if (action == QLatin1String("type emf"))
        QVERIFY(stayedOpen);
    TPicture *held = image->picture();
    if (expected == QLatin1String("kept")) {
        QVERIFY(held->isKeptOnly());
        QCOMPARE(held->streamData(), metafileStreamData());
        QCOMPARE(image->filename(), QStringLiteral("logo.wmf"));
    } else if (expected == QLatin1String("replaced")) {
        QVERIFY(!held->isKeptOnly());
        QCOMPARE(held->image().size(), QSize(8, 6));
        QCOMPARE(image->filename(), png);
    } else {
        QVERIFY(held->isEmpty());
        QCOMPARE(image->filename(), QString());
    }
}

// Expect: a report file whose image holds a metafile loads and saves again with the
// picture's bytes as they were, and the undo snapshot taken by an edit keeps them too.
void tst_PictureDialog::keptPictureSurvivesReportFile()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.QR2"));
    const QString second = dir.filePath(QStringLiteral("second.QR2"));
    {
        DesignerForm f;
        auto *image = f.place<TVARazeraImage>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("Logo"),
                                              QRect(0, 0, 20, 20));
        QVERIFY(image->picture()->setStreamData(metafileStreamData()));
        QVERIFY(f.designer->SaveToFile(first));
    }
    DesignerForm g;
    QVERIFY(g.designer->LoadFromFile(first));
    auto *image = qobject_cast<TVARazeraImage *>(g.form.findComponent(QStringLiteral("Logo")));
    QVERIFY(image);
    QCOMPARE(image->picture()->streamData(), metafileStreamData());
    QVERIFY(editWith(g, image, [](QDialog *d) {
        widget<QCheckBox>(d, QStringLiteral("CenterCheckBox"))->click();
        clickOk(d);
    }));
    g.designer->Undo();
    image = qobject_cast<TVARazeraImage *>(g.form.findComponent(QStringLiteral("Logo")));
    QVERIFY(image);
    QVERIFY(!image->center());
    QCOMPARE(image->picture()->streamData(), metafileStreamData());
    QVERIFY(g.designer->SaveToFile(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray saved = b.readAll();
    QVERIFY(saved.contains(metafileStreamData()));
    QCOMPARE(saved, a.readAll());
    QVERIFY(g.unexpected.isEmpty());
}

QTEST_MAIN(tst_PictureDialog)
#include "tst_picturedialog.moc"
