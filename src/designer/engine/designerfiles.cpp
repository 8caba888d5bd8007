#include "qrepdesigner.h"

#include "reportfile/reportclearing.h"
#include "reportfile/reportdefinition.h"

#include "core/stringlist.h"
#include "data/field.h"

#include <QBuffer>

// Saving, loading and starting afresh, with the modified flag, the insert tool and the
// undo history kept in step.
//
// A load or a new report starts the undo history afresh: taking back a change must never
// bring back the report of another file. A save keeps it: the report is the same.

bool TQRepDesigner::SaveToFile(const QString &fileName)
{
    ReportBackupRule backup;
    backup.saveBackupFiles = m_saveBackupFiles;
    backup.extension = m_backupFileExtension;
    const bool ok = SaveReportDefinitionFile(fileName, this, backup);
    if (ok) {
        setFileName(fileName);
        SetModified(false);
    }
    return ok;
}

bool TQRepDesigner::SaveToStream(QIODevice &stream)
{
    const bool ok = report() && owner() && WriteReportDefinition(stream, this, true, report(), owner());
    if (ok)
        SetModified(false);
    return ok;
}

bool TQRepDesigner::SaveToBlobField(TBlobField *field)
{
    if (!field)
        return false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool ok = SaveToStream(buffer);
    if (ok)
        field->setAsBytes(buffer.data());
    return ok;
}

void TQRepDesigner::afterLoad(bool ok)
{
    if (ok) {
        m_undo.clear();
        SetModified(false);
    }
    SetDesignState(DesignState::Normal);
    RefreshDatafieldWindow();
    afterRebuild();
}

bool TQRepDesigner::LoadFromFile(const QString &fileName)
{
    m_handle->ClearSelection();
    const bool ok = TQRDLoader::LoadFromFile(fileName);
    afterLoad(ok);
    return ok;
}

bool TQRepDesigner::LoadFromStream(QIODevice &stream)
{
    m_handle->ClearSelection();
    const bool ok = TQRDLoader::LoadFromStream(stream);
    afterLoad(ok);
    return ok;
}

bool TQRepDesigner::LoadFromBlobField(TBlobField *field)
{
    m_handle->ClearSelection();
    const bool ok = TQRDLoader::LoadFromBlobField(field);
    afterLoad(ok);
    return ok;
}

void TQRepDesigner::NewReport(bool *showExpert, TDataSet **expertDefaultDataset)
{
    m_handle->ClearSelection();
    if (owner())
        ClearReport(owner(), true);
    script()->clear();
    setFileName(QString());
    afterLoad(true);
    bool expert = true;
    TDataSet *dataSet = nullptr;
    OnNewReport(owner(), this, expert, dataSet);
    if (showExpert)
        *showExpert = expert;
    if (expertDefaultDataset)
        *expertDefaultDataset = dataSet;
}
