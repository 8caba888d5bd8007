#include "designerwindowdriver.h"
#include "programfixture.h"

#include "widgets/language.h"
#include "widgets/platformtexts.h"
#include "widgets/speedyinifile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The text Qt gives the Yes button of a message box in the language installed now.
QString yesButtonText()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

} // namespace

class tst_PlatformTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localeOfALanguageFile_data();
    void localeOfALanguageFile();
    void aGermanProgramAsksJaNein();
    void choosingTheBuiltInTextsGivesQtsEnglishBack();
};

void tst_PlatformTexts::localeOfALanguageFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("installed");
    QTest::newRow("the file names its locale") << "Meine.lng" << "[Language]\nLocale=\"de\"\n" << "de" << true;
    QTest::newRow("an older file is known by its name") << "Deutsch.lng" << "[RepFormDB]\n" << "de" << true;
    QTest::newRow("the name's case does not matter") << "DEUTSCH.LNG" << "" << "de" << true;
    QTest::newRow("the file's locale wins over its name") << "Deutsch.lng" << "[Language]\nLocale=\"fr\"\n" << "fr"
                                                          << true;
    QTest::newRow("an unknown name and no locale: none") << "Klingon.lng" << "[RepFormDB]\n" << "" << false;
    QTest::newRow("English needs no translation") << "English.lng" << "" << "en" << false;
    QTest::newRow("a locale that is none: nothing installed") << "Odd.lng" << "[Language]\nLocale=\"zz-nonsense\"\n"
                                                              << "zz-nonsense" << false;
}

// Expect: a language file stands for the locale it names, else the one its name says;
// Qt's translation of that locale is installed when Qt ships one.
void tst_PlatformTexts::localeOfALanguageFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, contents);
    QFETCH(QString, locale);
    QFETCH(bool, installed);
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents.toLatin1());
    file.close();
    TSpeedyIniFile reader;
    QCOMPARE(int(reader.loadFile(path)), int(TSpeedyIniFile::LoadResult::Loaded));
    QCOMPARE(PlatformTexts::localeOf(reader, path), locale);
    QCOMPARE(PlatformTexts::follow(locale), installed);
    QCOMPARE(PlatformTexts::installedLocale(), installed ? locale : QString());
    PlatformTexts::follow(QString());
    QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
}

// Expect: the program started in German shows German buttons in Qt's own message boxes
// from the start, before any window is built.
void tst_PlatformTexts::aGermanProgramAsksJaNein()
{
    ProgramFixture program(ProgramFolderContents().inLanguage(QStringLiteral("Deutsch.lng")));
    QCOMPARE(PlatformTexts::installedLocale(), QStringLiteral("de"));
    QCOMPARE(yesButtonText(), QStringLiteral("&Ja"));
}

// Expect: the user picks View ▸ Language ▸ English (built in): Qt's texts are English
// again at once; picking Deutsch makes them German.
void tst_PlatformTexts::choosingTheBuiltInTextsGivesQtsEnglishBack()
{
    ProgramFixture program(ProgramFolderContents().inLanguage(QStringLiteral("Deutsch.lng")));
    QStringList seen;
    DesignerWindowDriver user([&](TReportDesignerForm *window) {
        auto *languages = window->findChild<QMenu *>(QStringLiteral("LanguageMI"));
        QVERIFY(languages);
        const auto choose = [&](const QString &entryName) {
            Q_EMIT languages->aboutToShow();
            QAction *entry = languages->findChild<QAction *>(entryName);
            QVERIFY(entry);
            entry->trigger();
            seen << yesButtonText();
        };
        seen << yesButtonText();
        choose(QStringLiteral("LanguageBuiltIn"));
        choose(QStringLiteral("Language_Deutsch"));
    });
    program.program().run();
    QCOMPARE(seen, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Yes"), QStringLiteral("&Ja")}));
}

QTEST_MAIN(tst_PlatformTexts)
#include "tst_platformtexts.moc"
