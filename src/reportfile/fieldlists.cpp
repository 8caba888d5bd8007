/*
 * Prepares the content of the field and index choosers and translates between field names and
 * their labels. One filter decides which fields are offered, and both the combo content and the
 * plain label list draw on it. The index chooser reads the table's definitions again and keeps
 * shown texts and real index names in parallel lists. Field items hold plain pointers, so a result
 * is usable only as long as the dataset's fields exist.
 */
#include "fieldlists.h"

#include "loaderinterface.h"
#include "messagecatalogue.h"

#include "core/stringlist.h"
#include "data/dataset.h"
#include "data/field.h"
#include "data/table.h"

#include <algorithm>
#include <exception>

namespace {

// The fields a list offers, in field order, until the host raises.
QList<TField *> offeredFields(const LoaderInterface &designer, const TDataSet *dataset)
{
    QList<TField *> out;
    if (!dataset)
        return out;
    try {
        for (TField *field : dataset->fields()) {
            if (!field->visible() || field->fieldName().startsWith(QStringLiteral("__")))
                continue;
            // Starts as true, so a host that leaves the flag alone has the field offered.
            bool show = true;
            designer.showDatafield(field, show);
            if (show)
                out.append(field);
        }
    } catch (const std::exception &) {
    }
    return out;
}

int indexIgnoringCase(const QStringList &list, const QString &text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

FieldChoice FieldComboContent(const LoaderInterface &designer, const TDataSet *dataset, const QString &fieldToSelect)
{
    FieldChoice choice;
    choice.sorted = designer.datafieldsSorted();
    for (TField *field : offeredFields(designer, dataset))
        choice.items.append({field->displayLabel(), field});
    // The stable sort keeps labels that differ only in case in field order.
    if (choice.sorted)
        std::stable_sort(choice.items.begin(), choice.items.end(), [](const FieldListItem &a, const FieldListItem &b) {
            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
        });
    // Searched after sorting, so the index fits the shown order. Name and label are tested
    // together for each item: an earlier item matching by label wins over a later one matching by
    // name.
    for (int i = 0; i < choice.items.size(); ++i) {
        const TField *field = choice.items.at(i).field;
        if (field->fieldName().compare(fieldToSelect, Qt::CaseInsensitive) == 0
            || field->displayLabel().compare(fieldToSelect, Qt::CaseInsensitive) == 0) {
            choice.selected = i;
            break;
        }
    }
    if (choice.selected < 0 && !choice.items.isEmpty())
        choice.selected = 0;
    return choice;
}

void AddFieldLabels(const LoaderInterface &designer, TStringList &list, const TDataSet *dataset, const QString &prefix,
                    bool withObjects)
{
    for (TField *field : offeredFields(designer, dataset))
        list.add(prefix + field->displayLabel(), withObjects ? field : nullptr);
}

QString FieldNameOfLabel(const TDataSet *dataset, const QString &label)
{
    // The comparison is case-sensitive, unlike the selection in FieldComboContent, and of several
    // fields with the same label the first one counts.
    if (dataset)
        for (const TField *field : dataset->fields())
            if (field->displayLabel() == label)
                return field->fieldName();
    return label;
}

QString LabelOfFieldName(const TDataSet *dataset, const QString &fieldName)
{
    const TField *field = dataset ? dataset->findField(fieldName) : nullptr;
    if (!field || field->displayLabel().isEmpty())
        return fieldName;
    return field->displayLabel();
}

IndexChoice IndexComboContent(const LoaderInterface &designer, const QString &currentText, TDBISAMTable *table)
{
    IndexChoice choice;
    if (!table)
        return choice;
    const QString remembered = currentText.isEmpty() ? table->indexName() : currentText;
    if (!table->tableName().isEmpty()) {
        try {
            table->updateIndexDefs();
        } catch (const std::exception &) {
            return choice;
        }
        const TStringList *labels = designer.indexDisplayLabels();
        for (const TIndexDef &index : table->indexDefs().list()) {
            QString text = labels ? labels->value(index.name) : QString();
            // The unnamed index gets the catalogue text even if a label was found for the empty
            // name.
            if (index.name.isEmpty())
                text = RuntimeText(designer.catalogue(), QStringLiteral("PRIMARY INDEX"), QString());
            // Both lists grow together, so a position found in one is valid in the other; the
            // selection below depends on that.
            choice.items.append(text.isEmpty() ? index.name : text);
            choice.indexNames.append(index.name);
        }
    }
    if (choice.items.isEmpty())
        return choice;
    choice.selected = 0;
    // An empty text must not reach the name search, where it would match the unnamed index
    // wherever that stands.
    if (remembered.isEmpty())
        return choice;
    // Shown texts come first, names second. With names "" and "DateIdx" and the second shown as
    // "By date", the text "dateidx" misses the items but is found at position 1 of the names.
    int at = indexIgnoringCase(choice.items, remembered);
    if (at < 0)
        at = indexIgnoringCase(choice.indexNames, remembered);
    if (at >= 0)
        choice.selected = at;
    return choice;
}
