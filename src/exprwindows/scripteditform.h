#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QTabWidget;
class ScriptCodeEdit;
class TQRDLoader;

// "Script": edits the event scripts of the report or of one band, one page per event,
// each page the lines of the section "[Component.Event]" of the report's script list.
// The report has five events, a band the first two. The window never writes the script
// list itself: editedScript() gives the list as OK would leave it.
class TScriptEditForm : public QDialog
{
    Q_OBJECT

public:
    struct Event
    {
        const char *page;     // the page's caption
        const char *name;     // the event in the section header
    };
    static const QList<Event> &reportEvents();

    // `component` names the sections; `forReport` shows all five events.
    TScriptEditForm(QWidget *parent, TQRDLoader &report, const QString &component, bool forReport);

    int pageCount() const;
    ScriptCodeEdit *page(int index) const;
    // The script list with each shown event's section taken out and, when its page has
    // lines, appended again at the end in page order. Unchanged pages move nothing.
    QStringList editedScript() const;

    // Checks the current page's lines without running them; on a fault, selects its
    // line and tells the user. A long check can be stopped by pressing the button again.
    void check();
    // Opens the expression builder on the page's selection and puts what it gives there.
    void insertExpression();

    // Refused while a page holds a line beginning with "[": that line is shown.
    void accept() override;
    void reject() override;

private:
    TQRDLoader &m_report;
    QString m_component;
    QStringList m_original;
    QTabWidget *m_pages = nullptr;
    QList<ScriptCodeEdit *> m_edits;
    QPushButton *m_checkButton = nullptr;
    bool m_checking = false;
    bool m_stopCheck = false;
};
