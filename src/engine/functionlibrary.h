#pragma once

#include "evfunction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What a function is registered with: its class (a factory), its name in upper case,
// its description "heading|explanation", the vendor tag, and the argument-type string:
// one category digit (1 date & time, 2 math, 3 statistical, 4 database, 5 logical,
// 6 information, 7 other, 8 never listed) then one letter per argument (S text,
// N number, B logical, V any value).
struct TQRFunctionRegistration
{
    std::function<std::unique_ptr<TQREvElementFunction>()> create;
    QString name;
    QString description;
    QString vendor;
    QString argumentTypes;

    QString heading() const;        // description before the first "|"
    QString explanation() const;    // description after it
    int category() const;           // the digit; 0 when missing
    QString argumentLetters() const;
};

// The process-wide registry the evaluator looks functions up in. It starts with the
// engine's own functions (enginefunctions.cpp); other layers add theirs once at start.
// Names are matched without regard to case. There is no unregistration.
class TQRFunctionLibrary
{
public:
    static TQRFunctionLibrary &instance();

    // False (and nothing changes) when the name is already registered or empty.
    bool registerFunction(const TQRFunctionRegistration &registration);
    template <typename T>
    bool registerFunction(const QString &name, const QString &description, const QString &vendor,
                          const QString &argumentTypes)
    {
        return registerFunction({[] { return std::unique_ptr<TQREvElementFunction>(new T); },
                                 name.toUpper(), description, vendor, argumentTypes});
    }

    const TQRFunctionRegistration *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    // A new instance of the function; null for an unknown name.
    std::unique_ptr<TQREvElementFunction> create(const QString &name) const;

    // In registration order.
    const QList<TQRFunctionRegistration> &functions() const { return m_functions; }
    int count() const { return int(m_functions.size()); }
    // Names sorted, for the expression builder: category 0 lists every function of
    // categories 1 to 7, a digit those of that category. Category 8 is never listed.
    QStringList listedNames(int category = 0) const;

private:
    TQRFunctionLibrary();
    QList<TQRFunctionRegistration> m_functions;
};

// Registers the engine's own functions into `library` (called once by its constructor).
void registerEngineFunctions(TQRFunctionLibrary &library);
