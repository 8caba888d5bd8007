#pragma once

#include "queryrunner.h"

// See QueryRunner: runs queries on a server connection shared with its store.
class ServerQueryRunner final : public QueryRunner
{
public:
    explicit ServerQueryRunner(const QString &connectionName) : m_connection(connectionName) {}

    void select(const QString &sql, const QVariantList &values, Result &result, bool readRows) override;
    int execute(const QString &sql, const QVariantList &values) override;
    void close() override {}

private:
    QString m_connection;
};
