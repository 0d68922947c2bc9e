#pragma once

// What a loopback printer took, one hex text per connection (the network link connects anew for
// each send); connections that carried nothing (one still open from before) are left out.

#include <QString>
#include <vector>

#include "tests/support/hex_text.h"
#include "tests/support/printer_peer.h"

inline std::vector<QString> SendsAsHex(PrinterPeer& printer) {
    std::vector<QString> hex;
    for (const Bytes& send : printer.receivedPerConnection()) {
        if (!send.empty()) {
            hex.push_back(HexText(send));
        }
    }
    return hex;
}
