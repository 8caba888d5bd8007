#include "propdialogsfixture.h"

#include "propdialogs/framedialog.h"

#include "widgets/language.h"

#include "core/propertyaccess.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAbstractSlider>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

namespace {

// The controls a user works with: buttons, edits, lists, sliders, tab bars. Parts of a
// compound control (a combo box's edit, a scroll area's bars), tool bar buttons (reached
// through their menu entries) and a step edit's arrow buttons (the arrow keys in its edit)
// are not counted on their own.
bool isInputControl(QWidget *w, QWidget *dialog)
{
    const bool input = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
        || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractScrollArea *>(w)
        || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QTabBar *>(w);
    if (!input || !w->isVisibleTo(dialog) || !w->isEnabled())
        return false;
    for (QWidget *p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QAbstractScrollArea *>(p)
            || qobject_cast<QToolBar *>(p) || qobject_cast<StepEdit *>(p))
            return false;
    return true;
}

// The widget that takes the focus for `w`: the end of its focus proxies.
QWidget *focusTarget(QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Whether `w` types Tab as text; Ctrl+Tab leaves such an editor.
bool keepsTab(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return !edit->tabChangesFocus();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return !edit->tabChangesFocus();
    return false;
}

// The widgets that hold the focus, in turn, as Tab moves it from the first control of the
// chain until it comes back (or after as many presses as the dialog has widgets).
QList<QWidget *> tabWalk(QDialog *dialog)
{
    QList<QWidget *> visited;
    QWidget *first = dialog->nextInFocusChain();
    while (first != dialog
           && !((first->focusPolicy() & Qt::TabFocus) && first->isVisibleTo(dialog) && first->isEnabled()
                && !first->focusProxy()))
        first = first->nextInFocusChain();
    if (first == dialog)
        return visited;
    first->setFocus(Qt::TabFocusReason);
    const qsizetype limit = dialog->findChildren<QWidget *>().size() + 1;
    for (qsizetype i = 0; i < limit; ++i) {
        QWidget *now = QApplication::focusWidget();
        if (!now || (i > 0 && now == first))
            break;
        visited.append(now);
        QTest::keyClick(now, Qt::Key_Tab, keepsTab(now) ? Qt::ControlModifier : Qt::NoModifier);
    }
    return visited;
}

} // namespace

// Every dialog can be worked from the keyboard alone: Tab reaches every enabled control,
// each "&" in a caption is the only one with its letter in its dialog, and each label
// with one hands the focus to a control.
class tst_DialogKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { registerProgramClasses(); }
    void cleanup()
    {
        Language::setFileName(QString());
        Language::reset();
    }

    void keyboardComplete_data();
    void keyboardComplete();
};

// Each dialog as built and as the shipped German language file translates it (its
// captions bring their own accelerators).
void tst_DialogKeyboard::keyboardComplete_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("languageFile");
    const std::pair<const char *, const char *> dialogs[] = {
        {"label", "TVARazeraLabel"},
        {"data field", "TVARazeraDBText"},
        {"expression", "TVARazeraExpr"},
        {"system field", "TVARazeraSysdata"},
        {"memo", "TVARazeraMemo"},
        {"shape", "TVARazeraShape"},
        {"image", "TVARazeraImage"},
        {"database image", "TVARazeraDBImage"},
        {"rich text", "TVARazeraRichtext"},
        {"rich text field", "TVARazeraDBRichtext"},
        {"band", "TVARazeraBand"},
        {"child band", "TVARazeraChildBand"},
        {"group band", "TVARazeraGroup"},
        {"sub-detail band", "TVARazeraSubdetail"},
        {"report options", "TDesignQuickReport"},
        {"barcode", "TVARazeraBarcode"},
        {"chart", "TVARazeraChart"},
        {"frame", ""},
    };
    const QString german = QDir(qEnvironmentVariable("QUILLON_SOURCE_DIR")).filePath(QStringLiteral("languages/Deutsch.lng"));
    for (const auto &[row, className] : dialogs) {
        QTest::newRow(row) << QString::fromLatin1(className) << QString();
        QTest::newRow(qPrintable(QStringLiteral("%1, German").arg(QLatin1String(row))))
            << QString::fromLatin1(className) << german;
    }
}

void tst_DialogKeyboard::keyboardComplete()
{
    QFETCH(QString, className);
    QFETCH(QString, languageFile);
    Language::setFileName(languageFile);
    QCOMPARE(Language::reader() != nullptr, !languageFile.isEmpty());
    DesignerForm f;
    // Two datasets, so that the dialogs show their dataset lists as well.
    TDataSource *source = f.dataSource();
    f.dataSource(QStringLiteral("rooms"));
    std::unique_ptr<PropertyDialog> dialog;
    if (className.isEmpty()) {
        f.designer->SelectComponent(false, qobject_cast<TQRModelObject *>(subjectOf(f, QStringLiteral("TVARazeraLabel"))));
        dialog = std::make_unique<FrameDialog>(nullptr, *f.designer);
    } else {
        Component *subject = subjectOf(f, className);
        QVERIFY(subject);
        if (HasProperty(subject, QStringLiteral("DataSet")))
            SetObjectProperty(subject, QStringLiteral("DataSet"), source->dataSet());
        dialog = createPropertyDialog(nullptr, *f.designer, subject);
    }
    QVERIFY(dialog);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    const QList<QWidget *> visited = tabWalk(dialog.get());
    const QSet<QWidget *> reached(visited.cbegin(), visited.cend());
    QStringList unreached;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!isInputControl(w, dialog.get()) || reached.contains(focusTarget(w)))
            continue;
        // Tab stops at one button of a group of radio buttons; the arrows choose within it.
        if (auto *radio = qobject_cast<QRadioButton *>(w); radio && radio->autoExclusive()) {
            const auto siblings = radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
            if (std::any_of(siblings.cbegin(), siblings.cend(), [&](QRadioButton *r) { return reached.contains(r); }))
                continue;
        }
        unreached << QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
    }
    QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("not reached by Tab: ") + unreached.join(QStringLiteral(", "))));

    QStringList captions;
    QStringList labelsWithoutBuddy;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (mnemonic(label->text()).isNull())
            continue;
        if (!label->buddy())
            labelsWithoutBuddy << label->objectName();
        captions << label->text();
    }
    QVERIFY2(labelsWithoutBuddy.isEmpty(), qPrintable(labelsWithoutBuddy.join(QStringLiteral(", "))));
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        captions << button->text();
    for (QGroupBox *box : dialog->findChildren<QGroupBox *>())
        captions << box->title();
    // The menu bar's titles answer to the same Alt+letter as the controls.
    for (QMenuBar *bar : dialog->findChildren<QMenuBar *>())
        for (const QAction *action : bar->actions())
            captions << action->text();
    const QString clash = acceleratorClash(captions);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
}

QTEST_MAIN(tst_DialogKeyboard)
#include "tst_dialogkeyboard.moc"
