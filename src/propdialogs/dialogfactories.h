/*
 * Declares functions of one shared signature, each of which builds the property dialog for a
 * component and passes its ownership to the caller. The common signature lets a dispatch keep them
 * as plain Maker pointers. The template gives a ready body for dialogs constructed from the
 * parent, the designer and the subject cast to its own class.
 */
#pragma once

#include <QtGlobal>

#include <memory>

class Component;
class PropertyDialog;
class QWidget;
class TQRepDesigner;

// One maker per dialog of the dispatch; each takes the subject of its own class.
namespace DialogFactories {

using Maker = std::unique_ptr<PropertyDialog> (*)(QWidget *parent, TQRepDesigner &designer, Component *subject);

// The dialog `Dialog` over the subject taken as `Subject` (the dispatch has checked it).
template <typename Dialog, typename Subject>
std::unique_ptr<PropertyDialog> make(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    // qobject_cast yields null for a subject of another class, and the dialog's constructor then
    // receives that null. The classes are only forward declared here, so a file that instantiates
    // this needs the full definitions of Component, Subject and Dialog, and Dialog must derive
    // publicly from PropertyDialog.
    return std::make_unique<Dialog>(parent, designer, qobject_cast<Subject *>(subject));
}

// The caller's unique_ptr must release the dialog before `parent` is destroyed, since a Qt parent
// deletes the children it still has.
std::unique_ptr<PropertyDialog> band(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> childBand(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> subDetail(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> group(QWidget *parent, TQRepDesigner &designer, Component *subject);

std::unique_ptr<PropertyDialog> label(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> expression(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> systemField(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> memo(QWidget *parent, TQRepDesigner &designer, Component *subject);

std::unique_ptr<PropertyDialog> dataField(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> richTextField(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> databaseImage(QWidget *parent, TQRepDesigner &designer, Component *subject);

std::unique_ptr<PropertyDialog> shape(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> image(QWidget *parent, TQRepDesigner &designer, Component *subject);

std::unique_ptr<PropertyDialog> barcode(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> chart(QWidget *parent, TQRepDesigner &designer, Component *subject);

std::unique_ptr<PropertyDialog> richText(QWidget *parent, TQRepDesigner &designer, Component *subject);
std::unique_ptr<PropertyDialog> reportOptions(QWidget *parent, TQRepDesigner &designer, Component *subject);

} // namespace DialogFactories
