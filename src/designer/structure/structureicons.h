#pragma once

#include <QIcon>

class TQRModelObject;

// The pictures of the structure tree. structureKindIcon is the one place where a row's
// kind picture is looked up: a band's type or an element's kind, as the palette shows
// them; none for a kind without a picture (the row shows its text alone).
QIcon structureKindIcon(const TQRModelObject *object);
// A small padlock, drawn so that it reads on light and dark palettes.
QIcon structureLockIcon();
