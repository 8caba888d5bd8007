#pragma once

#include "datatypes.h"

#include <QList>
#include <QString>
#include <QVariant>

// One parameter of a query, made from a ":name" marker in its SQL text.
//
// "Bound" means a value (possibly null) was given for it; an unbound parameter takes the
// value of the master data source's field of the same name when the query opens.
// Setting a value converts it to the parameter's data type (when one is set) and raises
// EDatabaseError when it does not convert; the parameter is left unchanged then.
class TParam
{
public:
    TParam() = default;
    explicit TParam(const QString &name) : m_name(name) {}

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    Db::TFieldType dataType() const { return m_dataType; }
    // A new type drops the value (the flags stay).
    void setDataType(Db::TFieldType type)
    {
        m_dataType = type;
        m_value = QVariant();
    }
    Db::TParamType paramType() const { return m_paramType; }
    void setParamType(Db::TParamType type) { m_paramType = type; }

    bool bound() const { return m_bound; }
    void setBound(bool on) { m_bound = on; }
    bool isNull() const { return m_value.isNull(); }

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    QString asString() const;
    void setAsString(const QString &text);
    void clear();   // null and bound

private:
    QString m_name;
    Db::TFieldType m_dataType = Db::ftUnknown;
    Db::TParamType m_paramType = Db::ptInput;
    QVariant m_value;
    bool m_bound = false;
};

// The parameters of a query, in the order of their first marker.
class TParams
{
public:
    int count() const { return int(m_params.size()); }
    bool isEmpty() const { return m_params.isEmpty(); }
    TParam &operator[](int i) { return m_params[i]; }
    const TParam &at(int i) const { return m_params.at(i); }
    // Case-insensitive; nullptr when absent.
    TParam *findParam(const QString &name);
    const TParam *findParam(const QString &name) const;
    // Raises EDatabaseError "Parameter 'x' not found" when absent.
    TParam &paramByName(const QString &name);
    void clear() { m_params.clear(); }
    void add(const TParam &param) { m_params.append(param); }
    // Keeps type, value and flags of parameters whose names survive.
    void assignValues(const TParams &other);

private:
    QList<TParam> m_params;
};
