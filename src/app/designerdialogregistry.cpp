/*
 * Keeps one handler for each dialog kind, keyed by its integer value, and run passes the request
 * to the matching one.
 */
#include "designerdialogregistry.h"

void DesignerDialogRegistry::add(Dialog dialog, Handler handler)
{
    // Calling an empty std::function throws, so none is stored and run can call whatever it finds.
    if (!handler) {
        remove(dialog);
        return;
    }
    m_handlers.insert(int(dialog), std::move(handler));
}

void DesignerDialogRegistry::remove(Dialog dialog)
{
    m_handlers.remove(int(dialog));
}

DesignerDialogs::Outcome DesignerDialogRegistry::run(const Request &request)
{
    const auto found = m_handlers.constFind(int(request.dialog));
    if (found == m_handlers.constEnd())
        return Outcome::NotAvailable;
    // A copy: a handler may replace registrations while its dialog is open.
    const Handler handler = found.value();
    return handler(request);
}

bool DesignerDialogRegistry::offers(Dialog dialog) const
{
    return m_handlers.contains(int(dialog));
}
