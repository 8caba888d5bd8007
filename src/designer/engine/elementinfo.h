#pragma once

#include <QString>

class TQRModelObject;
class TStringList;

// The designer's information text about one element or band: its kind, name and what it
// shows ("Datafield DBText1 (Field:Room, Database:bookings)"), followed by its position
// except for a band; texts of band types, system data and shapes come from the message
// catalogue. Empty for anything that is not a report element. At most 255 characters.
QString DescribeElement(const TQRModelObject *element, const TStringList &catalogue);

// The same without the position: the kind, name and what the element shows.
QString DescribeElementKind(const TQRModelObject *element, const TStringList &catalogue);
