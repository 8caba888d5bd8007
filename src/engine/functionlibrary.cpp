/*
 * Keeps the list of functions that expressions can call and creates instances of them by name. The
 * single library fills itself with the engine's functions on first access; later registrations are
 * appended, and lookups scan the list in that order.
 */
#include "functionlibrary.h"

#include <algorithm>

QString TQRFunctionRegistration::heading() const
{
    const int bar = int(description.indexOf(u'|'));
    return bar < 0 ? description : description.left(bar);
}

QString TQRFunctionRegistration::explanation() const
{
    const int bar = int(description.indexOf(u'|'));
    return bar < 0 ? QString() : description.mid(bar + 1);
}

int TQRFunctionRegistration::category() const
{
    // Only a leading digit counts as the category: "2NN" is category 2 with letters "NN", while
    // "NN" is category 0 and keeps both letters.
    if (argumentTypes.isEmpty() || !argumentTypes.at(0).isDigit())
        return 0;
    return argumentTypes.at(0).digitValue();
}

QString TQRFunctionRegistration::argumentLetters() const
{
    return category() > 0 ? argumentTypes.mid(1) : argumentTypes;
}

TQRFunctionLibrary &TQRFunctionLibrary::instance()
{
    static TQRFunctionLibrary library;
    return library;
}

TQRFunctionLibrary::TQRFunctionLibrary()
{
    // Registration must go through the reference passed here; calling instance() now would
    // re-enter its unfinished static initialization.
    registerEngineFunctions(*this);
}

bool TQRFunctionLibrary::registerFunction(const TQRFunctionRegistration &registration)
{
    // The first registration of a name wins, whatever the letter case of the second.
    if (registration.name.isEmpty() || !registration.create || contains(registration.name))
        return false;
    TQRFunctionRegistration r = registration;
    r.name = r.name.toUpper();
    m_functions.append(r);
    return true;
}

const TQRFunctionRegistration *TQRFunctionLibrary::find(const QString &name) const
{
    for (const TQRFunctionRegistration &r : m_functions)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

std::unique_ptr<TQREvElementFunction> TQRFunctionLibrary::create(const QString &name) const
{
    const TQRFunctionRegistration *r = find(name);
    return r ? r->create() : nullptr;
}

QStringList TQRFunctionLibrary::listedNames(int category) const
{
    QStringList names;
    for (const TQRFunctionRegistration &r : m_functions) {
        const int c = r.category();
        if (c == 8)
            continue;
        if ((category == 0 && c >= 1 && c <= 7) || (category != 0 && c == category))
            names << r.name;
    }
    std::sort(names.begin(), names.end());
    return names;
}
