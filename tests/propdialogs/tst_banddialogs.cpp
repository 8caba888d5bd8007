#include "propdialogsfixture.h"

#include "widgets/expressioneditor.h"

// The band dialogs: the type rules, the page-number boxes, the band lists of any length
// and the engine's refusals.
class tst_BandDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { registerProgramClasses(); }
    void cleanup() { setExpressionEditor({}); }

    // Expect: a band changed to the title type loses every option a title cannot have.
    void titleLosesPageOptions()
    {
        DesignerForm f;
        TVARazeraBand *band = f.band(QStringLiteral("Detail"), 0);
        band->setBandType(QR::rbGroupFooter);
        band->setForceNewPage(true);
        band->setForceNewColumn(true);
        band->setNotOnFirstPage(true);
        band->setNotOnLastPage(true);
        band->setPageStep(2);
        QVERIFY(editWith(f, band, [](QDialog *d) {
            widget<QComboBox>(d, QStringLiteral("TypeComboBox"))->setCurrentIndex(0);
            QVERIFY(!widget<QCheckBox>(d, QStringLiteral("ForceNewPageCheckBox"))->isEnabled());
            clickOk(d);
        }));
        QCOMPARE(band->bandType(), QR::rbTitle);
        QVERIFY(!band->forceNewPage());
        QVERIFY(!band->forceNewColumn());
        QVERIFY(!band->notOnFirstPage());
        QVERIFY(!band->notOnLastPage());
        QCOMPARE(band->pageStep(), 0);
    }

    // Expect: the odd and even boxes show and store the page rule as the table says;
    // both checked store odd.
    void oddAndEvenPages_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("oddShown");
        QTest::addColumn<bool>("evenShown");
        QTest::addColumn<bool>("odd");
        QTest::addColumn<bool>("even");
        QTest::addColumn<int>("storedStart");
        QTest::addColumn<int>("storedStep");
        QTest::newRow("start 0 step 2 is odd") << 0 << 2 << true << false << true << false << 1 << 2;
        QTest::newRow("start 2 step 2 is even") << 2 << 2 << false << true << false << true << 2 << 2;
        QTest::newRow("every page") << 0 << 0 << false << false << false << false << 0 << 0;
        QTest::newRow("both checked store odd") << 0 << 0 << false << false << true << true << 1 << 2;
        QTest::newRow("other rule is cleared") << 3 << 5 << false << false << false << false << 0 << 0;
    }
    void oddAndEvenPages()
    {
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(bool, oddShown);
        QFETCH(bool, evenShown);
        QFETCH(bool, odd);
        QFETCH(bool, even);
        QFETCH(int, storedStart);
        QFETCH(int, storedStep);
        DesignerForm f;
        TVARazeraBand *band = f.band(QStringLiteral("Footer"), 0);
        band->setBandType(QR::rbPageFooter);
        band->setStartPageNum(start);
        band->setPageStep(step);
        QVERIFY(editWith(f, band, [&](QDialog *d) {
            auto *oddBox = widget<QCheckBox>(d, QStringLiteral("OddPagesCheckBox"));
            auto *evenBox = widget<QCheckBox>(d, QStringLiteral("EvenPagesCheckBox"));
            QCOMPARE(oddBox->isChecked(), oddShown);
            QCOMPARE(evenBox->isChecked(), evenShown);
            oddBox->setChecked(odd);
            evenBox->setChecked(even);
            clickOk(d);
        }));
        QCOMPARE(band->startPageNum(), storedStart);
        QCOMPARE(band->pageStep(), storedStep);
    }

    // Expect: the link list offers every other band (a nameless one as "-?-") and a link
    // the engine refuses is skipped while the rest is written.
    void linkList()
    {
        DesignerForm f;
        TVARazeraBand *a = f.band(QStringLiteral("A"), 0);
        TVARazeraBand *b = f.band(QStringLiteral("B"), 100);
        auto *nameless = new TVARazeraBand(&f.form);
        nameless->setParentPanel(f.report);
        auto *child = f.place<TVARazeraChildBand>(f.report, QStringLiteral("C"), QRect(0, 200, 600, 20));
        child->setParentBand(a);
        QVERIFY(editWith(f, a, [](QDialog *d) {
            auto *list = widget<QComboBox>(d, QStringLiteral("LinkComboBox"));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QCOMPARE(items, (QStringList{QStringLiteral("(NONE)"), QStringLiteral("B"), QStringLiteral("-?-"),
                                         QStringLiteral("C")}));
            list->setCurrentIndex(1);
            clickOk(d);
        }));
        QCOMPARE(a->linkBand(), b);
        // A parent that would make a cycle (D hangs under C) is refused by the engine; the
        // other settings still go through.
        auto *grandChild = f.place<TVARazeraChildBand>(f.report, QStringLiteral("D"), QRect(0, 300, 600, 20));
        grandChild->setParentBand(child);
        QVERIFY(editWith(f, child, [](QDialog *d) {
            auto *parents = widget<QComboBox>(d, QStringLiteral("ParentComboBox"));
            parents->setCurrentIndex(parents->findText(QStringLiteral("D")));
            widget<QCheckBox>(d, QStringLiteral("ForceNewPageCheckBox"))->setChecked(true);
            clickOk(d);
        }));
        QCOMPARE(child->parentBand(), a);
        QVERIFY(child->forceNewPage());
    }

    // Expect: the sub-detail's header and footer lists hold every plain band however
    // many there are, and the chosen one is stored (no table of fixed size).
    void subDetailListsOfAnyLength()
    {
        DesignerForm f;
        for (int i = 0; i < 80; ++i)
            f.band(QStringLiteral("Band%1").arg(i), i * 10, 10);
        auto *sub = f.place<TVARazeraSubdetail>(f.report, QStringLiteral("Sub"), QRect(0, 900, 600, 20));
        auto *other = f.place<TVARazeraSubdetail>(f.report, QStringLiteral("Other"), QRect(0, 950, 600, 20));
        QVERIFY(editWith(f, sub, [](QDialog *d) {
            auto *header = widget<QComboBox>(d, QStringLiteral("HeaderComboBox"));
            QCOMPARE(header->count(), 81);
            header->setCurrentIndex(header->findText(QStringLiteral("Band79")));
            auto *master = widget<QComboBox>(d, QStringLiteral("MasterComboBox"));
            QCOMPARE(master->itemText(1), QStringLiteral("Report"));
            master->setCurrentIndex(master->findText(QStringLiteral("Other")));
            clickOk(d);
        }));
        QVERIFY(sub->headerBand());
        QCOMPARE(sub->headerBand()->name(), QStringLiteral("Band79"));
        QCOMPARE(sub->master(), other);
    }

    // Expect: the group band's two expressions go to their own properties, and the
    // builder's button is there but disabled while the program has no builder.
    void groupExpressions()
    {
        DesignerForm f;
        setExpressionEditor({});   // a program without the builder
        auto *group = f.place<TVARazeraGroup>(f.report, QStringLiteral("G"), QRect(0, 0, 600, 20));
        QVERIFY(editWith(f, group, [](QDialog *d) {
            QVERIFY(!widget<QPushButton>(d, QStringLiteral("GroupExpressionEditButton"))->isEnabled());
            widget<QLineEdit>(d, QStringLiteral("GroupExpressionEdit"))->setText(QStringLiteral("Room"));
            widget<QLineEdit>(d, QStringLiteral("ExpressionEdit"))->setText(QStringLiteral("Hours > 2"));
            clickOk(d);
        }));
        QCOMPARE(group->expression(), QStringLiteral("Room"));
        QCOMPARE(group->printCondition(), QStringLiteral("Hours > 2"));

        setExpressionEditor([](QWidget *, TQRDLoader *, QString &expression) {
            expression += QStringLiteral(" + 1");
            return true;
        });
        QVERIFY(editWith(f, group, [](QDialog *d) {
            widget<QPushButton>(d, QStringLiteral("GroupExpressionEditButton"))->click();
            clickOk(d);
        }));
        QCOMPARE(group->expression(), QStringLiteral("Room + 1"));
    }

    // Expect: Cancel leaves a band exactly as it was, frame and colour included.
    void cancelChangesNothing()
    {
        DesignerForm f;
        TVARazeraBand *band = f.band(QStringLiteral("Detail"), 0);
        band->setBandType(QR::rbDetail);
        f.questions.answerColor(Colors::clRed);
        QVERIFY(!editWith(f, band, [](QDialog *d) {
            widget<QCheckBox>(d, QStringLiteral("FrameTopCheckBox"))->click();
            widget<QLineEdit>(d, QStringLiteral("FrameWidthEdit"))->setText(QStringLiteral("4"));
            widget<QPushButton>(d, QStringLiteral("ColorButton"))->click();
            widget<QComboBox>(d, QStringLiteral("TypeComboBox"))->setCurrentIndex(0);
            clickCancel(d);
        }));
        QVERIFY(!band->frame()->drawTop());
        QCOMPARE(band->frame()->width(), 1);
        QCOMPARE(band->color(), Colors::clWhite);
        QCOMPARE(band->bandType(), QR::rbDetail);
        QVERIFY(!f.designer->modified());
    }
};

QTEST_MAIN(tst_BandDialogs)
#include "tst_banddialogs.moc"
