#include "graphics/logo_actions.h"

#include "graphics/logo_commands.h"
#include "graphics/logo_messages.h"
#include "graphics/nv_image.h"
#include "graphics/picture_raster.h"
#include "link/link_manager.h"

using namespace logo_messages;

QImage NvLogoPicture(const QImage& picture, Dither dither) {
    return dither == Dither::Threshold ? picture
                                       : DitheredPicture(picture, picture.width(), dither);
}

LogoDownload DownloadNvLogo(LinkManager& links, const QString& path, Dither dither) {
    if (path.isEmpty()) {
        links.setStatus(Text(kOpenFirst, links.chinese()));
        return LogoDownload::NoPath;
    }
    const QImage picture = NvLogoPicture(DecodeLogoFile(path), dither);
    if (picture.isNull()) {
        links.setStatus(Text(kLoadFailed, links.chinese()));
        return LogoDownload::Unreadable;
    }
    const Bytes command = NvBitImageCommand(picture);
    return links.SendToPrinter(command) != 0 ? LogoDownload::Sent : LogoDownload::Failed;
}

int PrintNvLogo(LinkManager& links, int sizeMode, bool cut) {
    if (links.SendToPrinter(NvLogoPrintCommand(sizeMode)) == 0) {
        return 0;
    }
    links.SendToPrinter(NvLogoFeedCommand());
    if (cut) {
        links.SendToPrinter(NvLogoCutCommand());
    }
    links.setStatus(Text(kPrintSent, links.chinese()));
    return 1;
}

int ClearNvLogo(LinkManager& links) {
    const int ok = links.SendToPrinter(NvLogoClearCommand());
    links.setStatus(Text(ok != 0 ? kClearDone : kClearFailed, links.chinese()));
    return ok;
}

void CloseNetworkLink(LinkManager& links) {
    LinkManager::Hold hold(links);
    hold.network().close();
}
