// The commands of the logo and QR dialogs.
#include <QThread>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "core/ansi_text.h"
#include "core/file_errors.h"
#include "core/message.h"
#include "core/program_state.h"
#include "core/regular_file.h"
#include "core/replace_file.h"
#include "graphics/logo_actions.h"
#include "graphics/logo_commands.h"
#include "graphics/qr_commands.h"
#include "graphics/qr_messages.h"
#include "graphics/qr_symbol.h"
#include "link/link_manager.h"

namespace {

// logo-download FILE: the dialog's Down Logo on FILE. A regular file that is no picture is not
// sent ("Load Bitmap Fail!", exit 1), as in the dialog; the waits give the printer time to store
// the picture.
int RunLogoDownload(LinkManager& links, const ProgramState&, const QStringList& arguments) {
    CommandArgs args;
    if (const auto exit = Prepare(arguments, 1, args)) {
        return *exit;
    }
    QString error;
    if (!RegularFile::open(args.positional[0], &error)) {
        return Usage(error);
    }
    CloseNetworkLink(links);
    const bool ok = DownloadNvLogo(links, args.positional[0]) == LogoDownload::Sent;
    QThread::msleep(200);
    links.showStatus();
    CloseNetworkLink(links);
    QThread::msleep(700);
    return Result(ok);
}

// logo-print [normal|dw|dh|dwh] [--no-cut]
int RunLogoPrint(LinkManager& links, const ProgramState&, const QStringList& arguments) {
    CommandArgs args;
    if (const auto error = SplitArgs(arguments, {QStringLiteral("--no-cut")}, {}, args)) {
        return Usage(*error);
    }
    if (args.positional.size() > 1) {
        return Usage(
            QStringLiteral("expected at most one size, got %1").arg(args.positional.size()));
    }
    const QStringList sizes{QStringLiteral("normal"), QStringLiteral("dw"), QStringLiteral("dh"),
                            QStringLiteral("dwh")};
    const QString size = args.positional.value(0, sizes[0]).toLower();
    const int mode = static_cast<int>(sizes.indexOf(size));
    if (mode < 0) {
        return Usage(QStringLiteral("size: \"%1\" is not normal, dw, dh or dwh").arg(size));
    }
    const bool ok = PrintNvLogo(links, mode, !args.flags.contains(QStringLiteral("--no-cut")));
    links.showStatus();
    return Result(ok);
}

int RunLogoClear(LinkManager& links, const ProgramState&, const QStringList& arguments) {
    CommandArgs args;
    if (const auto exit = Prepare(arguments, 0, args)) {
        return *exit;
    }
    const bool ok = ClearNvLogo(links) != 0;
    links.showStatus();
    CloseNetworkLink(links);
    return Result(ok);
}

// --level 7|15|25|30 (with or without "%") as the list position; nothing when it is none.
std::optional<int> LevelOption(const CommandArgs& args) {
    QString level = args.values.value(QStringLiteral("--level"), QStringLiteral("7"));
    if (!level.endsWith(QLatin1Char('%'))) {
        level += QLatin1Char('%');
    }
    const auto index = QrLevelTexts().indexOf(level);
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

std::optional<int> ScaleOption(const CommandArgs& args) {
    return ParseIntInRange(args.values.value(QStringLiteral("--scale"), QStringLiteral("7")),
                           kQrScaleMin, kQrScaleMax);
}

// The usage error of a bad --level or --scale, or nothing.
std::optional<int> CheckQrOptions(const CommandArgs& args, int& level, int& scale) {
    const auto levelIndex = LevelOption(args);
    if (!levelIndex) {
        return Usage(QStringLiteral("--level: \"%1\" is not 7, 15, 25 or 30")
                         .arg(args.values.value(QStringLiteral("--level"))));
    }
    const auto moduleSize = ScaleOption(args);
    if (!moduleSize) {
        return Usage(QStringLiteral("--scale: \"%1\" is not a whole number from 1 to 16")
                         .arg(args.values.value(QStringLiteral("--scale"))));
    }
    level = *levelIndex;
    scale = *moduleSize;
    return std::nullopt;
}

// qr TEXT [--level L] [--scale N] [--cut]: the dialog's Send Data.
int RunQr(LinkManager& links, const ProgramState&, const QStringList& arguments) {
    CommandArgs args;
    if (const auto exit = Prepare(arguments, 1, args, {QStringLiteral("--cut")},
                                  {QStringLiteral("--level"), QStringLiteral("--scale")})) {
        return *exit;
    }
    int level = 0;
    int scale = 0;
    if (const auto exit = CheckQrOptions(args, level, scale)) {
        return *exit;
    }
    const QString& text = args.positional[0];
    const QrSendResult result =
        SendQrCode(links, text, level, scale, args.flags.contains(QStringLiteral("--cut")));
    if (IsQrRefusal(result)) {
        return Usage(QrSendRefusal(result, text, links.chinese(), level));
    }
    links.showStatus();
    return Result(result == QrSendResult::Sent);
}

// qr-preview TEXT --out FILE.bmp [--level L] [--scale N]: the preview picture as a bitmap file.
int RunQrPreview(LinkManager& links, const ProgramState&, const QStringList& arguments) {
    CommandArgs args;
    if (const auto exit = Prepare(
            arguments, 1, args, {},
            {QStringLiteral("--out"), QStringLiteral("--level"), QStringLiteral("--scale")})) {
        return *exit;
    }
    const QString out = args.values.value(QStringLiteral("--out"));
    if (out.isEmpty()) {
        return Usage(QStringLiteral("qr-preview needs --out FILE.bmp"));
    }
    int level = 0;
    int scale = 0;
    if (const auto exit = CheckQrOptions(args, level, scale)) {
        return *exit;
    }
    const auto ecc = QrEccFromText(QrLevelTexts()[level]);
    const std::optional<QrSymbol> symbol = EncodeQrSymbol(ToAnsi(args.positional[0]), *ecc);
    if (!symbol) {
        Say(links, Text(qr_messages::kCannotCreate, links.chinese()));
        return kExitPrinterFailed;
    }
    const FileWriteResult written =
        WriteFileReplacing(out, BmpFileBytes(QrSymbolImage(*symbol, scale)));
    if (!written.ok()) {
        return Usage(written.notRegular ? FileAccessDeniedText(out)
                                        : FileErrorText(written.error, out));
    }
    Say(links, QStringLiteral("%1 (%2 x %2 modules)").arg(out).arg(symbol->width));
    return kExitOk;
}

}  // namespace

QList<CliCommand> GraphicsCliCommands() {
    return {
        {"logo-download", "FILE", "Logo: download FILE (any picture) as the printer's NV logo",
         RunLogoDownload},
        {"logo-print", "[normal|dw|dh|dwh] [--no-cut]",
         "Logo: print the NV logo in the size given (normal by default), then cut unless --no-cut",
         RunLogoPrint},
        {"logo-clear", "", "Logo: clear the NV logo", RunLogoClear},
        {"qr", "TEXT [--level 7|15|25|30] [--scale 1..16] [--cut]",
         "QR test: Send Data (defaults 7%, 7, no cut)", RunQr},
        {"qr-preview", "TEXT --out FILE.bmp [--level 7|15|25|30] [--scale 1..16]",
         "QR test: write the preview picture of TEXT to FILE.bmp", RunQrPreview},
    };
}
