#include "engine/page/pagemodel.h"
#include "engine/preview/previewwindow.h"
#include "export/exportoptions.h"
#include "export/window/exportdialog.h"
#include "export/window/windowlanguage.h"

#include "scriptedboxes.h"

#include "tst_fill_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// File > Save as... of the preview: the dialog driven through its controls as a user does,
// the file read back and compared with what the preview's pages show.
class tst_PreviewExport : public QObject
{
    Q_OBJECT

private:
    // Rooms and hours on a detail band, with the hours' sum in the summary.
    static void roomsReport(ReportFixture &f, int records)
    {
        MemoryDataSet *data = f.bookings(records);
        f.report->setDataSet(data);
        TQRBand *header = f.band(QR::rbColumnHeader, 20);
        f.label(header, QStringLiteral("Room"), 0, 2, 60);
        f.label(header, QStringLiteral("Hours"), 120, 2, 60);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("Room"), 0, 60);
        f.field(detail, data, QStringLiteral("Hours"), 120, 60);
        f.expr(f.band(QR::rbSummary, 20), QStringLiteral("SUM(Hours)"), 120);
    }

    // Runs `fill` on the export dialog once it is open, then clicks its OK; a dialog still
    // open after that is rejected so that a failure cannot hang the test.
    static void whenDialogOpens(const std::function<void(ExportDialog &)> &fill)
    {
        QTimer::singleShot(0, [fill] {
            auto *dialog = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            fill(*dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    // The rooms report of `records` records filled into a preview.
    struct FilledPreview {
        ReportFixture f;
        PreviewWindow w;
        explicit FilledPreview(int records)
        {
            roomsReport(f, records);
            QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);
        }
        // Save as..., with `fill` choosing in the dialog before its OK.
        void saveAs(const std::function<void(ExportDialog &)> &fill)
        {
            whenDialogOpens(fill);
            w.findChild<QToolButton *>(QStringLiteral("saveAsButton"))->click();
        }
    };

    static void chooseFormat(ExportDialog &d, ExportFormat format)
    {
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("FormatCombo"));
        combo->setCurrentIndex(combo->findData(int(format)));
    }

    // The texts of a page model's page, one line per band row (texts with the same top).
    static QStringList pageRows(const PageModel &pages)
    {
        QStringList rows;
        for (int p = 0; p < pages.pageCount(); ++p) {
            QMap<int, QStringList> byTop;
            for (const DrawItem &d : pages.page(p).items)
                if (d.kind == DrawKind::Text)
                    byTop[qRound(d.rect.top())] << d.text;
            for (const QStringList &row : std::as_const(byTop))
                rows << row.join(u',');
        }
        return rows;
    }

private Q_SLOTS:
    // Expect: Save as... with CSV writes a file whose records are the texts the pages
    // show, the header once, and the preview says where it saved.
    void savesCsvAsThePagesShow()
    {
        FilledPreview p(30);
        PreviewWindow &w = p.w;
        QVERIFY(w.pageCount() > 1);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rooms.csv"));
        ScriptedBoxes ui;
        ui->answerSaveFile(file);
        p.saveAs([](ExportDialog &d) {
            chooseFormat(d, ExportFormat::Csv);
            d.findChild<QPushButton *>(QStringLiteral("BrowseButton"))->click();
        });
        QVERIFY2(ui->failures().isEmpty(), qPrintable(ui->failures().join(u'\n')));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList records = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList shown = pageRows(*w.pages());
        // The column header prints on every page, the file has it once.
        for (qsizetype i = shown.size() - 1; i > 0; --i)
            if (shown[i] == shown.first())
                shown.removeAt(i);
        // The summary's sum stands in the Hours column.
        shown.last() = u',' + shown.last();
        QCOMPARE(records, shown);
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("statusLabel"))->text().startsWith(QLatin1String("Saved as")));
    }

    // Expect: the current page alone as PNG at the chosen resolution; the picture's size
    // is the page's at that resolution and no other page is written.
    void savesTheCurrentPageAsPng()
    {
        FilledPreview p(30);
        PreviewWindow &w = p.w;
        w.showPage(2);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("page.png"));
        ScriptedBoxes ui;
        p.saveAs([&](ExportDialog &d) {
            chooseFormat(d, ExportFormat::Png);
            d.findChild<QRadioButton *>(QStringLiteral("CurrentPageRadio"))->setChecked(true);
            d.findChild<QSpinBox *>(QStringLiteral("DpiSpin"))->setValue(144);
            d.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(file);
        });
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page-2.png")});
        const QSize size = QImageReader(dir.filePath(QStringLiteral("page-2.png"))).size();
        const QSizeF page = w.pages()->pageSize(1);
        QCOMPARE(size, QSize(qRound(page.width() * 2), qRound(page.height() * 2)));
    }

    // Expect: Cancel in the status line stops a running export; no file appears and the
    // status says so.
    void cancelLeavesNoFile()
    {
        FilledPreview p(600);
        PreviewWindow &w = p.w;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("all.svg"));
        ScriptedBoxes ui;
        p.saveAs([&](ExportDialog &d) {
            chooseFormat(d, ExportFormat::Svg);
            d.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(file);
            // Clicked once the export runs and looks at the window's events.
            QTimer::singleShot(1, [&w] {
                if (w.exporting())
                    w.findChild<QToolButton *>(QStringLiteral("cancelButton"))->click();
            });
        });
        QVERIFY(!w.exporting());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("statusLabel"))->text(),
                 QStringLiteral("Saving cancelled; no file was written"));
    }

    // Expect: pages shown without their fill have no records: the spreadsheet offers its
    // layout only, CSV is refused with a message, and nothing is written.
    void pagesWithoutRecordsOfferTheLayoutOnly()
    {
        auto pages = std::make_shared<PageModel>();
        PrintedPage p;
        p.size = QSizeF(300, 400);
        p.items << DrawItem::makeText(QRectF(20, 20, 200, 20), QStringLiteral("only page"), FontSpec(), 0xff000000);
        pages->appendPage(p);
        PreviewWindow w;
        w.setPages(pages);
        QTemporaryDir dir;
        ScriptedBoxes ui;
        ui->setAcknowledgeNotices(true);
        bool sheetModeLocked = false;
        whenDialogOpens([&](ExportDialog &d) {
            chooseFormat(d, ExportFormat::Xlsx);
            sheetModeLocked = !d.findChild<QComboBox *>(QStringLiteral("SheetModeCombo"))->isEnabled();
            chooseFormat(d, ExportFormat::Csv);
            d.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(dir.filePath(QStringLiteral("x.csv")));
        });
        w.findChild<QToolButton *>(QStringLiteral("saveAsButton"))->click();
        QVERIFY(sheetModeLocked);
        QCOMPARE(ui->messageTexts().size(), 1);
        QVERIFY(ui->messageTexts().first().contains(QStringLiteral("CSV needs the report's records")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Expect: the language the designer hands in reaches the dialog's captions and the
    // texts the saving shows.
    void speaksTheUsersLanguage()
    {
        FilledPreview p(5);
        QStringList sections;
        p.w.setWindowLanguage(WindowLanguage{
            [&sections](QWidget *window, const QString &section) {
                sections << section;
                window->setWindowTitle(QStringLiteral("Speichern unter"));
            },
            [](const QString &section, const QString &key, const QString &builtIn) {
                return section == QLatin1String("ExportForm") && key == QLatin1String("SavedAs")
                           ? QStringLiteral("Gespeichert als %1")
                           : builtIn;
            }});
        QTemporaryDir dir;
        QString title;
        ScriptedBoxes ui;
        p.saveAs([&](ExportDialog &d) {
            title = d.windowTitle();
            chooseFormat(d, ExportFormat::Html);
            d.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(dir.filePath(QStringLiteral("de.html")));
        });
        QCOMPARE(sections, QStringList{QStringLiteral("ExportForm")});
        QCOMPARE(title, QStringLiteral("Speichern unter"));
        QVERIFY(p.w.findChild<QLabel *>(QStringLiteral("statusLabel"))->text().startsWith(QLatin1String("Gespeichert als ")));
    }

    // Expect: saving over an existing file asks first; No keeps the file as it was.
    void replacingAFileAsksFirst()
    {
        FilledPreview p(5);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kept.html"));
        {
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        ScriptedBoxes ui;
        ui->answerMessage(UserInteraction::Answer::No);
        p.saveAs([&](ExportDialog &d) {
            chooseFormat(d, ExportFormat::Html);
            d.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(file);
        });
        QCOMPARE(ui->questions().size(), 1);
        QFile earlier(file);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }
};

QTEST_MAIN(tst_PreviewExport)
#include "tst_previewexport.moc"
