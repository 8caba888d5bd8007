/*
 * Gives the engine's time from one shared replaceable function, or from the system clock when that
 * is empty.
 */
#include "engineclock.h"

namespace {
std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> c;
    return c;
}
}

QDateTime engineNow()
{
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

void setEngineClock(std::function<QDateTime()> c)
{
    clockOverride() = std::move(c);
}
