#pragma once

#include <QtGlobal>

#include <unistd.h>

// File permissions do not bind the superuser. A test that needs a file or folder it may
// not read or write, run as root, acts as the unprivileged user "nobody" while this object
// lives (effective ids only, so it can return); run as anyone else it changes nothing.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        m_wasRoot = true;
        if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
            qFatal("cannot act as an ordinary user");
    }
    ~OrdinaryUser()
    {
        if (m_wasRoot && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot return to the superuser");
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_wasRoot = false;
};
