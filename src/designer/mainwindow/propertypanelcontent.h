#pragma once

#include <QString>
#include <QStringList>

class QObject;

// What the designer's property panel shows for one selected element or band, without the
// widgets: the type label, and either a text to edit, a list to choose from or nothing.
// Catalogue keys, not texts: the window looks them up in the report's message catalogue.
struct PropertyPanelContent
{
    enum class Kind {
        None, Label, Expression, ChildBand, Subdetail, Group, Band, DataField, Memo, DataImage, Image,
        Shape, SystemField, RichText, DataRichText
    };
    enum class Editor { None, Text, List };

    Kind kind = Kind::None;
    Editor editor = Editor::None;
    QString typeKey;          // empty: no type label
    QString text;             // the text to edit
    QStringList itemKeys;     // a fixed list's items
    bool fieldList = false;   // the list holds the element's dataset's fields
    int selected = -1;        // the fixed list's item that matches the element
    bool enabled = true;      // false when the element's BlockChange or BlockEdit is set
};

// The content for `element` (a band, an element, or null for the report itself).
PropertyPanelContent PropertyPanelContentOf(const QObject *element);
// The content for a selection of several elements, and for none.
PropertyPanelContent PropertyPanelContentOfMany();
PropertyPanelContent PropertyPanelContentOfReport();

// Applies the choice of item `index` of a fixed list to the element (band type, shape or
// system data kind). False when the index names nothing for that kind.
bool ApplyPropertyPanelChoice(QObject *element, PropertyPanelContent::Kind kind, int index);
// Applies the edited text: an expression element's Expression, else its Caption. False
// when nothing changed.
bool ApplyPropertyPanelText(QObject *element, const QString &text);
