#include "tools/virtual-printer/model_profile.h"

namespace {

// At 8 dots a millimetre (203.2 dots an inch).
constexpr double kDotsPerInch = 203.2;

ModelProfile Impact76() {
    // 63.5 mm of print area; the head's 9 pins 1/72 inch apart, 80 columns an inch in single
    // density and 160 in double.
    ModelProfile profile;
    profile.model = 76;
    profile.paperDots = 508;
    profile.twoColour = true;
    profile.singleColumn = kDotsPerInch / 80;
    profile.doubleColumn = kDotsPerInch / 160;
    profile.row8 = kDotsPerInch / 72;
    profile.row24 = kDotsPerInch / 216;
    return profile;
}

}  // namespace

std::optional<ModelProfile> ProfileForModel(int model) {
    switch (model) {
        case 58: {
            ModelProfile profile;
            profile.model = 58;
            profile.paperDots = 384;
            return profile;
        }
        case 76:
            return Impact76();
        case 80:
            return ModelProfile{};
        default:
            return std::nullopt;
    }
}

ModelProfile ProfileForPaper(int paperDots) {
    for (const int model : {58, 76}) {
        if (ProfileForModel(model)->paperDots == paperDots) {
            return *ProfileForModel(model);
        }
    }
    return ModelProfile{};
}
