#pragma once

#include <QListWidget>

// A list box that announces a change of its current entry and moves or transfers its
// selected entries: the field lists of the field dialog and of the report wizard.
// Works in single selection (SingleSelection) and in the multiple modes
// (MultiSelection, ExtendedSelection). Entries move whole, with their data.
class TEnhancedListbox : public QListWidget
{
    Q_OBJECT

public:
    explicit TEnhancedListbox(QWidget *parent = nullptr);

    bool isMultiSelect() const;

    // By one place. Single selection: the current entry moves and stays current unless
    // it is already at that end. Multiple selection: selected entries move one by one,
    // from the end they move towards; the first that cannot move stops the rest.
    void moveSelectedUp();
    void moveSelectedDown();
    // Moves the selected entries so that the first of them lands at `position` (in the
    // list without them; beyond the end means at the end), keeping their order, selected.
    void moveSelectedTo(int position);
    // Inserts copies of the entries selected in `source`, in order, from `position`
    // (-1 or beyond the end: at the end). Nothing happens when `source` is this list.
    void copySelectedFrom(const TEnhancedListbox *source, int position);
    // As copySelectedFrom, then removes those entries from `source`.
    void moveSelectedFrom(TEnhancedListbox *source, int position);

Q_SIGNALS:
    // The current entry changed by the user or by a command (OnChange).
    void changed();

private:
    void moveSelectedBy(int step);
    void noteCurrentRow(int row);
    QList<int> selectedRows() const;

    int m_rememberedRow = -1;
};
