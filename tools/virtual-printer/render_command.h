#pragma once

// `tarnwick-virtual-printer render FILE... --out DIR [--model 58|80]`: prints byte files as the
// printer would, into DIR (receipt-NNNN.png and .txt, events.jsonl), and ends. For scripts and
// test suites that assert their receipts without a printer listening.

#include <QStringList>

// Runs the command on its arguments (after "render"); the program's exit status: 0 done,
// 1 a file could not be read, 2 bad arguments. Messages go to standard error.
int RunRender(const QStringList& arguments);
