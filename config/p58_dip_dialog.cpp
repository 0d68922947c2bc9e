#include "config/p58_dip_dialog.h"

using namespace dip_texts;

CP58DipSetting::CP58DipSetting(LinkManager& links, QWidget* parent)
    : DipDialog(links,
                {DipFamily::P58, &kIniP58Sw, kP58Caption, kP58Pairs, &kSettingEnglishOnly, false},
                parent) {
    build(0, 0);
}
