#pragma once

#include "inspectedproperty.h"

#include <QVariant>
#include <QWidget>

// The editor of one inspector row, made to fit its kind: a spin box with the report's
// unit for lengths, a swatch for colours, a drop-down of names for enumerations,
// references and data fields, a check box for switches, a text with "..." for fonts and
// expressions, a text for the rest. It shows a row's value (blank where the selected
// elements differ) and tells what the user set; showing a value never counts as an edit.
// A locked row's editor is disabled and says why in its hint.
class PropertyEditor : public QWidget
{
    Q_OBJECT

public:
    // Null for a row without a value (a sub-object's heading).
    static PropertyEditor *create(const InspectedProperty &row, QWidget *parent);

    // Shows the row's value and lock. `lockText` is the translated reason for a lock.
    void display(const InspectedProperty &row, const QString &lockText);

Q_SIGNALS:
    void edited(const QVariant &value);
    // The "..." button: the font chooser or the expression builder.
    void moreRequested();

protected:
    explicit PropertyEditor(QWidget *parent) : QWidget(parent) {}
    virtual void showValue(const InspectedProperty &row) = 0;
    // Emits edited() unless a value is being shown.
    void tell(const QVariant &value);
    bool showing() const { return m_showing; }

private:
    bool m_showing = false;
};
