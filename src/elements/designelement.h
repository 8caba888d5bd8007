#pragma once

#include "designtimestate.h"

// What every design-time element adds to its engine class: the loader it reports to,
// the designer's grouping and protection flags, the two band-following switches, and the
// hint the designer shows over the selected element (stored only when set).
// The flags are read only by the designer; printing ignores them. The element classes
// publish these with QUILLON_DESIGN_ELEMENT_PROPERTIES (the label without BlockChange).
class DesignElementState : public DesignTimeState
{
public:
    int groupId() const { return m_groupId; }
    void setGroupId(int id) { m_groupId = id; }
    bool fixBottomPosition() const { return m_fixBottomPosition; }
    void setFixBottomPosition(bool v) { m_fixBottomPosition = v; }
    bool stretchHeightWithBand() const { return m_stretchHeightWithBand; }
    void setStretchHeightWithBand(bool v) { m_stretchHeightWithBand = v; }
    QString hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }

private:
    int m_groupId = 0;
    bool m_fixBottomPosition = false;
    bool m_stretchHeightWithBand = false;
    QString m_hint;
};

#define QUILLON_DESIGN_ELEMENT_HEAD_PROPERTIES                                                         \
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)                               \
    Q_PROPERTY(int GroupID READ groupId WRITE setGroupId)                                              \
    Q_CLASSINFO("Default:GroupID", "0")                                                                \
    QUILLON_BLOCK_FLAG_PROPERTIES

#define QUILLON_DESIGN_ELEMENT_TAIL_PROPERTIES                                                         \
    Q_PROPERTY(bool FixBottomPosition READ fixBottomPosition WRITE setFixBottomPosition)               \
    Q_PROPERTY(bool StretchHeightWithBand READ stretchHeightWithBand WRITE setStretchHeightWithBand)    \
    Q_PROPERTY(QString Hint READ hint WRITE setHint)

// The published properties of DesignElementState, in stored order.
#define QUILLON_DESIGN_ELEMENT_PROPERTIES                                                              \
    QUILLON_DESIGN_ELEMENT_HEAD_PROPERTIES                                                             \
    QUILLON_BLOCK_CHANGE_PROPERTY                                                                      \
    QUILLON_DESIGN_ELEMENT_TAIL_PROPERTIES

#define QUILLON_DESIGN_LABEL_PROPERTIES                                                                \
    QUILLON_DESIGN_ELEMENT_HEAD_PROPERTIES                                                             \
    QUILLON_DESIGN_ELEMENT_TAIL_PROPERTIES
