#include "qrepdesigner.h"

#include "reportfile/busycursor.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/reportclearing.h"
#include "reportfile/reportdefinition.h"

#include "core/stringlist.h"
#include "data/field.h"
#include "data/dataerror.h"
#include "platform/userinteraction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// Saving, loading and starting afresh, with the modified flag, the insert tool and the
// undo history kept in step.
//
// A load or a new report starts the undo history afresh: taking back a change must never
// bring back the report of another file. A save keeps it: the report is the same.

QByteArray TQRepDesigner::userDataToSave()
{
    if (m_writingSnapshot)
        return {};
    QBuffer block;
    block.open(QIODevice::ReadWrite);
    OnSaveReport(&block);
    // The file gives the block a 16-bit size: a longer one would come back cut short,
    // which its owner could not tell from whole. It is left out, and the user told.
    if (block.size() > 0xFFFF) {
        userInteraction().message(
            UserInteraction::Kind::Warning,
            RuntimeText(catalogue(), QStringLiteral("UserDataTooLarge"),
                        QStringLiteral("The additional data of this report is too large for a report file "
                                       "and was not saved with it.")));
        return {};
    }
    return block.data();
}

bool TQRepDesigner::SaveToFile(const QString &fileName)
{
    RestoreQueryParameters();
    const BusyCursor busy;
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

bool TQRepDesigner::writeReport(QIODevice &stream)
{
    RestoreQueryParameters();
    const BusyCursor busy;
    return report() && owner() && WriteReportDefinition(stream, this, true, report(), owner());
}

bool TQRepDesigner::SaveToStream(QIODevice &stream)
{
    const bool ok = writeReport(stream);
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
    if (!writeReport(buffer))
        return false;
    // The report counts as saved only once the field holds it (its record may not be in
    // edit mode, or the field read-only).
    try {
        field->setAsBytes(buffer.data());
    } catch (const EDatabaseError &e) {
        userInteraction().showError(e.message());
        return false;
    }
    SetModified(false);
    return true;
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
    if (report())
        report()->setReportTitle(QString());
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
