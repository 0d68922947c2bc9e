#pragma once

// The logo dialog's three printer operations over a link manager, for the dialog and
// tarnwick-cli alike. Each leaves its status text in the manager's status.

#include <QImage>
#include <QString>

#include "graphics/dither.h"

class LinkManager;

enum class LogoDownload { Sent, Failed, NoPath, Unreadable };

// Decodes the picture at `path` and sends its NV definition in one send. An empty path sends
// nothing and sets "Please open the bitmap!". A file that cannot be decoded (not a picture, a
// bitmap cut short, too large) sends nothing and sets "Load Bitmap Fail!": its empty definition
// would wipe the logo the printer holds and report success. Threshold keeps the NV image's own
// rule for which colours print; the other methods dither the picture's grey first.
LogoDownload DownloadNvLogo(LinkManager& links, const QString& path,
                            Dither dither = Dither::Threshold);

// The picture as the logo will print with this method: the picture itself for threshold, the
// dithered dots otherwise (null when it cannot be dithered).
QImage NvLogoPicture(const QImage& picture, Dither dither);

// Prints image 1 in the size mode, then the feed and, when `cut`, the cut. When the print
// command went out the status says so whatever the feed and cut did; when it failed nothing
// more is sent and the status is the failure. Nonzero when the print command went out.
int PrintNvLogo(LinkManager& links, int sizeMode, bool cut);

// Sends the clear command; the status is "Clear success!" or "Clear failure!".
int ClearNvLogo(LinkManager& links);

// Lets go of the network connection to the printer (the other links stay open).
void CloseNetworkLink(LinkManager& links);
