// The commands of the advanced, DIP, Bluetooth and black-mark dialogs.
#include <QRegularExpression>
#include <climits>
#include <vector>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "config/advanced_texts.h"
#include "config/bluetooth_frame.h"
#include "config/bluetooth_messages.h"
#include "config/code_page_commands.h"
#include "config/dip_byte.h"
#include "config/impact_commands.h"
#include "config/interface_commands.h"
#include "config/sensitivity_command.h"
#include "config/test_barcode.h"
#include "core/line_breaks.h"
#include "core/program_state.h"
#include "link/link_manager.h"

namespace {

// Sends each command in a send of its own, showing the status of each, as the window's button
// does (a failed first send does not hold back the second).
int SendEach(LinkManager& links, const std::vector<Bytes>& commands) {
    bool allSent = true;
    for (const Bytes& bytes : commands) {
        allSent = links.SendToPrinter(bytes) != 0 && allSent;
        links.showStatus();
    }
    return Result(allSent);
}

// The position of `word` among `choices`, letter case ignored.
std::optional<int> Choice(const QString& word, const QStringList& choices) {
    for (int i = 0; i < choices.size(); ++i) {
        if (word.compare(choices[i], Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

template <std::size_t N>
QStringList Words(const char* const (&texts)[N]) {
    QStringList words;
    for (const char* text : texts) {
        words << QString::fromLatin1(text);
    }
    return words;
}

int NotOneOf(const QString& what, const QString& value, const QStringList& choices) {
    return Usage(QStringLiteral("%1: \"%2\" is not one of %3").arg(what, value, choices.join('|')));
}

// A command without arguments.
int RunFixed(LinkManager& links, const QStringList& in, const Bytes& bytes) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args)) {
        return *exit;
    }
    return SendEach(links, {bytes});
}

// A command with one word out of a list; the command is built from the word's position.
int RunChoice(LinkManager& links, const QStringList& in, const char* what,
              const QStringList& choices, Bytes (*build)(int position)) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    const auto position = Choice(args.positional[0], choices);
    if (!position) {
        return NotOneOf(QLatin1String(what), args.positional[0], choices);
    }
    return SendEach(links, {build(*position)});
}

int RunPrintH(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunFixed(links, in, PrintHCommand());
}

int RunDelta(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunChoice(links, in, "delta", Words(advanced_texts::kDeltaItems), [](int position) {
        return SetDeltaCommand(static_cast<std::uint8_t>(position));
    });
}

int RunCodePagePrint(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunFixed(links, in, PrintCodePageCommand());
}

// Any 32-bit integer, as the dialog's edit takes it: only its low byte is sent.
int RunCodePage(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    bool ok = false;
    const qlonglong value = args.positional[0].toLongLong(&ok, 10);
    if (!ok || value < INT_MIN || value > INT_MAX || args.positional[0].startsWith('+') ||
        args.positional[0].trimmed() != args.positional[0]) {
        return Usage(QStringLiteral("codepage: \"%1\" is not an integer").arg(args.positional[0]));
    }
    return SendEach(links, {SetCodePageCommand(static_cast<int>(value))});
}

int RunBarcode(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 2, args)) {
        return *exit;
    }
    const QStringList names = BarcodeSymbologyNames();
    auto symbology = Choice(args.positional[0], names);
    if (!symbology) {
        symbology = ParseIntInRange(args.positional[0], 0, kBarcodeSymbologyCount - 1);
    }
    if (!symbology) {
        return NotOneOf("barcode", args.positional[0], names + QStringList{"0..8"});
    }
    const auto height = ParseIntInRange(args.positional[1], kBarcodeHeightMin, kBarcodeHeightMax);
    if (!height) {
        return Usage(QStringLiteral("barcode: height \"%1\" is not a number from 1 to 255")
                         .arg(args.positional[1]));
    }
    return SendEach(links, {TestBarcodeCommand(*symbology, *height)});
}

int RunBuzzer(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunChoice(links, in, "buzzer", {"on", "off"},
                     [](int position) { return BuzzerCommand(position == 0); });
}

int RunDensity(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunChoice(links, in, "density", {"light", "normal", "dark"}, DensityCommand);
}

int RunSensitivity(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto error = SplitArgs(in, {}, {}, args)) {
        return Usage(*error);
    }
    if (args.positional.isEmpty() || args.positional.size() > 2) {
        return Usage(QStringLiteral("bm-sensitivity: expected S1 [S2]"));
    }
    std::vector<Bytes> commands;
    for (int i = 0; i < args.positional.size(); ++i) {
        const auto value = ParseIntInRange(args.positional[i], kSensitivityMin, kSensitivityMax);
        if (!value) {
            return Usage(QStringLiteral("bm-sensitivity: \"%1\" is not a number from 1 to 24")
                             .arg(args.positional[i]));
        }
        commands.push_back(SensitivityCommand(i == 1, static_cast<std::uint8_t>(*value)));
    }
    return SendEach(links, commands);
}

int RunPrinterBaud(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunChoice(
        links, in, "printer-baud", Words(advanced_texts::kBaudRateItems),
        [](int position) { return BaudRateCommand(static_cast<std::uint8_t>(position)); });
}

int RunUsbMode(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunChoice(links, in, "usb-mode", {"printer", "vcom"}, [](int position) {
        return UsbModeCommand(position == 0 ? UsbMode::Printer : UsbMode::VirtualCom);
    });
}

// A byte as hexadecimal ("E5", "0xE5") or decimal ("229"; the stored form "-27" too): digits
// alone are decimal.
std::optional<int> ParseByte(const QString& text) {
    bool ok = false;
    int value = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        value = text.mid(2).toInt(&ok, 16);
    } else if (text.contains(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]+$"))) &&
               text.contains(QRegularExpression(QStringLiteral("[A-Fa-f]")))) {
        value = text.toInt(&ok, 16);
    } else {
        const auto decimal = ParseIntInRange(text, -128, 255);
        ok = decimal.has_value();
        value = decimal.value_or(0);
    }
    if (!ok || value < -128 || value > 255) {
        return std::nullopt;
    }
    return value & 0xFF;
}

QString HexByte(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The byte the family's dialog composes; a byte with a bit that dialog has no switch for is
// no byte it could send.
int RunDip(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 2, args)) {
        return *exit;
    }
    const QStringList families{"p58", "p80", "p76e"};
    const auto family = Choice(args.positional[0], families);
    if (!family) {
        return NotOneOf("dip", args.positional[0], families);
    }
    const auto byte = ParseByte(args.positional[1]);
    if (!byte) {
        return Usage(
            QStringLiteral("dip: \"%1\" is not a byte (E5, 0xE5 or 229)").arg(args.positional[1]));
    }
    const DipFamily dip = static_cast<DipFamily>(*family);
    const int extra = *byte & ~DipComposableBits(dip);
    if (extra != 0) {
        return Usage(QStringLiteral("dip: the %1 dialog has no switch for bits %2 of %3 (its "
                                    "switches: %4)")
                         .arg(families[*family].toUpper(), HexByte(extra), HexByte(*byte),
                              HexByte(DipComposableBits(dip))));
    }
    return SendEach(links, {DipCommand(static_cast<std::uint8_t>(*byte))});
}

// The lines whose options are given; a user text's line breaks go out as CR LF, as the
// dialog's edit sends them.
int RunBluetooth(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args, {}, {"--name", "--pin", "--user"})) {
        return *exit;
    }
    BluetoothLines lines;
    lines.sendName = args.values.contains("--name");
    lines.name = args.values.value("--name");
    lines.sendPin = args.values.contains("--pin");
    lines.pin = args.values.value("--pin");
    lines.sendUser = args.values.contains("--user");
    lines.user = ToPrinterLineBreaks(args.values.value("--user"));
    Bytes frame;
    std::size_t size = 0;
    switch (BuildBluetoothFrame(lines, frame, &size)) {
        case BluetoothFrameResult::NoLine:
            return Usage(QStringLiteral("bluetooth: give at least one of --name, --pin, --user"));
        case BluetoothFrameResult::TooLong:
            return Usage(Text(bluetooth_messages::kTooLong, links.chinese())
                             .arg(static_cast<qulonglong>(kBluetoothFrameCapacity))
                             .arg(static_cast<qulonglong>(size)));
        case BluetoothFrameResult::Ready:
            break;
    }
    return SendEach(links, {frame});
}

}  // namespace

QList<CliCommand> ConfigCliCommands() {
    return {
        {"print-h", "", "print the impact printer's H test line", RunPrintH},
        {"delta", "0..F", "set the impact printer's Delta value", RunDelta},
        {"codepage-print", "", "print the code-page table", RunCodePagePrint},
        {"codepage", "N", "set the default code page (any integer; its low byte is sent)",
         RunCodePage},
        {"barcode", "SYMBOLOGY HEIGHT",
         "print the test barcode (UPC_A, UPC_C, EAN(JAN)13, EAN(JAN)8, CODE39, ITF, CODABAR, "
         "CODE93, CODE128 or 0..8; height 1..255)",
         RunBarcode},
        {"buzzer", "on|off", "switch the impact printer's buzzer", RunBuzzer},
        {"density", "light|normal|dark", "set the impact printer's print density", RunDensity},
        {"bm-sensitivity", "S1 [S2]",
         "set the black-mark sensor's sensitivity 1..24 (S2: the second, \"SensH\", value)",
         RunSensitivity},
        {"printer-baud", "9600|19200|38400|115200", "set the printer's serial speed",
         RunPrinterBaud},
        {"usb-mode", "printer|vcom", "USB interface as printer or as virtual serial port",
         RunUsbMode},
        {"dip", "p58|p80|p76e BYTE",
         "set the DIP byte (hex like E5 or 0xE5; digits alone are decimal, -128..255; only bits "
         "the family's dialog can set)",
         RunDip},
        {"bluetooth", "[--name NAME] [--pin PIN] [--user TEXT]",
         "set the Bluetooth module's name, PIN and a command line of your own (at least one)",
         RunBluetooth},
    };
}
