// The window's job thread: jobs run one after the other in the order queued; a stop drops what
// is queued and tells the running job, and a job queued after the stop runs as usual.

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "app/window_jobs.h"
#include "tests/support/fake_main_window.h"

namespace {

TEST(WindowJobsTest, AStopDropsTheQueuedJobsAndTellsTheRunningOne) {
    FakeMainWindow window;
    std::atomic<int> idles{0};
    WindowJobs jobs(window.links(), [&] { ++idles; });
    std::mutex mutex;
    std::string ran;
    const auto record = [&](const std::string& name) {
        std::lock_guard lock(mutex);
        ran += name;
    };
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> firstSawTheStop{false};

    ASSERT_TRUE(jobs.add([&](const WindowJobs::StillWanted& wanted) {
        record("A");
        firstStarted = true;
        // A send cut short ends here; this one waits for the stop itself.
        for (int ms = 0; ms < 5000 && wanted(); ++ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        firstSawTheStop = !wanted();
    }));
    ASSERT_TRUE(jobs.add([&](const WindowJobs::StillWanted&) { record("B"); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstStarted.load(); }, 5000));
    EXPECT_TRUE(jobs.busy());
    jobs.stop();
    ASSERT_TRUE(
        jobs.add([&](const WindowJobs::StillWanted& wanted) { record(wanted() ? "C" : "c"); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jobs.busy(); }, 5000));

    EXPECT_TRUE(firstSawTheStop);
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, "AC");
    EXPECT_GE(idles.load(), 1);
}

TEST(WindowJobsTest, ShutdownEndsTheRunningJobAndRefusesLaterOnes) {
    FakeMainWindow window;
    WindowJobs jobs(window.links(), {});
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    ASSERT_TRUE(jobs.add([&](const WindowJobs::StillWanted& wanted) {
        started = true;
        while (wanted()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ended = true;
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 5000));
    jobs.shutdown();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(jobs.add([](const WindowJobs::StillWanted&) {}));
    EXPECT_FALSE(jobs.busy());
}

}  // namespace
