#pragma once

// The wall clock the client reads for "today" and "yesterday". Tests put a fixed moment in
// its place so day labels do not depend on when they run.

#include <QDateTime>

#include <functional>

namespace Clock {

// The current local date and time, from the source set last (the system clock by default).
QDateTime now();

// Replaces the source; an empty function puts the system clock back.
void setSource(std::function<QDateTime()> source);

} // namespace Clock
