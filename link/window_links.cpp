#include "link/window_links.h"

#include <atomic>

#include "link/link_manager.h"

namespace {

std::atomic<LinkManager*> g_windowLinks{nullptr};

}  // namespace

void InstallWindowLinks(LinkManager* links) {
    g_windowLinks = links;
}

LinkManager* WindowLinks() {
    return g_windowLinks.load();
}

int SendToPrinter(const std::uint8_t* bytes, std::int64_t count) {
    LinkManager* links = WindowLinks();
    return links ? links->SendToPrinter(bytes, count) : 0;
}

int SendToPrinter(const Bytes& bytes) {
    return SendToPrinter(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

int OpenSelectedPort() {
    LinkManager* links = WindowLinks();
    return links ? links->OpenSelectedPort() : 0;
}

void CloseAllLinks() {
    if (LinkManager* links = WindowLinks()) {
        links->CloseAllLinks();
    }
}

void ReadPrinterAddress(sockaddr_in& address) {
    if (LinkManager* links = WindowLinks()) {
        links->ReadPrinterAddress(address);
    }
}
