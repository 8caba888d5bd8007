#pragma once

#include <QString>

#include <memory>

// A fresh database location for one test: a temporary folder, or a schema of its own on
// the test server (QUILLON_TEST_PG_URL), dropped again when the object goes.
class TestLocation
{
public:
    // backend "sqlite" or "postgres".
    explicit TestLocation(const QString &backend);
    ~TestLocation();
    TestLocation(const TestLocation &) = delete;
    TestLocation &operator=(const TestLocation &) = delete;

    // False when the backend is not configured here; `why` says so.
    bool available() const { return m_available; }
    QString why() const { return m_why; }
    // A folder or a server URL with the test's schema.
    QString location() const { return m_location; }
    bool isServer() const { return m_server; }
    // Whether a missing server is a failure (in CI) rather than a reason to skip.
    static bool serverRequired();
    // The data column "backend" with a row for each database kind.
    static void addBackendRows();
    // A fresh location holding the demo database with as many bookings as given (and a
    // few archived and recurring ones); unavailable as the backend is.
    static std::unique_ptr<TestLocation> withDemo(const QString &backend, int bookings, int archived, int recurring);

private:
    bool m_available = false;
    bool m_server = false;
    QString m_why;
    QString m_location;
    QString m_schema;
    QString m_folder;
};

// Skips (locally) or fails (in CI) a data-driven row whose backend is not available.
#define REQUIRE_LOCATION(loc)                                                        \
    do {                                                                             \
        if (!(loc).available()) {                                                    \
            if (TestLocation::serverRequired())                                      \
                QFAIL(qPrintable((loc).why()));                                      \
            QSKIP(qPrintable((loc).why()));                                          \
        }                                                                            \
    } while (false)
