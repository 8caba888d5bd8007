#include "designerfixture.h"
#include "programfixture.h"

#include "core/colors.h"
#include "core/font.h"
#include "core/propertyaccess.h"
#include "designer/engine/qrepdesigner.h"
#include "memorydataset.h"

#include "data/datasource.h"
#include "designer/mainwindow/datafieldwindow.h"
#include "designer/mainwindow/helpwindow.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "platform/scripteduserinteraction.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Things in the designer window that must simply work: the status line follows the
// selection where it is now, one element can be centred on its band, and the font colour
// button colours a shape's lines or, with nothing selected, the report's font.
class tst_DesignerSmallThings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void statusLineFollowsTheSelection();
    void oneElementCentresOnItsBand();
    void fontColourButton_data();
    void fontColourButton();
    void helpFitsItsWindowAndEscapeCloses();
    void datafieldWindowFollowsViewAndKeepsItsPlace();

private:
    TQRModelObject *element(const char *name) const
    {
        return qobject_cast<TQRModelObject *>(m_window->document()->form()->findComponent(QString::fromLatin1(name)));
    }
    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QString::fromLatin1(name)); }

    std::unique_ptr<ProgramFixture> m_program;
    ScriptedUserInteraction *m_ui = nullptr;
    DesignerWindow m_window;
};

void tst_DesignerSmallThings::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_ui = m_program->ui();
    m_ui->setAcknowledgeNotices(false);
    m_ui->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    m_window = m_program->newDesignerWindow();
    m_window->show();
    BuildSmallReport(*m_window->document());
    m_window->document()->report()->setUnits(QR::Pixels);
}

void tst_DesignerSmallThings::cleanup()
{
    if (m_ui)
        QCOMPARE(m_ui->pendingAnswers(), 0);
    m_window->document()->setModified(false);
    m_window.reset();
    m_ui = nullptr;
    m_program.reset();
}

// Expect: after an arrow key moves the element, X and the information show the new
// place; once nothing is selected, neither shows any element.
void tst_DesignerSmallThings::statusLineFollowsTheSelection()
{
    TQRModelObject *room = element("RoomLabel");
    m_window->designer()->SelectComponent(true, room);
    auto *x = m_window->findChild<QLabel *>(QStringLiteral("XPosLabel"));
    QVERIFY(x->text().startsWith(QStringLiteral("48 ")));
    QTest::keyClick(m_window->surface(), Qt::Key_Right);
    QCOMPARE(room->left(), 49);
    QVERIFY2(x->text().startsWith(QStringLiteral("49 ")), qPrintable(x->text()));
    QVERIFY2(m_window->statusMessage().contains(QStringLiteral("[Position: 49/")), qPrintable(m_window->statusMessage()));
    m_window->designer()->SelectComponent(true, nullptr);
    QCOMPARE(x->text(), QString());
    QCOMPARE(m_window->statusMessage(), QString());
}

// Expect: with one element selected, Edit ▸ Center on band is open and centres it.
void tst_DesignerSmallThings::oneElementCentresOnItsBand()
{
    TQRModelObject *room = element("RoomLabel");
    m_window->designer()->SelectComponent(true, room);
    QVERIFY(action("CenterOnBandMI")->isEnabled());
    QVERIFY(action("AlignCenterBandHorizontalMI")->isEnabled());
    action("AlignCenterBandHorizontalMI")->trigger();
    const int bandWidth = room->parentPanel()->width();
    QVERIFY2(qAbs(room->left() + room->width() / 2 - bandWidth / 2) <= 3,
             qPrintable(QStringLiteral("%1 + %2 in %3").arg(room->left()).arg(room->width()).arg(bandWidth)));
}

void tst_DesignerSmallThings::fontColourButton_data()
{
    QTest::addColumn<QString>("selected");
    QTest::newRow("a shape: its lines") << "Frame";
    QTest::newRow("nothing: the report's font") << "";
    QTest::newRow("a label: its text") << "RoomLabel";
}

// Expect: the colour chosen lands on the shape's pen, the report's font or the label's.
void tst_DesignerSmallThings::fontColourButton()
{
    QFETCH(QString, selected);
    TQRModelObject *target = selected.isEmpty() ? nullptr : element(qPrintable(selected));
    m_window->designer()->SelectComponent(true, target);
    m_ui->answerColor(Colors::clRed);
    action("FontColorSpeedbuttonAction")->trigger();
    qint64 colour = -1;
    if (!target)
        colour = m_window->document()->report()->font()->color();
    else if (QObject *pen = GetObjectProperty(target, QStringLiteral("Pen")))
        colour = GetOrdProperty(pen, QStringLiteral("Color"));
    else
        colour = GetFontProperty(target)->color();
    QCOMPARE(colour, qint64(Colors::clRed));
}

// Expect: every picture of the guide fits the help window's width, also after the window
// narrows; Escape closes the window.
void tst_DesignerSmallThings::helpFitsItsWindowAndEscapeCloses()
{
    HelpWindow *help = HelpWindow::showSection(QString(), m_window.get());
    QVERIFY(help && help->isVisible());
    for (int width : {760, 420}) {
        help->resize(width, 600);
        QCoreApplication::processEvents();
        const int room = help->browser()->viewport()->width();
        int pictures = 0;
        QTextDocument *doc = help->browser()->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (const QTextImageFormat f = it.fragment().charFormat().toImageFormat(); f.isValid()) {
                    ++pictures;
                    QVERIFY2(f.width() > 0 && f.width() <= room, qPrintable(QStringLiteral("%1 wide in %2").arg(f.width()).arg(room)));
                }
        QVERIFY(pictures > 0);
    }
    help->activateWindow();
    help->browser()->setFocus();
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

// Expect: the data-field window shows the report's fields beside the designer window,
// View ▸ "Data fields" hides and shows it, its own close button unticks the entry, and
// the place the user gave it comes back in the next window.
void tst_DesignerSmallThings::datafieldWindowFollowsViewAndKeepsItsPlace()
{
    auto *data = new MemoryDataSet(m_window->document()->form(), QStringLiteral("rooms"),
                                   {column(QStringLiteral("Room"), Db::ftString, 10)}, {});
    data->open();
    auto *source = new TDataSource(m_window->document()->form());
    source->setName(QStringLiteral("roomsSource"));
    source->setDataSet(data);
    m_window->designer()->RefreshDatafieldWindow();
    DatafieldWindow *fields = m_window->datafieldWindow();
    QVERIFY(fields->isVisible());
    QVERIFY(fields->isFloating());
    QCOMPARE(fields->list()->objectName(), QStringLiteral("DatafieldListbox"));
    QCOMPARE(fields->list()->count(), 2);
    QCOMPARE(fields->width(), 140);

    QAction *view = action("DatafieldsListbox");
    view->trigger();
    QVERIFY(!view->isChecked());
    QVERIFY(!fields->isVisible());
    view->trigger();
    QVERIFY(fields->isVisible());
    fields->close();
    QVERIFY(!view->isChecked());
    QVERIFY(!m_window->designer()->showDatafieldListbox());
    view->trigger();
    QVERIFY(fields->isVisible());

    fields->move(321, 234);
    const QPoint place = fields->pos();
    m_window->document()->setModified(false);
    m_window->close();
    m_window = m_program->newDesignerWindow();
    m_window->show();
    BuildSmallReport(*m_window->document());
    auto *again = new MemoryDataSet(m_window->document()->form(), QStringLiteral("rooms"),
                                    {column(QStringLiteral("Room"), Db::ftString, 10)}, {});
    again->open();
    auto *againSource = new TDataSource(m_window->document()->form());
    againSource->setName(QStringLiteral("roomsSource"));
    againSource->setDataSet(again);
    m_window->designer()->RefreshDatafieldWindow();
    QVERIFY(m_window->datafieldWindow()->isVisible());
    QCOMPARE(m_window->datafieldWindow()->pos(), place);
}

QTEST_MAIN(tst_DesignerSmallThings)
#include "tst_designersmallthings.moc"
