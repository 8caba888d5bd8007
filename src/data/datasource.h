#pragma once

#include "core/component.h"
#include "core/event.h"

#include <QList>

class TDataSet;
class TDataSource;
class TField;

// Something that follows a data source: a detail dataset, a report band. It is told
// when the dataset opens or closes and when its current record changes. A link does not
// own its data source and detaches itself when destroyed.
class TDataLink
{
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *dataSource() const { return m_source; }
    void setDataSource(TDataSource *source);
    TDataSet *dataSet() const;
    bool active() const;

protected:
    virtual void activeChanged(bool active) { Q_UNUSED(active); }
    // The current record moved or was reloaded (also after open and after a post).
    virtual void recordChanged() {}

private:
    friend class TDataSource;
    TDataSource *m_source = nullptr;
};

// The link between a dataset and what shows or follows it (the class library's data
// source). Reports name their datasets through data sources.
class TDataSource : public Component
{
    Q_OBJECT
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_CLASSINFO("Default:Enabled", "True")

public:
    explicit TDataSource(Component *owner = nullptr);
    ~TDataSource() override;

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // Fired after the current record changed; the field is null for a move.
    Event<void(TDataSource *, TField *)> OnDataChange;
    Event<void(TDataSource *)> OnStateChange;

    // Called by the dataset.
    void notifyActiveChanged(bool active);
    void notifyRecordChanged();
    void notifyStateChanged();

protected:
    void notification(Component *component, Operation operation) override;

private:
    friend class TDataLink;
    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    QList<TDataLink *> m_links;
};
