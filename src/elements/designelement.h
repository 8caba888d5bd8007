#pragma once

#include "reportloaderlink.h"

#include "core/component.h"

#include <QPointer>

// What every design-time element adds to its engine class: the loader it reports to,
// the designer's grouping and protection flags, and the two band-following switches.
// The flags are read only by the designer; printing ignores them. The element classes
// publish these through their own properties (VARazeraer, GroupID, Block..., FixBottom-
// Position, StretchHeightWithBand), which end here.
class DesignElementState
{
public:
    ReportLoaderLink *loader() const { return m_loader; }
    void setLoader(ReportLoaderLink *loader) { m_loader = loader; }
    int groupId() const { return m_groupId; }
    void setGroupId(int id) { m_groupId = id; }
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
    bool fixBottomPosition() const { return m_fixBottomPosition; }
    void setFixBottomPosition(bool v) { m_fixBottomPosition = v; }
    bool stretchHeightWithBand() const { return m_stretchHeightWithBand; }
    void setStretchHeightWithBand(bool v) { m_stretchHeightWithBand = v; }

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
    int m_groupId = 0;
    bool m_blockDelete = false;
    bool m_blockMove = false;
    bool m_blockResize = false;
    bool m_blockEdit = false;
    bool m_blockChange = false;
    bool m_fixBottomPosition = false;
    bool m_stretchHeightWithBand = false;
};
