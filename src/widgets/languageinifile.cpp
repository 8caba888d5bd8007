/*
 * Puts the texts of one language file section into the named parts of a window. translate() sets
 * the title, then hands each descendant and each extra object to translateObject(), which reads
 * keys made of the object's name and a suffix, such as NewMI.Caption or AllEdit.Item1. The setters
 * for captions, hints, items and lines try a published property before the Qt class, so engine
 * objects and plain widgets share one path. An empty value leaves the existing text alone.
 */
#include "languageinifile.h"

#include "speedyinifile.h"

#include "core/propertyaccess.h"
#include "core/stringlist.h"
#include "platform/userinteraction.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Reads the keys of one window part.
class PartTexts
{
public:
    PartTexts(const TSpeedyIniFile &reader, const QString &section, const QString &name)
        : m_reader(reader), m_section(section), m_name(name) {}

    QString value(const QString &suffix) const { return m_reader.readString(m_section, m_name + suffix); }
    QString item(int n) const { return value(QStringLiteral(".Item") + QString::number(n)); }

private:
    // References only: reader, section and name must outlive this object. translateObject() builds
    // it on the stack beside the name it refers to.
    const TSpeedyIniFile &m_reader;
    const QString &m_section;
    const QString &m_name;
};

// A page of a tab widget sits in the tab widget's stack; its caption is its tab's text.
bool setTabPageCaption(QWidget *page, const QString &text)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    // Stays -1 for a widget that is no tab page, such as one without a parent or in a plain stack;
    // setCaption() then considers a window title.
    const int index = tabs ? tabs->indexOf(page) : -1;
    if (index < 0)
        return false;
    tabs->setTabText(index, text);
    return true;
}

void setCaption(QObject *object, const QString &text)
{
    // The first match wins, so an object that publishes Caption gets its text through that
    // property even when it is also a button or label.
    if (HasProperty(object, QStringLiteral("Caption")))
        SetStrProperty(object, QStringLiteral("Caption"), text);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(text);
    else if (auto *dock = qobject_cast<QDockWidget *>(object))
        dock->setWindowTitle(text);
    else if (auto *bar = qobject_cast<QToolBar *>(object))
        bar->setWindowTitle(text);   // shown when it floats and in the window's bar menu
    else if (auto *widget = qobject_cast<QWidget *>(object); widget && !setTabPageCaption(widget, text) && widget->isWindow())
        widget->setWindowTitle(text);
}

void setHint(QObject *object, const QString &text)
{
    if (HasProperty(object, QStringLiteral("Hint"))) {
        SetStrProperty(object, QStringLiteral("Hint"), text);
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        action->setToolTip(text);
        // Menus show no tool tips unless told to, so the status tip carries the hint for menu
        // entries.
        action->setStatusTip(text);
    } else if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->setToolTip(text);
    }
}

// Replaces line i by Item(i + 1) where that is given; the list keeps its length.
template<typename Set>
void replaceItems(const PartTexts &texts, int count, Set set)
{
    for (int i = 0; i < count; ++i) {
        // Keys count from 1, lists from 0. With three entries and only Item2 given, entry 1
        // changes while 0 and 2 keep their text; Item4 is never asked for.
        const QString text = texts.item(i + 1);
        if (!text.isEmpty())
            set(i, text);
    }
}

void translateItems(const PartTexts &texts, QObject *object)
{
    // The count comes from the object, so a list that is still empty gets nothing, and entries
    // added after translation keep their own text.
    if (auto *list = qobject_cast<TStringList *>(GetObjectProperty(object, QStringLiteral("Items")))) {
        replaceItems(texts, list->count(), [list](int i, const QString &t) { list->set(i, t); });
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        replaceItems(texts, combo->count(), [combo](int i, const QString &t) { combo->setItemText(i, t); });
    } else if (auto *list = qobject_cast<QListWidget *>(object)) {
        replaceItems(texts, list->count(), [list](int i, const QString &t) { list->item(i)->setText(t); });
    } else if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
        // A tab's text can also come from its page's Caption key, through setTabPageCaption().
        replaceItems(texts, tabs->count(), [tabs](int i, const QString &t) { tabs->setTabText(i, t); });
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        // Numbered by the group's child list, normally the order of creation, not by place on
        // screen. Buttons inside nested containers are not counted.
        const QList<QRadioButton *> radios = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        replaceItems(texts, int(radios.size()), [&radios](int i, const QString &t) { radios[i]->setText(t); });
    }
}

// Item1, Item2 ... up to the first missing or empty one; nothing when Item1 is missing.
QStringList itemRun(const PartTexts &texts)
{
    QStringList lines;
    // Item1, Item2 and Item4 give two lines, because the gap at Item3 ends the run.
    for (int n = 1;; ++n) {
        const QString text = texts.item(n);
        if (text.isEmpty())
            return lines;
        lines.append(text);
    }
}

void translateLines(const PartTexts &texts, QObject *object)
{
    if (auto *lines = qobject_cast<TStringList *>(GetObjectProperty(object, QStringLiteral("Lines")))) {
        // Unlike items, the whole text is replaced and may change its length. A memo without text
        // stays empty, and the test for Item1 keeps an empty run from wiping text the file does
        // not translate.
        if (lines->count() > 0 && !texts.item(1).isEmpty())
            lines->setLines(itemRun(texts));
    } else if (auto *editor = qobject_cast<QPlainTextEdit *>(object)) {
        if (!editor->document()->isEmpty() && !texts.item(1).isEmpty())
            editor->setPlainText(itemRun(texts).join(u'\n'));
    } else if (auto *editor = qobject_cast<QTextEdit *>(object)) {
        if (!editor->document()->isEmpty() && !texts.item(1).isEmpty())
            editor->setPlainText(itemRun(texts).join(u'\n'));
    }
}

void translateRuntimeMessages(const PartTexts &texts, QObject *object)
{
    // Takes the same ItemN keys as translateItems(), so an object that publishes both lists gets
    // the same texts in both.
    auto *messages = qobject_cast<TStringList *>(GetObjectProperty(object, QStringLiteral("RuntimeMessages")));
    if (!messages)
        return;
    replaceItems(texts, messages->count(), [messages](int i, const QString &t) { messages->set(i, t); });
}

} // namespace

// Created without a parent, so it never appears among the window's descendants that translate()
// walks.
TLanguageIniFile::TLanguageIniFile(QObject *window) : QObject(nullptr), m_window(window)
{
    // A null window leaves the form name empty, and translate() refuses to run until setFormName()
    // supplies one.
    if (window)
        m_formName = window->objectName();
}

bool TLanguageIniFile::translate(const TSpeedyIniFile &reader, const QList<QObject *> &extra)
{
    if (m_formName.isEmpty()) {
        userInteraction().showError(QStringLiteral("Property \"FormName\" not set!"));
        return false;
    }
    if (auto *window = qobject_cast<QWidget *>(m_window)) {
        // The form name is both section and key prefix: for DBOpenForm the title is
        // DBOpenForm.Caption in section DBOpenForm. It is set here because findChildren() does not
        // return the window itself.
        const QString title = reader.readString(m_formName, m_formName + QStringLiteral(".Caption"));
        if (!title.isEmpty())
            window->setWindowTitle(title);
    }
    if (m_window) {
        // Setting a text may replace a widget's inner parts, so the list is guarded.
        const QList<QObject *> found = m_window->findChildren<QObject *>();
        const QList<QPointer<QObject>> parts(found.cbegin(), found.cend());
        for (const QPointer<QObject> &part : parts) {
            // A part deleted by an earlier step reads as null here and is skipped.
            if (part)
                translateObject(reader, part.data());
        }
    }
    // These pointers are not guarded, so the objects must live through the whole call; a null
    // entry is skipped by translateObject().
    for (QObject *part : extra)
        translateObject(reader, part);
    // True even when no key matched; it only tells that a form name was set.
    return true;
}

void TLanguageIniFile::translateObject(const TSpeedyIniFile &reader, QObject *object)
{
    const QString name = object ? object->objectName() : QString();
    // Without a name the keys would be just ".Caption" or ".Item1", which belong to no part.
    if (name.isEmpty())
        return;
    const PartTexts texts(reader, m_formName, name);
    if (const QString caption = texts.value(QStringLiteral(".Caption")); !caption.isEmpty())
        setCaption(object, caption);
    if (const QString hint = texts.value(QStringLiteral(".Hint")); !hint.isEmpty())
        setHint(object, hint);
    // These three check for themselves whether the object has such a list or text, so they can be
    // called for every kind.
    translateItems(texts, object);
    translateLines(texts, object);
    translateRuntimeMessages(texts, object);
}
