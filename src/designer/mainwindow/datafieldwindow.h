#pragma once

#include <QDockWidget>
#include <QPointer>

class QListWidget;
class QMainWindow;
class TQRepDesigner;

// The designer's data-field window: a narrow window on top of the designer window that
// lists the data-field lines of the report's datasets (a heading per dataset, then its
// fields), from which the user drags a field onto a band. It floats where
// DatafieldListWindowLayoutFor puts it until the user moves it or docks it at a side of
// the window; the window's settings keep that place.
//
// It shows the engine's list and follows it: the engine rebuilds the lines when datasets
// change and says whether the window is shown (the option is on and some dataset has
// fields). Closing it by its own button switches the option off (closedByUser), as View ▸
// "Data fields" does.
class DatafieldWindow : public QDockWidget
{
    Q_OBJECT

public:
    DatafieldWindow(TQRepDesigner *designer, QMainWindow *owner);

    QListWidget *list() const { return m_list; }
    // Fills the list from the engine's lines and shows or hides the window.
    void refresh();
    // The first place, computed from the owner's place (when no place was remembered).
    void placeBesideOwner();
    // The place the user gave it, as the settings keep it (empty: none yet).
    QByteArray place() const { return saveGeometry(); }
    void restorePlace(const QByteArray &place);

Q_SIGNALS:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The width taken by the panels docked at the owner's right side.
    int rightDockedWidth() const;

    QPointer<TQRepDesigner> m_designer;
    QMainWindow *m_owner;
    QListWidget *m_list;
    bool m_placed = false;
};
