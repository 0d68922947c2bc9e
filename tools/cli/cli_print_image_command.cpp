// print-image FILE [--dither threshold|floyd-steinberg|atkinson] [--width DOTS] [--no-cut]:
// any picture Qt reads, dithered and printed in GS v 0 bands, then cut.
#include "cli_args.h"
#include "cli_commands.h"
#include "core/program_state.h"
#include "core/regular_file.h"
#include "graphics/nv_image.h"
#include "graphics/picture_raster.h"
#include "link/link_manager.h"

namespace {

// The dots across the paper of the chosen model: a picture is never printed wider.
int PaperDots(int model) {
    switch (model) {
        case 0:
            return 384;
        case 1:
            return 400;
        default:
            return 576;
    }
}

int RunPrintImage(LinkManager& links, const ProgramState& state, const QStringList& arguments) {
    CommandArgs args;
    if (const auto exit = Prepare(arguments, 1, args, {QStringLiteral("--no-cut")},
                                  {QStringLiteral("--dither"), QStringLiteral("--width")})) {
        return *exit;
    }
    const QString ditherName = args.values.value(
        QStringLiteral("--dither"), QString::fromLatin1(DitherName(Dither::Threshold)));
    const auto dither = DitherFromName(ditherName.toStdString());
    if (!dither) {
        return Usage(
            QStringLiteral("--dither: \"%1\" is not threshold, floyd-steinberg or atkinson")
                .arg(ditherName));
    }
    int width = 0;
    if (args.values.contains(QStringLiteral("--width"))) {
        bool ok = false;
        width = args.values.value(QStringLiteral("--width")).toInt(&ok);
        if (!ok || width < 1 || width > kMaxRasterWidthDots) {
            return Usage(QStringLiteral("--width: \"%1\" is not a number of dots from 1 to %2")
                             .arg(args.values.value(QStringLiteral("--width")))
                             .arg(kMaxRasterWidthDots));
        }
    }
    QString error;
    if (!RegularFile::open(args.positional[0], &error)) {
        return Usage(error);
    }
    const QImage picture = DecodeLogoFile(args.positional[0]);
    if (picture.isNull()) {
        Say(links, QStringLiteral("%1: not a picture that can be read").arg(args.positional[0]));
        return Result(false);
    }
    if (width == 0) {
        width = std::min(picture.width(), PaperDots(state.nPrinterModel.load()));
    }
    const Bytes commands = PictureRasterCommands(picture, width, *dither,
                                                 !args.flags.contains(QStringLiteral("--no-cut")));
    if (commands.empty()) {
        Say(links, QStringLiteral("%1: too long to print at %2 dots wide")
                       .arg(args.positional[0])
                       .arg(width));
        return Result(false);
    }
    const bool ok = links.SendToPrinter(commands) != 0;
    links.showStatus();
    return Result(ok);
}

}  // namespace

QList<CliCommand> PrintImageCliCommands() {
    return {{"print-image",
             "FILE [--dither threshold|floyd-steinberg|atkinson] [--width DOTS] [--no-cut]",
             "Picture: print any picture in GS v 0 bands, dithered (threshold by default), then "
             "cut unless --no-cut",
             RunPrintImage}};
}
