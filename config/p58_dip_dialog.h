#pragma once

// The 58 mm thermal printer's DIP switches: cutter, cut mode, density, beeper, drawer with the
// cut. English texts in both interface languages.

#include "config/dip_dialog.h"

class CP58DipSetting : public DipDialog {
    Q_OBJECT

public:
    explicit CP58DipSetting(LinkManager& links, QWidget* parent = nullptr);

protected:
    void createExtraControls(int, int, int, int) override {}
};
