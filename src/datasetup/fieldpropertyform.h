#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class TDataSet;
class TDataSource;
class TEnhancedListbox;
class TField;
class TQRepDesigner;

// The field list of one dataset: which fields the designer offers (the visible ones),
// in which order, with their display settings, and the dataset's calculated fields.
// Deleting a data field hides it (it keeps its settings and can be added again);
// deleting a calculated or lookup field frees it.
//
// Object names: ListBox1 (an enhanced list box) with UpButton and DownButton, EditButton,
// AddButton, DeleteButton, AddCalcButton, AddLookupButton, OKButton.
class TFieldPropertyForm : public QDialog
{
    Q_OBJECT

public:
    TFieldPropertyForm(TQRepDesigner &designer, TDataSet *dataset, const QList<TDataSource *> &listed,
                       bool editable, QWidget *parent = nullptr);

    void addFields();
    void deleteSelected();
    void editSelected();
    void addCalculatedField();
    // The OK step: the dataset's fields take the list's order; a closed dataset is opened.
    void applyOrder();

private:
    void fillList();
    void updateButtons();
    TField *selectedField() const;

    TQRepDesigner &m_designer;
    TDataSet *m_dataset;
    QList<TDataSource *> m_listed;
    bool m_editable;

    TEnhancedListbox *m_list;
    QPushButton *m_edit;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_addCalc;
    QPushButton *m_addLookup;
};

// Runs the field list for the dataset; `editable` is false for a dataset the report form
// does not own (the list then only shows).
void EditDatasetFields(QWidget *parent, TQRepDesigner &designer, TDataSet *dataset,
                       const QList<TDataSource *> &listed, bool editable);
