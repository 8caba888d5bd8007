/*
 * Checks that PictureDecoding and TPicture draw what a picture's bytes hold themselves and nothing
 * an SVG links to on disk. A red PNG is first written to a temporary folder that the tests share,
 * and the marker <secret> in a picture's bytes is swapped for that file's path just before
 * decoding. The middle pixel then gives the verdict: red for drawn content, clear for a picture
 * whose link stayed empty, none for bytes that give no image. The same bytes go through memory, a
 * file and a stored report stream, and the last test covers paths that are not ordinary files.
 */
#include "engine/picture.h"
#include "engine/picturedecoding.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

// Pictures a report shows are self-contained: an SVG never pulls a file from the disk (or
// anywhere else) into the page, while what it holds itself still shows.
class tst_PictureDecoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hostilePictures_data();
    void hostilePictures();
    void streamDataIsDecodedTheSameWay();
    void pictureFilesAreBounded();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // An SVG of 20 x 20 pixels holding `inner`.
    static QByteArray svg(const QByteArray &inner, const QByteArray &prolog = QByteArray())
    {
        // The prolog goes first because an XML declaration or DOCTYPE must stand ahead of the root
        // element.
        return prolog + "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                        "width=\"20\" height=\"20\">" + inner + "</svg>";
    }
    QByteArray redPng() const
    {
        // RGB32 has no transparency and PNG is lossless, so the decoded pixel compares equal to
        // Qt::red.
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        return bytes;
    }

    QTemporaryDir m_dir;
};

void tst_PictureDecoding::initTestCase()
{
    // Qt Test runs this before the other tests; the QFile destructor closes the file, so its bytes
    // are on disk by then.
    QFile secret(path("secret.png"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write(redPng());
}

void tst_PictureDecoding::hostilePictures_data()
{
    QTest::addColumn<QByteArray>("bytes");     // "<secret>" is the red picture file's path
    QTest::addColumn<QString>("expected");    // the middle pixel: "red", "clear" or "none"
    // The tag is left open so that each row can add its own link and close it.
    const QByteArray image = "<image x=\"0\" y=\"0\" width=\"20\" height=\"20\" ";
    const QByteArray pngData = "data:image/png;base64," + redPng().toBase64();
    const QByteArray svgWithLink = svg(image + "xlink:href=\"<secret>\"/>");
    QTest::newRow("image by path") << svgWithLink << "clear";
    QTest::newRow("image by file address") << svg(image + "xlink:href=\"file://<secret>\"/>") << "clear";
    QTest::newRow("image by plain href") << svg(image + "href=\"<secret>\"/>") << "clear";
    // The test also saves these bytes as picture.svg in the folder of secret.png, where the bare
    // name would match a neighbouring file.
    QTest::newRow("image by relative path") << svg(image + "xlink:href=\"secret.png\"/>") << "clear";
    QTest::newRow("image inside a group") << svg("<g>" + image + "xlink:href=\"<secret>\"/></g>") << "clear";
    QTest::newRow("image in a definition used")
        << svg("<defs>" + image + "id=\"i\" xlink:href=\"<secret>\"/></defs><use xlink:href=\"#i\"/>") << "clear";
    QTest::newRow("nested SVG as data with a link")
        << svg(image + "xlink:href=\"data:image/svg+xml;base64," + svgWithLink.toBase64() + "\"/>") << "clear";
    QTest::newRow("nested SVG claiming to be PNG")
        << svg(image + "xlink:href=\"data:image/png;base64," + svgWithLink.toBase64() + "\"/>") << "clear";
    QTest::newRow("external entity") << svg("<text>&x;</text>" + image + "xlink:href=\"<secret>\"/>",
                                            "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"<secret>\">]>")
                                     << "clear";
    // This is the same red bitmap as in the file, so the row shows that an embedded image does
    // reach the middle pixel.
    QTest::newRow("own bitmap as data shows") << svg(image + "xlink:href=\"" + pngData + "\"/>") << "red";
    QTest::newRow("own drawing shows") << svg("<rect width=\"20\" height=\"20\" fill=\"red\"/>") << "red";
    // Both stops are red, so the middle pixel is exactly red wherever it falls on the gradient.
    QTest::newRow("own gradient shows")
        << svg("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"red\"/>"
               "</linearGradient></defs><rect width=\"20\" height=\"20\" fill=\"url(#g)\"/>") << "red";
    QTest::newRow("not well-formed") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect") << "none";
    QTest::newRow("plain bitmap") << redPng() << "red";
    QTest::newRow("no picture") << QByteArray("hello") << "none";
}

namespace {
QString middleOf(const QImage &image)
{
    // Must come first, since a null image has no pixel to read; a 20 x 20 picture is sampled at
    // (10, 10).
    if (image.isNull())
        return QStringLiteral("none");
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c.alpha() == 0)
        return QStringLiteral("clear");
    // Another colour comes back as text, such as #ff0000ff for blue, so a failed comparison shows
    // what was drawn.
    return c == QColor(Qt::red) ? QStringLiteral("red") : c.name(QColor::HexArgb);
}
} // namespace

void tst_PictureDecoding::hostilePictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    bytes.replace("<secret>", QFile::encodeName(path("secret.png")));
    QCOMPARE(middleOf(PictureDecoding::decode(bytes)), expected);
    // The same from a file the report names.
    QFile file(path("picture.svg"));
    // Each row reuses this name, so the previous row's bytes have to go.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // The name ends in .svg even for the PNG row, which must still come out red.
    QCOMPARE(middleOf(PictureDecoding::readFile(path("picture.svg"))), expected);
}

// Expect: a picture stored in a report (class name, byte count, file image) is decoded
// the same way: its SVG link shows nothing of the file.
void tst_PictureDecoding::streamDataIsDecodedTheSameWay()
{
    // The blue square covers only the top left corner: blue at (1, 1) proves the SVG was rendered,
    // so the clear middle is not just an undrawn picture.
    QByteArray bytes = svg("<image width=\"20\" height=\"20\" xlink:href=\"<secret>\"/>"
                           "<rect width=\"5\" height=\"5\" fill=\"blue\"/>");
    bytes.replace("<secret>", QFile::encodeName(path("secret.png")));
    QByteArray data;
    // The 8 is the length of the class name that follows.
    data.append(char(8)).append("TPicture");
    // The byte count takes four bytes, lowest first: 300 would be stored as 2C 01 00 00.
    const quint32 size = qToLittleEndian(quint32(bytes.size()));
    data.append(reinterpret_cast<const char *>(&size), 4).append(bytes);
    TPicture picture;
    QVERIFY(picture.setStreamData(data));
    QCOMPARE(middleOf(picture.image()), QStringLiteral("clear"));
    QCOMPARE(picture.image().pixelColor(1, 1), QColor(Qt::blue));
    QVERIFY(picture.loadFromData(bytes));
    QCOMPARE(middleOf(picture.image()), QStringLiteral("clear"));
}

// Expect: a picture file named by a report that is a FIFO, a device or a folder is
// refused at once with its reason.
void tst_PictureDecoding::pictureFilesAreBounded()
{
    // Opening a FIFO for reading normally waits for a writer, so the refusal has to come before
    // such an open or the test would hang.
    QVERIFY(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600) == 0);
    for (const QString &name : {path("pipe.png"), QStringLiteral("/dev/zero"), m_dir.path()}) {
        QString problem;
        QVERIFY(PictureDecoding::readFile(name, &problem).isNull());
        QCOMPARE(problem, QStringLiteral("it is not a regular file"));
    }
    TPicture picture;
    QVERIFY(!picture.loadFromFile(path("pipe.png")));
    QString problem;
    QVERIFY(PictureDecoding::readFile(path("missing.png"), &problem).isNull());
    QCOMPARE(problem, QStringLiteral("it does not exist"));
}

QTEST_MAIN(tst_PictureDecoding)
#include "tst_picturedecoding.moc"
