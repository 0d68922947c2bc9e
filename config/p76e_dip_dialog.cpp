#include "config/p76e_dip_dialog.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace dip_texts;

CDIPsetDialog::CDIPsetDialog(LinkManager& links, QWidget* parent)
    : DipDialog(links,
                {DipFamily::P76E, &kIniP76ESw, kP76ECaption, kP76EPairs, &kP76ESetting, true},
                parent) {
    build(1, 42);
}

void CDIPsetDialog::createExtraControls(int x, int y, int w, int h) {
    addControl<QGroupBox>(kNoControlId, x, y, w, h, Text(kP76ECplGroup, chinese()));
    for (int i = 0; i < 4; ++i) {
        addControl<QRadioButton>(kP76ECplIds[i], x + 8 + (i % 2) * 60, y + 13 + (i / 2) * 14, 56,
                                 10, QString::fromLatin1(kP76ECplTexts[i]));
    }
    radioGroup({kP76ECplIds[0], kP76ECplIds[1], kP76ECplIds[2], kP76ECplIds[3]});
}

void CDIPsetDialog::exchangeExtra(FieldExchange& exchange) {
    exchange.radio({kP76ECplIds[0], kP76ECplIds[1], kP76ECplIds[2], kP76ECplIds[3]},
                   m_choices.charactersPerLine);
}
