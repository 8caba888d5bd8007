#pragma once

#include "reportdesignerform.h"
#include "reportprinterdialog.h"

#include "core/stringlist.h"
#include "elements/databasesettings.h"

#include <QPointer>

class QWidget;
class TField;

// What the user may do in the designer (bit n is the setting of ordinal n).
enum TQRDUserSetting {
    AllowSQLEdit, AllowDatasetEdit, QueriesOnlyInExpert, QueriesOnlyInDBSetup, AllowNewCalcFields, AllowBlockEdit,
    AllowScriptEdit
};
// How the designer behaves.
enum TQRDEditorSetting { UndoEnabled, SaveBackupFiles, AutoEditAfterInsert, ShowDatafieldListbox, DatafieldsSorted };

template <typename Enum>
constexpr quint32 settingBit(Enum member)
{
    return 1u << int(member);
}

// Runs the report designer for a host: Execute makes the designer window, copies the
// dialog's settings into it (after the window read its own ini file, so these win),
// shows it modally and frees it when the user closes it.
class TReportDesignerDialog : public TReportPrinterDialog
{
    Q_OBJECT
    Q_PROPERTY(uint UserSettings READ userSettings WRITE setUserSettings)
    Q_PROPERTY(uint EditorSettings READ editorSettings WRITE setEditorSettings)
    Q_PROPERTY(TQRDatabaseSettings *SQLSettings READ sqlSettings WRITE setSqlSettings)
    Q_PROPERTY(bool DefaultDatabaseOnly MEMBER m_defaultDatabaseOnly)
    Q_PROPERTY(QString DefaultSaveDir READ defaultSaveDir WRITE setDefaultSaveDir)
    Q_PROPERTY(QString DefaultOpenDir READ defaultOpenDir WRITE setDefaultOpenDir)
    Q_PROPERTY(QString HelpFile MEMBER m_helpFile)
    Q_PROPERTY(QString DefaultFileExtension READ defaultFileExtension WRITE setDefaultFileExtension)
    Q_PROPERTY(QString DefaultFileFilter READ defaultFileFilter WRITE setDefaultFileFilter)

public:
    explicit TReportDesignerDialog(Component *owner = nullptr);
    ~TReportDesignerDialog() override;

    Event<void(QObject *control)> AfterReportComponentCreated;
    Event<void(QIODevice *stream)> OnSaveReport;
    Event<void(TDBISAMQuery *query, bool &cancel)> OnEditQuery;
    Event<void(TField *field, bool &showField)> OnShowDatafield;
    Event<void(QObject *form, Component *designer, bool &showExpert, TDataSet *&expertDefaultDataset)> OnNewReport;

    quint32 userSettings() const { return m_userSettings; }
    void setUserSettings(quint32 settings) { m_userSettings = settings; }
    quint32 editorSettings() const { return m_editorSettings; }
    void setEditorSettings(quint32 settings) { m_editorSettings = settings; }
    bool hasUserSetting(TQRDUserSetting s) const { return m_userSettings & settingBit(s); }
    bool hasEditorSetting(TQRDEditorSetting s) const { return m_editorSettings & settingBit(s); }
    TQRDatabaseSettings *sqlSettings() const { return m_sqlSettings; }
    void setSqlSettings(TQRDatabaseSettings *settings);   // copies
    QString defaultSaveDir() const { return m_defaultSaveDir; }
    void setDefaultSaveDir(const QString &folder) { m_defaultSaveDir = folder; }
    QString defaultOpenDir() const { return m_defaultOpenDir; }
    void setDefaultOpenDir(const QString &folder) { m_defaultOpenDir = folder; }
    QString defaultFileExtension() const { return m_defaultFileExtension; }
    void setDefaultFileExtension(const QString &extension) { m_defaultFileExtension = extension; }
    QString defaultFileFilter() const { return m_defaultFileFilter; }
    void setDefaultFileFilter(const QString &filter) { m_defaultFileFilter = filter; }
    TStringList &FieldDisplayLabels() { return m_fieldDisplayLabels; }
    TStringList &IndexDisplayLabels() { return m_indexDisplayLabels; }
    TStringList &AvailableDatasetNames() { return m_availableDatasetNames; }
    TStringList &AvailableDatabaseNames() { return m_availableDatabaseNames; }
    TStringList &AvailableTableNames() { return m_availableTableNames; }

    // The folder that holds the program and its "VARAZERA.INI"; where recovery copies go
    // (empty: the user's data folder).
    void setRecoveryFolder(const QString &folder) { m_recoveryFolder = folder; }
    // The database locations the program is configured for: reports may use them without
    // asking (see DesignerReport::setTrustedDataLocations).
    void setTrustedDataLocations(const QStringList &locations) { m_trustedDataLocations = locations; }

    // The designer window while Execute runs (or after CreateDesignerForm).
    TReportDesignerForm *Form() const { return m_designerForm; }

    void ApplySettings() override;
    void CreateDesignerForm(QWidget *parent = nullptr);
    // Opens the designer on FileName (loaded first, so that Save never writes an unread
    // file's name over it) or on a new report, and returns when the user closed it.
    // Always true.
    bool Execute(const QString &fileName, bool startWithNewReport);
    // Prepares the window as Execute does, without showing it (tests, screenshots).
    void PrepareDesignerForm(const QString &fileName, bool startWithNewReport);
    void DoNewReport();

private:
    QString m_recoveryFolder;
    QStringList m_trustedDataLocations;
    quint32 m_userSettings;
    quint32 m_editorSettings;
    TQRDatabaseSettings *m_sqlSettings;
    bool m_defaultDatabaseOnly = false;
    QString m_defaultSaveDir;
    QString m_defaultOpenDir;
    QString m_helpFile;
    QString m_defaultFileExtension = QStringLiteral(".QR2");
    QString m_defaultFileFilter = QStringLiteral("Reports|*.QR2");
    TStringList m_fieldDisplayLabels;
    TStringList m_indexDisplayLabels;
    TStringList m_availableDatasetNames;
    TStringList m_availableDatabaseNames;
    TStringList m_availableTableNames;
    QPointer<TReportDesignerForm> m_designerForm;
};
