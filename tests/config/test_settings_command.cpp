#include <gtest/gtest.h>

#include "link/settings_command.h"
#include "tests/support/hex_text.h"

namespace {

TEST(SettingsCommand, PrefixFunctionAndParametersAsTheyAre) {
    EXPECT_EQ(HexText(SettingsCommand(0xBF, {0xE5, 0x00})), "1F 1B 1F BF E5 00");
    EXPECT_EQ(HexText(SettingsCommand(0x42, {0x65, 0x65, 0x70, 0x01, 0x0A, 0x00})),
              "1F 1B 1F 42 65 65 70 01 0A 00");
    EXPECT_EQ(HexText(SettingsCommand(0x80, {})), "1F 1B 1F 80");
}

}  // namespace
