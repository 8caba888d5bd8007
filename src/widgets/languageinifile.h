#pragma once

#include <QList>
#include <QObject>
#include <QString>

class TSpeedyIniFile;

// Applies one section of a language file to a window. The window is the owner given to
// the constructor; FormName (the owner's object name at first) names the section.
//
// Keys of the section, for a window part with object name N:
//   <FormName>.Caption   the window's title
//   N.Caption            the part's text: an action's or button's text, a menu's or
//                        group box's title, a label's text, a tab page's tab text, a
//                        dock's or tool bar's title, or a published "Caption" property
//   N.Hint               its tool tip (an action's status tip too), or a published "Hint"
//   N.Item1, N.Item2 ... line by line: the entries of a combo box or list, the tabs of
//                        a tab widget, the radio buttons of a group box, the lines of a
//                        published "Items" list; line by line, whole catalogue lines
//                        ("key=text"), the published "RuntimeMessages" list
//                        a whole new text for a plain text editor or a published
//                        "Lines" list: Item1, Item2 ... up to the first missing one
// An empty or missing value never replaces anything, so a translation cannot empty a
// text, and lists are replaced line by line: a translation never adds or removes
// entries (except the lines of a text).
class TLanguageIniFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FormName READ formName WRITE setFormName)
    Q_PROPERTY(QString IniFileName READ iniFileName WRITE setIniFileName)

public:
    explicit TLanguageIniFile(QObject *window);

    QString formName() const { return m_formName; }
    void setFormName(const QString &name) { m_formName = name; }
    // Kept for hosts that record it; the translation does not use it.
    QString iniFileName() const { return m_iniFileName; }
    void setIniFileName(const QString &name) { m_iniFileName = name; }

    // Translates every named descendant of the window and then each of `extra` (window
    // parts that are not its QObject children, such as a designer engine with its
    // message catalogue). Without a FormName, says "Property "FormName" not set!" and
    // changes nothing.
    bool translate(const TSpeedyIniFile &reader, const QList<QObject *> &extra = {});

private:
    void translateObject(const TSpeedyIniFile &reader, QObject *object);

    QObject *m_window;
    QString m_formName;
    QString m_iniFileName;
};
