#pragma once

// The one-click printer actions: cut paper, open the cash drawer, print the traditional sample.
// Each builds its bytes and sends them through the link manager.

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/bytes.h"

class LinkManager;

// GS V 66 0 (feed to the cutter, partial cut), two line feeds, a zero byte.
Bytes CutPaperBytes();
// ESC p 0 30 255 (pin 2, 60 ms on, 510 ms off), a zero byte.
Bytes CashDrawerBytes();

// Sends the cut; the link manager's text stays as its status, unshown.
int CutPaper(LinkManager& links);

// Sends the drawer pulse and replaces the status text with the drawer's own result text.
int OpenCashDrawer(LinkManager& links);

// Text_Sample/Traditional_58|76|80.qvd in the application folder for a printer model; empty
// for an unknown model.
QString TraditionalSamplePath(const QString& appDir, int printerModel);

// The sample file of a model, read whole; nothing, with the framework's file-error text in
// `fileError`, when it cannot be read.
std::optional<QByteArray> ReadTraditionalSample(const QString& appDir, int printerModel,
                                                QString* fileError);

// Sends a sample byte for byte, then the cut whatever the first send gave: 1 when both sends
// succeeded, 0 when one failed.
int SendSampleAndCut(LinkManager& links, const QByteArray& sample);

// Sends the sample for the model byte for byte, then the cut whatever the first send gave.
// Returns 1 when both sends succeeded, 0 when one failed, and -1 when the file cannot be read:
// then nothing is sent and `fileError` holds the framework's file-error text.
int SendTraditionalSample(LinkManager& links, const QString& appDir, int printerModel,
                          QString* fileError);
