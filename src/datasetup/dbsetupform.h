#pragma once

#include "designer/engine/oneundostep.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QListWidget;
class QPushButton;
class TDataSource;
class TDBOpenForm;
class TQRepDesigner;

// The "Datasets" dialog: the report's tables and queries, its main dataset, and the
// buttons that add, edit, delete and preview them. Changes made with the buttons take
// effect at once (each first marks the report modified, which records the undo step);
// the main dataset and the element captions follow when the dialog closes, however it
// is closed. When the designer has a host query editor (OnEditQuery), "New query" and
// Properties on a query hand the query to it instead of the query dialog.
//
// Object names: MainDSComboBox, ListBox1, PropertyButton, FieldButton, NewTableButton,
// NewQueryButton, DeleteButton, PreviewButton, OKButton.
class TDBSetupForm : public QDialog
{
    Q_OBJECT

public:
    TDBSetupForm(TQRepDesigner &designer, QWidget *parent = nullptr);

    // The listed data sources, one per line of ListBox1.
    const QList<TDataSource *> &dataSources() const { return m_sources; }
    TDBOpenForm *tableChooser() const { return m_chooser; }
    // Whether anything of the report's datasets changed while the dialog was open.
    bool datasetsChanged() const { return m_changed; }

    // The steps run when the dialog closes: the main dataset and the data field captions.
    void finish();

    // Escape and the window's close button close the dialog as OK does.
    void reject() override { accept(); }

private:
    void addTable();
    void addWizardQueryInstead();
    void newQuery();
    void deleteSelected();
    void editProperties();
    void editFields();
    void previewSelected();
    void addEntry(TDataSource *source);
    void refreshLine(int row);
    bool runQueryHook(bool isNew, TDataSource *source, const QString &caption);
    void markModified();
    int selectedRow() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    TQRepDesigner &m_designer;
    QList<TDataSource *> m_sources;
    TDBOpenForm *m_chooser;
    bool m_changed = false;
    // Whatever the dialog changes, Undo takes back at once, datasets included.
    OneUndoStep m_undoStep{m_designer};

    QComboBox *m_main;
    QListWidget *m_list;
    QPushButton *m_newQuery;
};

// Runs the Datasets dialog for the designer's report. True when the report's datasets
// (or its main dataset) changed; the designer is then marked modified with an undo step.
bool editDatasets(QWidget *parent, TQRepDesigner &designer);
