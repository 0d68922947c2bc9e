#pragma once

// For start-up measurements: when the environment variable TARNWICK_EXIT_AT_FIRST_PAINT is set
// (to anything but empty), the program ends as soon as its window has painted its first frame,
// after printing "first-paint NS" on standard output, NS being CLOCK_MONOTONIC in nanoseconds,
// so that whoever started it can tell how long the start took. Unset, nothing changes.

class QWidget;

inline constexpr char kExitAtFirstPaintVariable[] = "TARNWICK_EXIT_AT_FIRST_PAINT";

// Watches `window` when the variable is set. Call before the window is shown.
void ExitAtFirstPaintIfAsked(QWidget& window);
