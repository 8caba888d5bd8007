#pragma once

#include "inspectedproperty.h"
#include "propertylocks.h"

#include <QDockWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;
class QTreeWidget;
class PropertyEditor;
class TQRepDesigner;

// The object inspector: a dock beside the page that shows every published property of
// the selected elements, grouped, each with an editor that fits its type, and changes
// them on all selected elements at once (see applyPropertyEdit). It follows the
// selection and every change of the report made elsewhere (a drag, a dialog, Undo): when
// the rows stay the same only their values are shown anew, so a drag does not rebuild
// it; while it is hidden it waits until it is shown.
class ObjectInspector : public QDockWidget
{
    Q_OBJECT

public:
    // `rights` is asked at every refresh: the host may change them after the window is
    // built.
    ObjectInspector(TQRepDesigner *designer, std::function<InspectorRights()> rights, QWidget *parent = nullptr);

    const InspectedProperties &rows() const { return m_rows; }
    // The editor of the row with this path ("Font.Size"); null when none is shown.
    PropertyEditor *editor(const QString &path) const { return m_editors.value(path); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scheduleRefresh();
    void refresh();
    void rebuild();
    void showSubject();
    void edit(const QString &path, const QVariant &value);
    void openMore(const QString &path);
    QString lockText(const InspectedProperty &row) const;
    const InspectedProperty *row(const QString &path) const;
    QList<QObject *> selection() const;

    TQRepDesigner *m_designer;
    std::function<InspectorRights()> m_rights;
    QLabel *m_subjectIcon;
    QLabel *m_subject;
    QTreeWidget *m_tree;
    QTimer m_refresh;
    QList<QPointer<QObject>> m_elements;   // what the rows were made for
    InspectedProperties m_rows;
    QHash<QString, PropertyEditor *> m_editors;
};
