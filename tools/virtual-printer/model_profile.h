#pragma once

// The printer models the virtual printer can be: 58 and 80 mm thermal, 76 mm impact. Pictures
// are drawn at 8 dots a millimetre whatever the model, so a model says how wide its print area
// is in those dots and how big its own dots are in them.

#include <optional>

struct ModelProfile {
    int model = 80;          // 58, 76 or 80 (mm of paper)
    int paperDots = 576;     // the print area's width
    bool twoColour = false;  // ESC r prints in red (a two-colour ribbon)
    // The size of an ESC * dot: columns of single and double density, rows of 8-dot and 24-dot
    // images.
    double singleColumn = 2, doubleColumn = 1, row8 = 3, row24 = 1;
};

// The profile of a model by its paper width in mm; nothing for a model there is none of.
std::optional<ModelProfile> ProfileForModel(int model);

// The profile of the model with this print area (80 mm for a width no model has).
ModelProfile ProfileForPaper(int paperDots);
