#pragma once

#include "designer/mainwindow/designerdialogs.h"

#include <QHash>

#include <functional>

// The program's provider of the designer's dialogs: each dialog module registers the
// function that shows its dialog, and the designer window finds it by kind. A kind
// nobody registered is not available (the window says so and goes on).
class DesignerDialogRegistry : public DesignerDialogs
{
public:
    using Handler = std::function<Outcome(const Request &request)>;

    // Registers (or replaces) the handler of `dialog`; an empty handler removes it.
    void add(Dialog dialog, Handler handler);
    void remove(Dialog dialog);

    Outcome run(const Request &request) override;
    bool offers(Dialog dialog) const override;

private:
    QHash<int, Handler> m_handlers;
};
