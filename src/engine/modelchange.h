#pragma once

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>

// One change of the report model, as views learn of it.
struct ModelChange
{
    enum Kind {
        PropertyChanged,     // `property` of `object` has a new value
        ChildAdded,          // `child` was placed on the panel `object`
        ChildRemoved,        // `child` left the panel `object` (null when it was freed)
        ChildrenReordered    // the z-order of `object`'s children changed
    };

    Kind kind = PropertyChanged;
    QPointer<QObject> object;
    QString property;         // the published name: "Left", "Font", "Zoom" ...
    QPointer<QObject> child;

    bool operator==(const ModelChange &o) const
    {
        return kind == o.kind && object == o.object && property == o.property && child == o.child;
    }
};

using ModelChanges = QList<ModelChange>;
Q_DECLARE_METATYPE(ModelChange)
