#pragma once

#include "queryrunner.h"
#include "readonlystatements.h"

#include <QHash>
#include <QSqlQuery>

#include <memory>

// See QueryRunner: runs queries over the table files of a folder. The table files are
// attached read-only and the query's own SQL may only read (ReadOnlyStatements).
class FolderQueryRunner final : public QueryRunner
{
public:
    explicit FolderQueryRunner(const QString &folder);
    ~FolderQueryRunner() override;

    void select(const QString &sql, const QVariantList &values, Result &result, bool readRows) override;
    // The read holds a read transaction on the attached files until it ends; the files
    // are in write-ahead mode, so other programs go on writing meanwhile.
    bool openRead(const QString &sql, const QVariantList &values, TFieldDefs &defs) override;
    bool fetch(int limit, Result &result) override;
    void closeRead() override;
    qint64 countOpenRead() override;
    int execute(const QString &sql, const QVariantList &values) override;
    void close() override;
    void interrupt() override;

    // The table files of `folder` named in `sql` (as whole words, without regard to case,
    // with or without their extension).
    static QStringList tablesNamedIn(const QString &sql, const QStringList &tableFiles);

private:
    // Runs the text (after dropping an open read) and describes its result.
    std::unique_ptr<QSqlQuery> start(const QString &sql, const QVariantList &values, TFieldDefs &defs);
    void prepareFor(const QString &sql);
    void attach(int n, const QString &file);
    QString declaredTypeOf(const QString &table, const QString &column);

    QString m_folder;
    QString m_connection;
    QStringList m_attached;   // table files attached, schema t<n> for entry n-1
    QHash<QString, QString> m_declaredTypes;   // "table\ncolumn" (lower case) -> declared type
    std::unique_ptr<ReadOnlyStatements> m_readOnly;
    std::unique_ptr<QSqlQuery> m_read;
    bool m_readCut = false;   // the open read was ended by another statement
    QString m_readSql;
    QVariantList m_readValues;
};
