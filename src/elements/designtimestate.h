#pragma once

#include "reportloaderlink.h"

#include "core/component.h"

#include <QPointer>

// What every design-time element and band carries: the loader it reports to and the
// designer's protection flags (what the user may not do to it; only the designer reads
// them, printing ignores them). Declared once here, published by each class through the
// macros below (moc expands them in the class body).
class DesignTimeState
{
public:
    ReportLoaderLink *loader() const { return m_loader; }
    void setLoader(ReportLoaderLink *loader) { m_loader = loader; }

    bool blockDelete() const { return m_blockDelete; }
    void setBlockDelete(bool v) { m_blockDelete = v; }
    bool blockMove() const { return m_blockMove; }
    void setBlockMove(bool v) { m_blockMove = v; }
    bool blockResize() const { return m_blockResize; }
    void setBlockResize(bool v) { m_blockResize = v; }
    bool blockEdit() const { return m_blockEdit; }
    void setBlockEdit(bool v) { m_blockEdit = v; }
    bool blockChange() const { return m_blockChange; }
    void setBlockChange(bool v) { m_blockChange = v; }

protected:
    // Takes the first loader among the owner's components (construction).
    void findLoader(const Component *owner) { m_loader = FindDesigner(owner); }
    // A loader that goes is forgotten; one that arrives is taken when none is set.
    void followLoader(Component *component, Operation operation)
    {
        if (operation == Operation::Remove && component == m_loader)
            m_loader = nullptr;
        else if (operation == Operation::Insert && !m_loader)
            if (auto *loader = qobject_cast<ReportLoaderLink *>(component))
                m_loader = loader;
    }

private:
    QPointer<ReportLoaderLink> m_loader;
    bool m_blockDelete = false;
    bool m_blockMove = false;
    bool m_blockResize = false;
    bool m_blockEdit = false;
    bool m_blockChange = false;
};

// BlockDelete, BlockMove, BlockResize and BlockEdit, stored only when set. The label has
// no BlockChange, so it comes apart.
#define QUILLON_BLOCK_FLAG_PROPERTIES                                                                  \
    Q_PROPERTY(bool BlockDelete READ blockDelete WRITE setBlockDelete)                                 \
    Q_PROPERTY(bool BlockMove READ blockMove WRITE setBlockMove)                                       \
    Q_PROPERTY(bool BlockResize READ blockResize WRITE setBlockResize)                                 \
    Q_PROPERTY(bool BlockEdit READ blockEdit WRITE setBlockEdit)                                       \
    Q_CLASSINFO("Default:BlockDelete", "False")                                                        \
    Q_CLASSINFO("Default:BlockMove", "False")                                                          \
    Q_CLASSINFO("Default:BlockResize", "False")                                                        \
    Q_CLASSINFO("Default:BlockEdit", "False")

#define QUILLON_BLOCK_CHANGE_PROPERTY                                                                  \
    Q_PROPERTY(bool BlockChange READ blockChange WRITE setBlockChange)                                 \
    Q_CLASSINFO("Default:BlockChange", "False")
