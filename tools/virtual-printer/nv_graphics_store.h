#pragma once

// The NV graphics defined by key code, kept across restarts: a PNG a key code in the printer's
// nv/ folder beside the numbered NV images, "graphic-4142.png" for the key code "AB".

#include <QImage>
#include <QString>
#include <cstddef>
#include <map>

#include "tools/virtual-printer/printer_memory.h"

// A saved black-on-white picture as a 1-bit one (black prints, index 1); null if unreadable.
QImage LoadMonoPicture(const QString& path);

std::map<int, QImage> LoadNvGraphics(const QString& nvFolder);
// Replaces the saved graphics with these.
void SaveNvGraphics(const QString& nvFolder, const std::map<int, QImage>& graphics);

// The bytes a 1-bit picture takes in the printer's memory.
std::size_t PictureBytes(const QImage& image);
// The NV memory the images and graphics take together.
std::size_t NvMemoryUsed(const PrinterMemory& memory);
