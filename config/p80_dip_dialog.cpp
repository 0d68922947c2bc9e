#include "config/p80_dip_dialog.h"

#include <QComboBox>
#include <QGroupBox>

using namespace dip_texts;

CP80DIPSetting::CP80DIPSetting(LinkManager& links, QWidget* parent)
    : DipDialog(links,
                {DipFamily::P80, &kIniP80Sw, kP80Caption, kP80Pairs, &kSettingEnglishOnly, false},
                parent) {
    build(1, 30);
}

void CP80DIPSetting::createExtraControls(int x, int y, int w, int h) {
    addControl<QGroupBox>(kNoControlId, x, y, w, h, Text(kP80BaudGroup, chinese()));
    auto* list = addControl<QComboBox>(IDC_BAUD, x + 8, y + 11, 60, 60);
    for (const char* item : kP80BaudItems) {
        list->addItem(QString::fromLatin1(item));
    }
}

void CP80DIPSetting::exchangeExtra(FieldExchange& exchange) {
    exchange.comboIndex(IDC_BAUD, m_choices.baudPosition);
}
