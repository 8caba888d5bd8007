/*
 * Carries a value set in an inspector row over to every selected element. applyPropertyEdit checks
 * in a fixed order: an empty selection, the lock, then, except for names and fonts, whether a
 * value would differ at all; the undo step is opened after these checks. Names go through rename,
 * which has its own checks and its own step. After a successful change the designer's selection,
 * command states and information are refreshed, and the font display too when the first element
 * has a font.
 */
#include "propertyedit.h"

#include "propertyvalues.h"

#include "core/component.h"
#include "core/propertyaccess.h"
#include "designer/engine/oneundostep.h"
#include "designer/engine/qrepdesigner.h"
#include "elements/designquickreport.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <algorithm>

namespace {

QString text(const char *key, const char *builtIn)
{
    return Language::text(QStringLiteral("RepFormDB"), QString::fromLatin1(key), QString::fromLatin1(builtIn));
}

// The unique-name rule: a valid identifier that no other component of the form bears.
bool rename(TQRepDesigner &designer, Component *element, const QString &wanted)
{
    // Blanks around the typed text are dropped first, so " Title1 " on an element named Title1
    // counts as unchanged and returns false without a message.
    const QString name = wanted.trimmed();
    if (name == element->name())
        return false;
    if (!Component::isValidIdent(name)) {
        userInteraction().message(UserInteraction::Kind::Error,
                                  text("InspectorNameInvalid",
                                       "\"%1\" cannot be a name: a name begins with a letter and holds only letters, "
                                       "digits and underscores.")
                                      .arg(name));
        return false;
    }
    // Names are compared within one owner; an element without an owner only has to pass the
    // identifier check.
    Component *holder = element->owner() ? element->owner()->findComponent(name) : nullptr;
    if (holder && holder != element) {
        userInteraction().message(UserInteraction::Kind::Error,
                                  text("InspectorNameTaken", "The name \"%1\" is already taken by another part of the report.")
                                      .arg(name));
        return false;
    }
    // Opened after both checks, so a refused name leaves no undo step behind.
    OneUndoStep step(designer);
    designer.SetModified(true);
    return element->trySetName(name);
}

} // namespace

bool applyPropertyEdit(TQRepDesigner &designer, const QList<QObject *> &elements, const InspectedProperty &row,
                       const QVariant &value, const InspectorRights &rights)
{
    if (elements.isEmpty())
        return false;
    // Worked out anew for these elements and rights; row.lock, set when the row was made, is not
    // relied on.
    const PropertyLock lock = lockOf(elements, row, rights);
    if (lock != PropertyLock::None) {
        designer.OnRefused(&designer, Language::text(QStringLiteral("RepFormDB"), propertyLockKey(lock), propertyLockText(lock)));
        return false;
    }
    bool applied = false;
    if (row.kind == PropertyKind::Name) {
        auto *element = qobject_cast<Component *>(elements.first());
        applied = elements.size() == 1 && element && rename(designer, element, value.toString());
    } else {
        // A font from the chooser is compared by what it sets.
        const bool changes = row.kind == PropertyKind::Font || std::any_of(elements.cbegin(), elements.cend(), [&](QObject *e) {
                                 return !PropertyValues::same(PropertyValues::read(e, row), value);
                             });
        // One differing element is enough: setting 5 where the elements hold 5, 5 and 8 writes all
        // three in one undo step, while 5, 5 and 5 ends here.
        if (!changes)
            return false;
        OneUndoStep step(designer);
        designer.SetModified(true);
        {
            // The inner block ends the batch before the undo step closes and before the refresh
            // below reads the elements.
            ModelUpdateBatch batch(designer.report());
            for (QObject *e : elements)
                PropertyValues::write(e, row, value);
        }
        applied = true;
    }
    if (applied) {
        designer.RefreshSelection();
        designer.UpdateCommandStates();
        designer.ShowInfo();
        if (HasProperty(elements.first(), QStringLiteral("Font")))
            designer.ShowFontState(GetFontProperty(elements.first()));
    }
    return applied;
}
