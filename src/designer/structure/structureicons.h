#pragma once

#include <QIcon>

class TQRModelObject;

// The pictures of the structure tree. structureKindIcon is the one place where a row's
// kind picture is looked up: it gives none until the program has an icon set for the
// element and band kinds, and the tree shows the text alone meanwhile.
QIcon structureKindIcon(const TQRModelObject *object);
// A small padlock, drawn so that it reads on light and dark palettes.
QIcon structureLockIcon();
