#include "netadmin/net_adapter_config.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "netadmin/local_host_address.h"
#include "tests/support/net_namespace.h"
#include "tests/support/veth_bench.h"

// Every test changes interfaces only inside network namespaces it makes itself.

namespace {

// Runs body on the bench inside a new namespace; "skip" when no namespace can be made.
std::string OnBench(const std::function<std::string(VethBench&)>& body) {
    const NamespaceRun run = RunInNewNetworkNamespace([&] {
        VethBench bench;
        return body(bench);
    });
    if (!run.available) {
        return "skip";
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

void Check(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Runs action on a thread of its own that has become nobody (the kernel keeps credentials per
// thread; the C library's setresuid would change every thread), so it has no capabilities,
// while the rest of the process may still take the bench down.
void AsNobody(const std::function<void()>& action) {
    std::thread worker([&] {
        if (::syscall(SYS_setresuid, 65534, 65534, 65534) != 0) {
            throw std::runtime_error("cannot become nobody");
        }
        action();
    });
    worker.join();
}

#define SKIP_WITHOUT_NAMESPACES(result) \
    if ((result) == "skip")             \
    GTEST_SKIP() << "no network namespace can be made (not root)"

TEST(NetAdapterConfig, CapturesTheAdapterOfTheLocalAddress) {
    const std::string result = OnBench([](VethBench&) {
        RunCommand(
            "ip link add tw2 type veth peer name tw3 && ip link set tw2 up && "
            "ip addr add 172.16.9.9/16 dev tw2");
        CNetAdapterConfig adapter;
        Check(LocalHostAddress() == 0x0A000005, "local address is not the default route's");
        Check(adapter.ReadCurrentConfig(), "read failed");
        return (adapter.address() + " " + adapter.mask() + " " + adapter.gateway() + " " +
                (adapter.dhcpEnabled() ? "dhcp" : "static"))
            .toStdString();
    });
    SKIP_WITHOUT_NAMESPACES(result);
    EXPECT_EQ(result, "10.0.0.5 255.255.255.0 10.0.0.1 static");
}

TEST(NetAdapterConfig, TellsALeasedAddressAndTakesTheLastAdapterHoldingTheAddress) {
    const std::string result = OnBench([](VethBench&) {
        // tw2 also holds 10.0.0.5, after a leased first address of its own, and comes last.
        RunCommand(
            "ip link add tw2 type veth peer name tw3 && ip link set tw2 up && "
            "ip addr add 172.16.9.9/16 dev tw2 valid_lft 3600 preferred_lft 3600 && "
            "ip addr add 10.0.0.5/8 dev tw2");
        CNetAdapterConfig adapter;
        Check(adapter.ReadCurrentConfig(), "read failed");
        return (adapter.address() + " " + adapter.mask() + " [" + adapter.gateway() + "] " +
                (adapter.dhcpEnabled() ? "dhcp" : "static"))
            .toStdString();
    });
    SKIP_WITHOUT_NAMESPACES(result);
    EXPECT_EQ(result, "172.16.9.9 255.255.0.0 [] dhcp");
}

TEST(NetAdapterConfig, AddsOnlyThePrinterPathBesideTheOwnConfigurationAndRemovesIt) {
    const std::string result = OnBench([](VethBench& bench) {
        bench.inPeer("ip addr add 192.168.124.100/24 dev tw1");
        const std::string before = InterfaceSnapshot("tw0");
        CNetAdapterConfig adapter;
        Check(adapter.ReadCurrentConfig(), "read failed");
        // The program's own changes obey the helper's rules: nothing in its own network, and
        // no other address or route than the printer path.
        std::string log;
        Check(!adapter.AddPrinterPath(0x0A000001), "the gateway's network taken");
        log += adapter.refusal().toStdString() + "\n";
        Check(!adapter.SetStaticAddress("192.168.123.253", "255.255.255.0"), "a /24 added");
        Check(!adapter.SetGateway("192.168.123.1", 1), "a gateway added");
        Check(adapter.AddPrinterPath(0xC0A87B64), "refused: " + adapter.refusal().toStdString());
        Check(!adapter.AddPrinterPath(0xC0A87C64), "a second path on the adapter");
        const std::string during =
            RunCommand("ip -4 addr show dev tw0") + RunCommand("ip -4 route show dev tw0");
        Check(during.find("inet 10.0.0.5/24") != std::string::npos, "own address gone");
        Check(during.find("inet 192.168.123.253/32 scope global dynamic tarnwick") !=
                  std::string::npos,
              "no labelled /32:\n" + during);
        Check(during.find("valid_lft 300sec") != std::string::npos ||
                  during.find("valid_lft 299sec") != std::string::npos,
              "temporary address without a lifetime:\n" + during);
        Check(during.find("192.168.123.100 proto static scope link src 192.168.123.253") !=
                  std::string::npos,
              "no host route:\n" + during);
        Check(during.find("default via 10.0.0.1") != std::string::npos, "own route gone");
        // The restore of a static adapter: its own address and gateway, which it holds.
        Check(adapter.SetStaticAddress(adapter.address(), adapter.mask()), "own address");
        Check(adapter.SetGateway(adapter.gateway(), 1), "own gateway");
        adapter.Close();
        const std::string after = InterfaceSnapshot("tw0");
        Check(after == before, "before:\n" + before + "after:\n" + after);
        return log + "restored";
    });
    SKIP_WITHOUT_NAMESPACES(result);
    EXPECT_EQ(result, "the machine already has an address in that network (10.0.0.5/24)\nrestored");
}

TEST(NetAdapterConfig, CloseAndEnableDhcpRemoveThePrinterPath) {
    const std::string result = OnBench([](VethBench&) {
        const std::string before = InterfaceSnapshot("tw0");
        {
            CNetAdapterConfig adapter;
            Check(adapter.ReadCurrentConfig(), "read failed");
            Check(adapter.AddPrinterPath(0xC0A87B64), adapter.refusal().toStdString());
            Check(InterfaceSnapshot("tw0") != before, "nothing added");
            // A program that gives up before its restore: the destructor still cleans up.
        }
        Check(InterfaceSnapshot("tw0") == before, "destructor left:\n" + InterfaceSnapshot("tw0"));
        CNetAdapterConfig adapter;
        Check(adapter.ReadCurrentConfig(), "read failed");
        Check(adapter.AddPrinterPath(0xC0A87B64), adapter.refusal().toStdString());
        Check(adapter.EnableDhcp(), "enable DHCP failed");
        Check(InterfaceSnapshot("tw0") == before, "EnableDhcp left:\n" + InterfaceSnapshot("tw0"));
        return std::string("clean");
    });
    SKIP_WITHOUT_NAMESPACES(result);
    EXPECT_EQ(result, "clean");
}

TEST(NetAdapterConfig, RefusesWithoutTheRightToChangeInterfaces) {
    const std::string result = OnBench([](VethBench&) {
        const std::string before = InterfaceSnapshot("tw0");
        std::string failure;
        AsNobody([&] {
            CNetAdapterConfig adapter;
            if (adapter.ReadCurrentConfig() || !adapter.lacksRights()) {
                failure = "read succeeded without rights, or the reason is not told";
            } else if (adapter.AddPrinterPath(0xC0A87B64)) {
                failure = "change accepted";
            }
        });
        Check(failure.empty(), failure);
        return std::string(InterfaceSnapshot("tw0") == before ? "unchanged" : "changed");
    });
    SKIP_WITHOUT_NAMESPACES(result);
    EXPECT_EQ(result, "unchanged");
}

TEST(NetAdapterConfig, MakeAddressTextKeepsTheLowEightBits) {
    EXPECT_EQ(CNetAdapterConfig::MakeAddressText(192, 168, 1, 253), "192.168.1.253");
    EXPECT_EQ(CNetAdapterConfig::MakeAddressText(300, 168, 1, 253), "44.168.1.253");
    EXPECT_EQ(CNetAdapterConfig::MakeAddressText(-1, 0, 256, 511), "255.0.0.255");
}

TEST(NetAdapterConfig, PrefixLengthOfMasks) {
    EXPECT_EQ(PrefixLength(0xFFFFFF00), 24);
    EXPECT_EQ(PrefixLength(0), 0);
    EXPECT_EQ(PrefixLength(0xFFFFFFFF), 32);
    EXPECT_EQ(PrefixLength(0xFF00FF00), std::nullopt);
}

}  // namespace
