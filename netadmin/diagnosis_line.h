#pragma once

// One line of the connection diagnosis: what was checked, what was found, and the fix when
// something is wrong; texts already in the chosen language.

#include <QString>
#include <vector>

struct DiagnosisLine {
    QString what;
    QString finding;
    QString fix;  // empty: nothing to fix
    bool fault = false;
};

using DiagnosisLines = std::vector<DiagnosisLine>;
