#include "net_helper_request.h"

#include <algorithm>

#include "link/printer_path.h"

namespace {

constexpr std::size_t kMaxInterfaceName = 15;  // IFNAMSIZ - 1

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number without sign, spaces or leading zeros, at most `max`.
bool ParseDecimal(const std::string& text, std::uint32_t max, std::uint32_t& value) {
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), IsDigit) ||
        (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    std::uint64_t v = 0;
    for (char c : text) {
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > max) {
        return false;
    }
    value = static_cast<std::uint32_t>(v);
    return true;
}

// Letters, digits, '-', '_' and '.', as interface names are written; not "." or "..".
std::string CheckInterfaceName(const std::string& name) {
    if (name.empty() || name.size() > kMaxInterfaceName) {
        return "interface name must have 1 to 15 characters";
    }
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' ||
               c == '_' || c == '.';
    });
    if (!allowed || name == "." || name == "..") {
        return "interface name may hold only letters, digits, '-', '_' and '.'";
    }
    return {};
}

// "A.B.C.D", four decimal octets without leading zeros.
std::string ParseAddress(const std::string& text, std::uint32_t& address) {
    std::uint32_t value = 0;
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t dot = text.find('.', start);
        const bool last = i == 3;
        if (last != (dot == std::string::npos)) {
            return "the printer address must be written A.B.C.D";
        }
        const std::string part = text.substr(start, last ? std::string::npos : dot - start);
        std::uint32_t octet = 0;
        if (!ParseDecimal(part, 255, octet)) {
            return "the printer address must be written A.B.C.D";
        }
        value = (value << 8) | octet;
        start = dot + 1;
    }
    address = value;
    return {};
}

}  // namespace

std::variant<NetHelperRequest, std::string> ParseNetHelperRequest(
    const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return std::string("no operation given (add, remove or flush-neigh)");
    }
    NetHelperRequest request;
    const std::string& operation = arguments[0];
    std::size_t expected = 0;
    if (operation == "add") {
        request.operation = NetHelperRequest::Operation::Add;
        expected = 4;
    } else if (operation == "remove") {
        request.operation = NetHelperRequest::Operation::Remove;
        expected = 3;
    } else if (operation == "flush-neigh") {
        request.operation = NetHelperRequest::Operation::FlushNeighbours;
        expected = 2;
    } else {
        return "unknown operation \"" + operation + "\" (add, remove or flush-neigh)";
    }
    if (arguments.size() != expected) {
        static const char* const kUsage[] = {"", "", "flush-neigh IFACE", "remove IFACE PRINTER",
                                             "add IFACE PRINTER SECONDS"};
        return std::string("usage: ") + kUsage[expected];
    }
    if (std::string error = CheckInterfaceName(arguments[1]); !error.empty()) {
        return error;
    }
    request.interfaceName = arguments[1];
    if (expected >= 3) {
        if (std::string error = ParseAddress(arguments[2], request.printer); !error.empty()) {
            return error;
        }
    }
    if (expected == 4 && !ParseDecimal(arguments[3], kPrinterPathMaxLifetime, request.lifetime)) {
        return "lifetime must be a whole number of seconds from 1 to 600";
    }
    if (expected == 4 && request.lifetime == 0) {
        return "lifetime must be a whole number of seconds from 1 to 600";
    }
    return request;
}
