#include "designerfixture.h"
#include "programfixture.h"

#include "core/classregistry.h"
#include "core/font.h"
#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "elements/designtextelements.h"
#include "platform/scripteduserinteraction.h"
#include "widgets/icons/icons.h"
#include "widgets/language.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <memory>

// The designer window's tool bar, element palette and property panel as the program
// builds them: every button a picture of its own with its hint, the buttons showing the
// state of the selection and of the insert tool, the palette keeping its captions, and
// the places of the bars kept from one start of the program to the next.
class tst_ToolbarsAndIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyCommandHasAPictureAndAHint_data();
    void everyCommandHasAPictureAndAHint();
    void noTwoCommandsShareAPicture();
    void kindsShowTheirPaletteEntrysPicture_data();
    void kindsShowTheirPaletteEntrysPicture();
    void everyKindTheProgramKnowsHasAPicture();
    void bandTypesHavePicturesOfTheirOwn();
    void germanHintsStayWhenButtonsChangeState();
    void styleButtonsFollowTheSelection_data();
    void styleButtonsFollowTheSelection();
    void alignmentButtonFollowsTheSelection_data();
    void alignmentButtonFollowsTheSelection();
    void paletteShowsTheInsertTool();
    void paletteKeepsItsCaptions_data();
    void paletteKeepsItsCaptions();
    void layoutSurvivesARestart();
    void barMenuAndViewMenuAgree_data();
    void barMenuAndViewMenuAgree();
    void malformedLayoutGivesTheDefault_data();
    void malformedLayoutGivesTheDefault();

private:
    void startProgram(const ProgramFolderContents &contents = {});
    DesignerWindow openWindow();
    QToolButton *button(const char *name) const
    {
        return m_window->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    TVARazeraLabel *label(const char *name) const
    {
        return qobject_cast<TVARazeraLabel *>(m_window->document()->form()->findComponent(QString::fromLatin1(name)));
    }
    QList<QToolButton *> commandButtons() const;

    std::unique_ptr<ProgramFixture> m_program;
    DesignerWindow m_window;
};

namespace {

// Every button of the three bars: bar, button, hint as stored.
struct Command {
    const char *bar;
    const char *button;
    const char *hint;
};
const Command kCommands[] = {
    {"ToolbarPanel", "NewSpeedButton", "create a new report"},
    {"ToolbarPanel", "LoadSpeedButton", "open a report"},
    {"ToolbarPanel", "SaveSpeedButton", "save current report"},
    {"ToolbarPanel", "PrintSpeedButton", "print report"},
    {"ToolbarPanel", "PreviewSpeedButton", "show preview"},
    {"ToolbarPanel", "CutSpeedButton", "cut to clipboard"},
    {"ToolbarPanel", "CopySpeedButton", "copy to clipboard"},
    {"ToolbarPanel", "PasteSpeedButton", "paste from clipboard"},
    {"ToolbarPanel", "SendToBackButton", "send element to back"},
    {"ToolbarPanel", "BringToFrontButton", "bring element to front"},
    {"ToolbarPanel", "LeftButton", "align left edges"},
    {"ToolbarPanel", "CenterHorizontalButton", "align horizontal centers"},
    {"ToolbarPanel", "ParentCenterHorizontalButton", "center horizontally"},
    {"ToolbarPanel", "HorizontalEqualButton", "equal space, horizontal"},
    {"ToolbarPanel", "RightButton", "align right edges"},
    {"ToolbarPanel", "TopButton", "align top edges"},
    {"ToolbarPanel", "CenterVerticalButton", "align vertical centers"},
    {"ToolbarPanel", "ParentCenterVerticalButton", "center vertically"},
    {"ToolbarPanel", "VerticalEqualButton", "equal space, vertical"},
    {"ToolbarPanel", "BottomButton", "align bottom edges"},
    {"ToolbarPanel", "SpeedButton7", "quit reportdesigner"},
    {"ElementPanel", "NormalSpeedButton", "select/move element"},
    {"ElementPanel", "BandSpeedButton", "add new band"},
    {"ElementPanel", "ChildSpeedbutton", "add new childband"},
    {"ElementPanel", "SubdetailSpeedButton", "add new subdetail band"},
    {"ElementPanel", "GroupSpeedButton", "add new group band"},
    {"ElementPanel", "LabelSpeedButton", "add new label"},
    {"ElementPanel", "MemoSpeedButton", "add new memo"},
    {"ElementPanel", "ImageSpeedButton", "add new image"},
    {"ElementPanel", "ShapeSpeedButton", "add new shape"},
    {"ElementPanel", "SysdataSpeedButton", "add new system field"},
    {"ElementPanel", "DBTextSpeedButton", "add new data field"},
    {"ElementPanel", "DBImageSpeedButton", "add new image from data field"},
    {"ElementPanel", "ExpressionSpeedButton", "add new expression-field"},
    {"ElementPanel", "RichtextSpeedButton", "add new richtext"},
    {"ElementPanel", "DBRichtextSpeedButton", "add new richtext from data field"},
    {"ElementPanel", "TeechartSpeedButton", "add new chart"},
    {"ElementPanel", "BarcodeSpeedButton", "add new barcode"},
    {"ElementPanel", "DBBarcodeSpeedButton", "add new barcode data field"},
    {"PropertyPanel", "BoldSpeedButton", "bold"},
    {"PropertyPanel", "ItalicSpeedButton", "italic"},
    {"PropertyPanel", "UnderlineSpeedButton", "underlined"},
    {"PropertyPanel", "FontColorSpeedbutton", "Font color"},
    {"PropertyPanel", "TextLeftAlignButton", "align left"},
    {"PropertyPanel", "TextCenterAlignButton", "align center"},
    {"PropertyPanel", "TextRightAlignButton", "align right"},
    {"PropertyPanel", "FrameSpeedButton", "Set frame"},
};

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Rendering {
    int drawn = 0;      // pixels the icon covers
    int distinct = 0;   // of those, pixels that stand out from the window colour by 3:1
};

// The icon drawn at `side` pixels over the window colour, as a tool bar shows it.
Rendering render(const QIcon &icon, int side, QColor window)
{
    const QImage alone = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage shown(alone.size(), QImage::Format_ARGB32);
    shown.fill(window);
    QPainter(&shown).drawImage(0, 0, alone);
    Rendering r;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            if (qAlpha(alone.pixel(x, y)) < 32)
                continue;
            ++r.drawn;
            if (contrast(QColor(shown.pixel(x, y)), window) >= 3.0)
                ++r.distinct;
        }
    return r;
}

QByteArray pictureBytes(const QIcon &icon)
{
    const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

QPalette paletteWithWindow(QColor window, QColor text)
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    return p;
}

QString areaName(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::TopToolBarArea: return QStringLiteral("top");
    case Qt::BottomToolBarArea: return QStringLiteral("bottom");
    case Qt::LeftToolBarArea: return QStringLiteral("left");
    case Qt::RightToolBarArea: return QStringLiteral("right");
    default: return QStringLiteral("none");
    }
}

// Where each bar is: "ToolbarPanel top, PropertyPanel top, ElementPanel left".
QString barPlaces(const TReportDesignerForm &w)
{
    QStringList places;
    for (const char *name : {"ToolbarPanel", "PropertyPanel", "ElementPanel"}) {
        auto *bar = w.findChild<QToolBar *>(QString::fromLatin1(name));
        places << QString::fromLatin1(name) + u' ' + (bar->isFloating() ? QStringLiteral("floating") : areaName(w.toolBarArea(bar)))
                      + (bar->isHidden() ? QStringLiteral(" hidden") : QString());
    }
    return places.join(QStringLiteral(", "));
}

} // namespace

void tst_ToolbarsAndIcons::startProgram(const ProgramFolderContents &contents)
{
    // One program at a time, as on the user's computer.
    if (m_window)
        m_window->document()->setModified(false);
    m_window.reset();
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>(contents);
    m_program->ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
}

DesignerWindow tst_ToolbarsAndIcons::openWindow()
{
    DesignerWindow w = m_program->newDesignerWindow();
    w->resize(1100, 800);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("the designer window was not shown");
    return w;
}

void tst_ToolbarsAndIcons::init()
{
    startProgram();
    m_window = openWindow();
    BuildSmallReport(*m_window->document());
}

void tst_ToolbarsAndIcons::cleanup()
{
    if (m_window)
        m_window->document()->setModified(false);
    m_window.reset();
    m_program.reset();
}

QList<QToolButton *> tst_ToolbarsAndIcons::commandButtons() const
{
    QList<QToolButton *> buttons;
    for (const Command &c : kCommands)
        buttons << button(c.button);
    return buttons;
}

void tst_ToolbarsAndIcons::everyCommandHasAPictureAndAHint_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    for (const Command &c : kCommands)
        QTest::newRow(c.button) << QString::fromLatin1(c.bar) << QString::fromLatin1(c.button) << QString::fromLatin1(c.hint);
}

// Expect: each button sits in its bar with its picture and its stored hint; the picture
// covers the button at 16 and 32 pixels and stands out from a light and a dark window;
// a menu entry that runs the same command shows the same picture.
void tst_ToolbarsAndIcons::everyCommandHasAPictureAndAHint()
{
    QFETCH(QString, bar);
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QToolButton *b = m_window->findChild<QToolButton *>(name);
    QVERIFY2(b, qPrintable(name));
    QCOMPARE(b->parent()->objectName(), bar);
    QVERIFY(!b->icon().isNull());
    QCOMPARE(b->toolTip(), hint);
    QCOMPARE(b->toolButtonStyle() == Qt::ToolButtonTextOnly, false);

    const QPalette before = QApplication::palette();
    struct Look {
        const char *name;
        QColor window;
        QColor text;
    };
    for (const Look &look : {Look{"light", QColor(0xef, 0xef, 0xef), Qt::black},
                             Look{"dark", QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xee)}}) {
        QApplication::setPalette(paletteWithWindow(look.window, look.text));
        const QColor window = b->palette().color(QPalette::Window);
        for (int side : {16, 32}) {
            const Rendering r = render(b->icon(), side, window);
            const QString where = QStringLiteral("%1 at %2 px on %3: %4 drawn, %5 distinct")
                                      .arg(name).arg(side).arg(QString::fromLatin1(look.name)).arg(r.drawn).arg(r.distinct);
            // At least a fifth of the square drawn, and a fifth of that clearly visible.
            QVERIFY2(r.drawn >= side * side / 5, qPrintable(where));
            QVERIFY2(r.distinct >= r.drawn / 5, qPrintable(where));
        }
    }
    QApplication::setPalette(before);

    // The tool bar's buttons share their menu entry's action; a palette button has an
    // entry of its own under Edit > New.
    QVERIFY(b->defaultAction());
    QCOMPARE(b->defaultAction()->icon().cacheKey(), b->icon().cacheKey());
    if (auto *entry = m_window->findChild<QAction *>(name + QStringLiteral("MI")))
        QCOMPARE(entry->icon().cacheKey(), b->icon().cacheKey());
}

// Expect: the pictures of any two commands differ.
void tst_ToolbarsAndIcons::noTwoCommandsShareAPicture()
{
    QHash<QByteArray, QString> seen;
    QStringList shared;
    for (QToolButton *b : commandButtons()) {
        QVERIFY(b);
        const QByteArray bytes = pictureBytes(b->icon());
        if (seen.contains(bytes))
            shared << seen.value(bytes) + QStringLiteral(" = ") + b->objectName();
        seen.insert(bytes, b->objectName());
    }
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));
}

void tst_ToolbarsAndIcons::kindsShowTheirPaletteEntrysPicture_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("button");
    const std::pair<const char *, const char *> kinds[] = {
        {"TVARazeraBand", "BandSpeedButton"},         {"TVARazeraChildBand", "ChildSpeedbutton"},
        {"TVARazeraSubdetail", "SubdetailSpeedButton"}, {"TVARazeraGroup", "GroupSpeedButton"},
        {"TVARazeraLabel", "LabelSpeedButton"},       {"TVARazeraMemo", "MemoSpeedButton"},
        {"TVARazeraImage", "ImageSpeedButton"},       {"TVARazeraShape", "ShapeSpeedButton"},
        {"TVARazeraSysdata", "SysdataSpeedButton"},   {"TVARazeraDBText", "DBTextSpeedButton"},
        {"TVARazeraDBImage", "DBImageSpeedButton"},   {"TVARazeraExpr", "ExpressionSpeedButton"},
        {"TVARazeraRichtext", "RichtextSpeedButton"}, {"TVARazeraDBRichtext", "DBRichtextSpeedButton"},
        {"TVARazeraChart", "TeechartSpeedButton"},    {"TVARazeraBarcode", "BarcodeSpeedButton"},
        {"TQRLabel", "LabelSpeedButton"},
    };
    for (const auto &[className, button] : kinds)
        QTest::newRow(className) << QString::fromLatin1(className) << QString::fromLatin1(button);
}

// Expect: an element or band kind shows the picture of the palette entry that inserts it.
void tst_ToolbarsAndIcons::kindsShowTheirPaletteEntrysPicture()
{
    QFETCH(QString, className);
    QFETCH(QString, button);
    const QIcon kind = elementKindIcon(className);
    QVERIFY(!kind.isNull());
    QCOMPARE(pictureBytes(kind), pictureBytes(m_window->findChild<QToolButton *>(button)->icon()));
}

// Expect: every design class the program registers, and the report itself, has a picture;
// a name that is no kind has none.
void tst_ToolbarsAndIcons::everyKindTheProgramKnowsHasAPicture()
{
    QStringList missing;
    for (const QString &name : ClassRegistry::instance().classNames())
        if (name.startsWith(QLatin1String("TVARazera")) && elementKindIcon(name).isNull())
            missing << name;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY(!elementKindIcon(m_window->document()->report()->className()).isNull());
    QVERIFY(elementKindIcon(QStringLiteral("TNoSuchThing")).isNull());
    QVERIFY(commandIcon(QStringLiteral("NoSuchButton")).isNull());
}

// Expect: each band type where it prints has a picture of its own; the kinds the palette
// inserts as bands of their own class show the palette's picture, and a type without a
// picture of its own the band's.
void tst_ToolbarsAndIcons::bandTypesHavePicturesOfTheirOwn()
{
    QHash<QByteArray, QString> seen;
    for (const char *type : {"rbTitle", "rbPageHeader", "rbColumnHeader", "rbDetail", "rbGroupHeader", "rbGroupFooter",
                             "rbSummary", "rbPageFooter", "rbChild", "rbSubDetail"}) {
        const QIcon icon = bandTypeIcon(QString::fromLatin1(type));
        QVERIFY2(!icon.isNull(), type);
        const QByteArray bytes = pictureBytes(icon);
        QVERIFY2(!seen.contains(bytes), qPrintable(seen.value(bytes) + QStringLiteral(" = ") + QLatin1String(type)));
        seen.insert(bytes, QString::fromLatin1(type));
    }
    QCOMPARE(pictureBytes(bandTypeIcon(QStringLiteral("rbGroupHeader"))), pictureBytes(button("GroupSpeedButton")->icon()));
    QCOMPARE(pictureBytes(bandTypeIcon(QStringLiteral("rbChild"))), pictureBytes(button("ChildSpeedbutton")->icon()));
    QCOMPARE(pictureBytes(bandTypeIcon(QStringLiteral("rbSubDetail"))), pictureBytes(button("SubdetailSpeedButton")->icon()));
    QCOMPARE(pictureBytes(bandTypeIcon(QStringLiteral("rbOverlay"))), pictureBytes(button("BandSpeedButton")->icon()));
}

// Expect: in German the tool bar's hints and the bars' titles are German, and a button
// keeps its German hint when the selection enables or disables it.
void tst_ToolbarsAndIcons::germanHintsStayWhenButtonsChangeState()
{
    startProgram(ProgramFolderContents().inLanguage(QStringLiteral("Deutsch.lng")));
    m_window = openWindow();
    BuildSmallReport(*m_window->document());
    const QString cut = QStringLiteral("in die Zwischenablage ausschneiden");
    QCOMPARE(button("CutSpeedButton")->toolTip(), cut);
    m_window->designer()->SelectComponent(true, label("RoomLabel"));
    QVERIFY(button("CutSpeedButton")->isEnabled());
    QCOMPARE(button("CutSpeedButton")->toolTip(), cut);
    m_window->designer()->SelectComponent(true, nullptr);
    QVERIFY(!button("CutSpeedButton")->isEnabled());
    QCOMPARE(button("CutSpeedButton")->toolTip(), cut);
    QCOMPARE(button("BoldSpeedButton")->toolTip(), QStringLiteral("fett"));
    QCOMPARE(m_window->findChild<QToolBar *>(QStringLiteral("ElementPanel"))->windowTitle(), QStringLiteral("Elementleiste"));
    QCOMPARE(m_window->findChild<QToolBar *>(QStringLiteral("ToolbarPanel"))->windowTitle(), QStringLiteral("Symbolleiste"));
    Language::setFileName(QString());
}

void tst_ToolbarsAndIcons::styleButtonsFollowTheSelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("style");   // Vcl::TFontStyle bit
    QTest::newRow("bold") << "BoldSpeedButton" << int(Vcl::fsBold);
    QTest::newRow("italic") << "ItalicSpeedButton" << int(Vcl::fsItalic);
    QTest::newRow("underline") << "UnderlineSpeedButton" << int(Vcl::fsUnderline);
}

// Expect: the style button is down while a label with that style is selected, and up for
// a label without it and for no selection.
void tst_ToolbarsAndIcons::styleButtonsFollowTheSelection()
{
    QFETCH(QString, button);
    QFETCH(int, style);
    TVARazeraLabel *room = label("RoomLabel");
    room->font()->setStyle(Vcl::TFontStyles(style));
    QToolButton *b = m_window->findChild<QToolButton *>(button);
    m_window->designer()->SelectComponent(true, room);
    QVERIFY(b->isChecked());
    m_window->designer()->SelectComponent(true, label("Heading"));
    QVERIFY(!b->isChecked());
    m_window->designer()->SelectComponent(true, room);
    QVERIFY(b->isChecked());
    m_window->designer()->SelectComponent(true, nullptr);
    QVERIFY(!b->isChecked());
}

void tst_ToolbarsAndIcons::alignmentButtonFollowsTheSelection_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("down");
    QTest::newRow("left") << int(Vcl::taLeftJustify) << "TextLeftAlignButton";
    QTest::newRow("center") << int(Vcl::taCenter) << "TextCenterAlignButton";
    QTest::newRow("right") << int(Vcl::taRightJustify) << "TextRightAlignButton";
}

// Expect: exactly the button of the selected label's alignment is down.
void tst_ToolbarsAndIcons::alignmentButtonFollowsTheSelection()
{
    QFETCH(int, alignment);
    QFETCH(QString, down);
    TVARazeraLabel *room = label("RoomLabel");
    room->setAlignment(Vcl::TAlignment(alignment));
    m_window->designer()->SelectComponent(true, label("Heading"));
    m_window->designer()->SelectComponent(true, room);
    for (const char *name : {"TextLeftAlignButton", "TextCenterAlignButton", "TextRightAlignButton"})
        QVERIFY2(button(name)->isChecked() == (down == QLatin1String(name)), name);
    // The button pressed sets the alignment, and stays down.
    QTest::mouseClick(button("TextRightAlignButton"), Qt::LeftButton);
    QCOMPARE(int(room->alignment()), int(Vcl::taRightJustify));
    QVERIFY(button("TextRightAlignButton")->isChecked());
    QVERIFY(!button("TextLeftAlignButton")->isChecked());
}

// Expect: the palette button of the tool chosen is down until the tool is used; then
// the select button is down again.
void tst_ToolbarsAndIcons::paletteShowsTheInsertTool()
{
    QVERIFY(button("NormalSpeedButton")->isChecked());
    QTest::mouseClick(button("LabelSpeedButton"), Qt::LeftButton);
    QVERIFY(button("LabelSpeedButton")->isChecked());
    QVERIFY(!button("NormalSpeedButton")->isChecked());
    QCOMPARE(m_window->designer()->designState(), 3);
    // Back to selecting, as Escape on the page does.
    m_window->designer()->SetDesignState(0);
    QVERIFY(button("NormalSpeedButton")->isChecked());
    QVERIFY(!button("LabelSpeedButton")->isChecked());
}

void tst_ToolbarsAndIcons::paletteKeepsItsCaptions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("label") << "" << "LabelSpeedButton" << "Label" << "add new label";
    QTest::newRow("select") << "" << "NormalSpeedButton" << "Select" << "select/move element";
    QTest::newRow("data image") << "" << "DBImageSpeedButton" << "Image from data field" << "add new image from data field";
    QTest::newRow("German label") << "Deutsch.lng" << "LabelSpeedButton" << "Text" << "neuen Text einfügen";
    QTest::newRow("German chart") << "Deutsch.lng" << "TeechartSpeedButton" << "Diagramm" << "neues Diagramm einfügen";
}

// Expect: a palette button shows its picture and caption, with its hint as tool tip, and
// keeps them after it was chosen and released, in English and in German.
void tst_ToolbarsAndIcons::paletteKeepsItsCaptions()
{
    QFETCH(QString, language);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    if (!language.isEmpty()) {
        startProgram(ProgramFolderContents().inLanguage(language));
        m_window = openWindow();
        BuildSmallReport(*m_window->document());
    }
    QToolButton *b = m_window->findChild<QToolButton *>(button);
    auto *palette = m_window->findChild<QToolBar *>(QStringLiteral("ElementPanel"));
    // Down the side, as a list of names.
    m_window->findChild<QAction *>(QStringLiteral("LeftElementPanelMI"))->trigger();
    QCOMPARE(palette->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    for (int use = 0; use < 2; ++use) {
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->isChecked());
        m_window->designer()->SetDesignState(0);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), hint);
    }
    // Along the top only the pictures show; the names come back down the side.
    m_window->findChild<QAction *>(QStringLiteral("TopElementPanelMI"))->trigger();
    QCOMPARE(palette->toolButtonStyle(), Qt::ToolButtonIconOnly);
    m_window->findChild<QAction *>(QStringLiteral("LeftElementPanelMI"))->trigger();
    QCOMPARE(b->text(), caption);
    QCOMPARE(palette->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    Language::setFileName(QString());
}

// Expect: bars moved by the user are where they left them after the program is ended and
// started again.
void tst_ToolbarsAndIcons::layoutSurvivesARestart()
{
    auto *tools = m_window->findChild<QToolBar *>(QStringLiteral("ToolbarPanel"));
    auto *palette = m_window->findChild<QToolBar *>(QStringLiteral("ElementPanel"));
    QVERIFY(tools->isMovable() && palette->isMovable());
    // Where a drag of their handles drops them.
    m_window->addToolBar(Qt::BottomToolBarArea, tools);
    m_window->addToolBar(Qt::RightToolBarArea, palette);
    const QString moved = barPlaces(*m_window);
    QVERIFY2(moved.contains(QLatin1String("ToolbarPanel bottom")) && moved.contains(QLatin1String("ElementPanel right")),
             qPrintable(moved));
    m_window->document()->setModified(false);
    QVERIFY(m_window->close());
    m_window.reset();
    QVERIFY(m_program->readFile(QStringLiteral("VARAZERA.INI")).contains(QLatin1String("ToolBars=")));

    m_program->restart();
    m_window = openWindow();
    QCOMPARE(barPlaces(*m_window), moved);
    // The palette's popup menu tells where it is now.
    QVERIFY(!m_window->findChild<QAction *>(QStringLiteral("LeftElementPanelMI"))->isChecked());
}

void tst_ToolbarsAndIcons::barMenuAndViewMenuAgree_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("viewEntry");
    QTest::addColumn<QString>("visibleEntry");   // in the bar's own popup menu; empty: none
    QTest::newRow("tool bar") << "ToolbarPanel" << "Toolbar1" << "";
    QTest::newRow("property panel") << "PropertyPanel" << "Fonttoolbar1" << "Visible1";
    QTest::newRow("palette") << "ElementPanel" << "Elementtoolbar1" << "VisibleElementPanelMI";
}

// Expect: a bar hidden and shown again from the window's menu of bars (a right click
// beside the bars) has its View entry, and its popup's "Visible", ticked as it is.
void tst_ToolbarsAndIcons::barMenuAndViewMenuAgree()
{
    QFETCH(QString, bar);
    QFETCH(QString, viewEntry);
    QFETCH(QString, visibleEntry);
    auto *b = m_window->findChild<QToolBar *>(bar);
    auto *view = m_window->findChild<QAction *>(viewEntry);
    auto *visible = visibleEntry.isEmpty() ? nullptr : m_window->findChild<QAction *>(visibleEntry);
    std::unique_ptr<QMenu> barMenu(m_window->createPopupMenu());
    QAction *entry = nullptr;
    for (QAction *a : barMenu->actions())
        if (a->text() == b->windowTitle())
            entry = a;
    QVERIFY(entry && entry->isChecked());
    entry->trigger();
    QVERIFY(b->isHidden());
    QVERIFY(!view->isChecked());
    QVERIFY(!visible || !visible->isChecked());
    view->trigger();
    QVERIFY(!b->isHidden());
    QVERIFY(b->toggleViewAction()->isChecked());
    QVERIFY(!visible || visible->isChecked());
}

void tst_ToolbarsAndIcons::malformedLayoutGivesTheDefault_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("not base64") << "!!! not a layout ###";
    QTest::newRow("other bytes") << QString::fromLatin1(QByteArray("a window layout of some other kind").toBase64());
    QTest::newRow("empty") << "";
    QTest::newRow("cut short") << "cut";   // filled in below from a real layout
    QTest::newRow("very long") << QString(20000, u'A');
}

// Expect: a stored layout the window cannot read leaves every bar where a first start
// puts it, and the window works.
void tst_ToolbarsAndIcons::malformedLayoutGivesTheDefault()
{
    QFETCH(QString, stored);
    const QString fresh = barPlaces(*m_window);
    if (stored == QLatin1String("cut")) {
        auto *tools = m_window->findChild<QToolBar *>(QStringLiteral("ToolbarPanel"));
        m_window->addToolBar(Qt::BottomToolBarArea, tools);
        const QByteArray real = m_window->saveState();
        stored = QString::fromLatin1(real.left(real.size() / 2).toBase64());
    }
    startProgram(ProgramFolderContents().withDesignerIni(QStringLiteral("[Window]\nToolBars=%1\n").arg(stored)));
    m_window = openWindow();
    QCOMPARE(barPlaces(*m_window), fresh);
    QTest::mouseClick(button("LabelSpeedButton"), Qt::LeftButton);
    QVERIFY(button("LabelSpeedButton")->isChecked());
}

QTEST_MAIN(tst_ToolbarsAndIcons)
#include "tst_toolbarsandicons.moc"
