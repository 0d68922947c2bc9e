#pragma once

// The 80 mm thermal printer's DIP switches: six options and the serial speed (bits 7-6).
// English texts in both interface languages.

#include "config/dip_dialog.h"

class CP80DIPSetting : public DipDialog {
    Q_OBJECT

public:
    enum ControlId : int { IDC_BAUD = 1020 };

    explicit CP80DIPSetting(LinkManager& links, QWidget* parent = nullptr);

protected:
    void createExtraControls(int x, int y, int w, int h) override;
    void exchangeExtra(FieldExchange& exchange) override;
};
