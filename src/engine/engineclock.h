#pragma once

#include <QDateTime>

#include <functional>

// The time the engine prints (TIME, DATE, system data). The system clock unless a test
// or a batch run fixes it; an empty function restores the system clock.
QDateTime engineNow();
void setEngineClock(std::function<QDateTime()> clock);
