#pragma once

// The 76 mm impact printer's DIP switches: six options and the characters per line, one group
// of four radios whose row follows the paper width (bit 6) and whose column sets bit 7.
// Chinese group titles, English ones when the interface is English.

#include "config/dip_dialog.h"

class CDIPsetDialog : public DipDialog {
    Q_OBJECT

public:
    explicit CDIPsetDialog(LinkManager& links, QWidget* parent = nullptr);

protected:
    void createExtraControls(int x, int y, int w, int h) override;
    void exchangeExtra(FieldExchange& exchange) override;
};
