#pragma once

// What a virtual printer keeps beyond one command stream: its stored settings (in words, by
// name), its default code page and its NV images. Shared by the interpreters of its ports.

#include <QImage>
#include <QMap>
#include <QString>
#include <map>

inline constexpr int kNvImageSlots = 255;

struct PrinterMemory {
    int paperDots = 576;          // 576 for the 80 mm model, 384 for 58 mm
    int defaultCodePage = 0;      // the code page a reset returns to
    bool startsInChinese = true;  // Chinese (GBK) mode at power-on and after a reset
    QMap<QString, QString> settings;
    std::map<int, QImage> nvImages;    // by image number 1..255; 1-bit, black prints
    bool nvImagesChanged = false;      // set when FS q replaced them, cleared by whoever saves
    std::map<int, QImage> nvGraphics;  // by key code, kc1 * 256 + kc2; 1-bit, black prints
    bool nvGraphicsChanged = false;    // set when GS ( L changed them, cleared by whoever saves
    int statusBackMask = 0;            // GS a: the conditions whose changes are sent unasked
    bool statusBackSet = false;        // set by GS a, cleared by whoever notes where to send
};
