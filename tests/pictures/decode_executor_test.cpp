// The worker thread that decodes the pictures the user opens, stopped as
// the program quits: the job running is asked to stop through its token,
// and the jobs waiting, or submitted after, never run.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <vector>

#include "pictures/decode_executor.h"

namespace vantrel {
namespace {

// What the jobs did, shared with the test thread.
struct Journal {
    std::mutex lock;
    std::condition_variable_any changed;
    bool first_started = false;
    bool first_saw_stop = false;
    std::vector<int> ran;
};

TEST(WorkerThreadExecutor, StopReachesTheJobRunningAndDropsTheRest)
{
    Journal journal;
    {
        WorkerThreadExecutor executor;
        executor.submit([&](std::stop_token stop) {
            std::unique_lock guard(journal.lock);
            journal.first_started = true;
            journal.changed.notify_all();
            // Runs until it is asked to stop, as a long decode would.
            const bool woken_otherwise = journal.changed.wait(guard, stop, [] { return false; });
            journal.first_saw_stop = !woken_otherwise && stop.stop_requested();
        });
        for (int job = 2; job <= 3; ++job) {
            executor.submit([&, job](std::stop_token) {
                const std::scoped_lock guard(journal.lock);
                journal.ran.push_back(job);
            });
        }
        {
            std::unique_lock guard(journal.lock);
            journal.changed.wait(guard, [&] { return journal.first_started; });
        }
        executor.stop();
        executor.submit([&](std::stop_token) {
            const std::scoped_lock guard(journal.lock);
            journal.ran.push_back(4);
        });
    }  // joins the thread
    EXPECT_TRUE(journal.first_saw_stop);
    EXPECT_TRUE(journal.ran.empty()) << journal.ran.size() << " job(s) ran after the stop";
}

TEST(WorkerThreadExecutor, RunsEveryJobInOrderUntilStopped)
{
    Journal journal;
    {
        WorkerThreadExecutor executor;
        for (int job = 1; job <= 3; ++job) {
            executor.submit([&, job](std::stop_token stop) {
                const std::scoped_lock guard(journal.lock);
                journal.ran.push_back(stop.stop_requested() ? -job : job);
                journal.changed.notify_all();
            });
        }
        std::unique_lock guard(journal.lock);
        journal.changed.wait(guard, [&] { return journal.ran.size() == 3; });
    }
    EXPECT_EQ(journal.ran, (std::vector<int>{1, 2, 3}));
}

TEST(InlineExecutor, RunsTheJobAtOnceWithATokenThatNeverStops)
{
    InlineExecutor executor;
    bool could_stop = true;
    bool ran = false;
    executor.submit([&](std::stop_token stop) {
        ran = true;
        could_stop = stop.stop_possible();
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(could_stop);
}

}  // namespace
}  // namespace vantrel
