#pragma once

// Black-mark cases shared by the dialog's button test and the tarnwick-cli test: the dialog's
// values and remembered offset when a button is clicked, the command line that does the same,
// and the bytes the printer must receive from both.

#include <QStringList>
#include <vector>

#include "config/black_mark_commands.h"
#include "core/program_state.h"

namespace black_mark_cases {

// The GBK bytes of the ticket lines, padded with NULs to their blocks.
inline constexpr char kTicket1Start20[] =
    "20 20 20 20 B4 D3 B4 CB B4 A6 CE BB D6 C3 BF AA CA BC B4 F2 D3 A1 2C BE E0 C7 D0 CB BA D6 "
    "BD B4 A6 20 32 30 20 6D 6D 0A 00 00 00 00 00 00 00 00 00 00";
inline constexpr char kTicket1CutFeed20[] =
    "20 20 20 20 C7 D0 D6 BD CE BB D6 C3 3A 20 BE E0 BA DA B1 EA 28 BD F8 D6 BD B7 BD CF F2 29 "
    "B4 A6 20 32 30 20 6D 6D 0A 00 00 00 00 00 00 00 00 00 00 00";
inline constexpr char kTicket2Next[] =
    "20 20 20 20 20 20 20 20 20 20 CF C2 D2 BB B8 F6 B4 F2 D3 A1 D4 DA B4 CB B4 A6 A3 A1 0A 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00";
inline constexpr char kTicket2Start20[] =
    "20 20 20 20 20 20 20 20 20 20 20 BE E0 C7 D0 CB BA D6 BD B4 A6 20 32 30 20 6D 6D 0A 00 00 "
    "00 00 00 00 00 00 00 00 00 00";
inline constexpr char kTicket3Title[] =
    "20 20 20 20 20 20 D7 DF D6 BD B5 BD CF C2 D2 BB B8 F6 C7 D0 D6 BD CE BB D6 C3 B4 A6 C7 D0 "
    "D6 BD B2 E2 CA D4 0A 00 00 00";
inline constexpr char kTicket3Back20[] =
    "20 20 20 20 20 20 20 20 20 20 20 BE E0 BA DA B1 EA 28 CD CB D6 BD B7 BD CF F2 29 B4 A6 20 "
    "32 30 20 6D 6D 0A 00 00 00 00";
inline constexpr char kTicket3Feed20[] =
    "20 20 20 20 20 20 20 20 20 20 20 BE E0 BA DA B1 EA 28 BD F8 D6 BD B7 BD CF F2 29 B4 A6 20 "
    "32 30 20 6D 6D 0A 00 00 00 00";
// Five digits: the line fills the block but one NUL.
inline constexpr char kTicket3Feed99999[] =
    "20 20 20 20 20 20 20 20 20 20 20 BE E0 BA DA B1 EA 28 BD F8 D6 BD B7 BD CF F2 29 B4 A6 20 "
    "39 39 39 39 39 20 6D 6D 0A 00";
// Six digits (a hand-edited settings file): cut to the block, line feed and one NUL kept.
inline constexpr char kTicket3Feed123456[] =
    "20 20 20 20 20 20 20 20 20 20 20 BE E0 BA DA B1 EA 28 BD F8 D6 BD B7 BD CF F2 29 B4 A6 20 "
    "31 32 33 34 35 36 20 6D 0A 00";

struct Case {
    const char* name;
    int model;  // MODEL_*
    int x, l, p, d, w;
    BlmOffset offset;    // remembered before the click
    int button;          // the dialog's button (CBlackMark::ControlId)
    QStringList cli;     // command and arguments (the model comes from `model`)
    QString bytes;       // hex as HexText writes it
    const char* status;  // English status line the command-line tool prints
};

inline QString Join(std::initializer_list<const char*> parts) {
    QStringList all;
    for (const char* part : parts) {
        all << QString::fromLatin1(part);
    }
    return all.join(u' ');
}

inline constexpr char kSent[] = "Network send data successfully";

inline std::vector<Case> Cases() {
    return {
        {"open",
         MODEL_POS80,
         20,
         300,
         20,
         0,
         10,
         {},
         1023,
         {"blackmark", "on"},
         "1F 1B 1F 80 04 05 06 44",
         "Open Black Mark successful!"},
        {"close",
         MODEL_POS58,
         20,
         300,
         20,
         0,
         10,
         {},
         1014,
         {"blackmark", "off"},
         "1F 1B 1F 80 04 05 06 66 00",
         "Close Black Mark successful!"},
        {"length",
         MODEL_POS76,
         20,
         300,
         20,
         0,
         10,
         {},
         1067,
         {"bm-length", "300"},
         "1F 1B 1F 81 04 05 06 60 09 00",
         "Set successful!"},
        {"length 50",
         MODEL_POS80,
         20,
         50,
         20,
         0,
         10,
         {},
         1067,
         {"bm-length", "50"},
         "1F 1B 1F 81 04 05 06 90 01 00",
         "Set successful!"},
        {"width",
         MODEL_POS80,
         20,
         300,
         20,
         0,
         10,
         {},
         1025,
         {"bm-width", "10"},
         "1F 1B 1F 82 04 05 06 50 00 00",
         "Set successful!"},
        {"width 30 on POS-76",
         MODEL_POS76,
         20,
         300,
         20,
         0,
         30,
         {},
         1025,
         {"bm-width", "30"},
         "1F 1B 1F 82 04 05 06 F0 00 00",
         "Set successful!"},
        {"cut POS-80",
         MODEL_POS80,
         20,
         300,
         20,
         0,
         10,
         {0x12, 0x34},
         1015,
         {"bm-cut", "20"},
         "1D 28 46 04 00 02 00 A0 00 00",
         kSent},
        {"cut POS-76",
         MODEL_POS76,
         20,
         300,
         20,
         0,
         10,
         {},
         1015,
         {"bm-cut", "20"},
         "1D 28 46 04 00 02 00 8E 00 00",
         kSent},
        {"cut POS-76 past the cutter, reverse",
         MODEL_POS76,
         100,
         300,
         20,
         1,
         10,
         {},
         1015,
         {"bm-cut", "100", "--reverse", "--length", "300"},
         "1D 28 46 04 00 02 01 70 05 00",
         kSent},
        {"cut POS-76 short tickets",
         MODEL_POS76,
         1000,
         50,
         20,
         0,
         10,
         {},
         1015,
         {"bm-cut", "1000", "--length", "50"},
         "1D 28 46 04 00 02 00 EA EB 00",
         kSent},
        {"start POS-80 after the cut",
         MODEL_POS80,
         20,
         300,
         20,
         0,
         10,
         {0xA0, 0x00},
         1018,
         {"bm-start", "20", "--offset-dots", "160"},
         "1D 28 46 04 00 01 00 40 01 00",
         kSent},
        {"start POS-76 after the cut",
         MODEL_POS76,
         20,
         300,
         20,
         0,
         10,
         {0x8E, 0x00},
         1018,
         {"bm-start", "20", "--offset-dots", "142"},
         "1D 28 46 04 00 01 00 99 00 00",
         kSent},
        {"start POS-76 negative, reverse",
         MODEL_POS76,
         20,
         300,
         -100,
         1,
         10,
         {},
         1018,
         {"bm-start", "-100", "--reverse"},
         "1D 28 46 04 00 01 01 62 FD 00",
         kSent},
        {"start POS-58 high offset",
         MODEL_POS58,
         20,
         300,
         40,
         0,
         10,
         {0x10, 0x05},
         1018,
         {"bm-start", "40", "--offset-dots", "1296"},
         "1D 28 46 04 00 01 00 50 06 00",
         kSent},
        {"ticket 1",
         MODEL_POS80,
         20,
         300,
         20,
         0,
         10,
         {},
         1083,
         {"bm-ticket", "1"},
         Join({"1D 0C", kTicket1Start20, kTicket1CutFeed20, "1D 56 30"}),
         kSent},
        {"ticket 2",
         MODEL_POS80,
         20,
         300,
         20,
         1,
         10,
         {},
         1017,
         {"bm-ticket", "2", "--reverse", "--start", "20"},
         Join({"1D 0C", kTicket2Next, kTicket2Start20}),
         kSent},
        {"ticket 3 reverse",
         MODEL_POS76,
         20,
         300,
         20,
         1,
         10,
         {},
         1016,
         {"bm-ticket", "3", "--reverse", "--cut", "20"},
         Join({kTicket3Title, kTicket3Back20, "0A 1D 56 01"}),
         kSent},
    };
}

inline QString ModelOption(int model) {
    return model == MODEL_POS58 ? "58" : model == MODEL_POS76 ? "76" : "80";
}

}  // namespace black_mark_cases
