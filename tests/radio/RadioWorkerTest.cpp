// The radio worker: jobs in the order posted, on a thread of its own, every
// pending job run before it ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "FakeRadio.h"
#include "radio/RadioWorker.h"

namespace {
class RadioWorkerTest : public RadioFixture, public ::testing::Test {};

TEST_F(RadioWorkerTest, JobsRunInOrderOnTheWorkerThread) {
  CRadio& radio = Make("IC-PCR1000");
  std::vector<int> order;
  std::thread::id ranOn;
  RadioWorker worker(radio);
  for (int i = 0; i < 200; ++i) worker.Post([&order, i](CRadio&) { order.push_back(i); });
  worker.Post([&ranOn](CRadio&) { ranOn = std::this_thread::get_id(); });
  worker.Drain();
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(RadioWorkerTest, ReceiverCommandsKeepTheirOrder) {
  CRadio& radio = Make("IC-PCR1000");
  {
    RadioWorker worker(radio);
    EXPECT_EQ(worker.Call([](CRadio& r) { return r.OpenRadio(); }).get(), 0);
    Take();
    worker.Post([](CRadio& r) { r.SetVol(1); });
    worker.Post([](CRadio& r) { r.SetAtten(true); });
    worker.Post([](CRadio& r) { r.SetVol(2); });
  }
  EXPECT_EQ(Take(), (Log{"write J400A\\r\\n", "write J4701\\r\\n", "write J4014\\r\\n"}));
}

TEST_F(RadioWorkerTest, DestructorRunsThePendingJobs) {
  CRadio& radio = Make("NONE");
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::vector<int> done;
  auto worker = std::make_unique<RadioWorker>(radio);
  worker->Post([opened, &done](CRadio&) {
    opened.wait();
    done.push_back(0);
  });
  for (int i = 1; i <= 5; ++i) worker->Post([&done, i](CRadio&) { done.push_back(i); });
  // The first job is still waiting when the worker is told to end.
  std::thread opener([&gate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate.set_value();
  });
  worker.reset();
  opener.join();
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(RadioWorkerTest, CallGivesTheResult) {
  CRadio& radio = Make("IC-PCR1000");
  port.failOpen = true;
  RadioWorker worker(radio);
  EXPECT_EQ(worker.Call([](CRadio& r) { return r.OpenRadio(); }).get(), -1);
  EXPECT_EQ(worker.Call([](CRadio& r) { return r.SetBFO(5); }).get(), 1);
}

TEST_F(RadioWorkerTest, AFailingJobDoesNotStopTheOnesAfterIt) {
  CRadio& radio = Make("NONE");
  RadioWorker worker(radio);
  bool after = false;
  worker.Post([](CRadio&) { throw std::runtime_error("broken"); });
  worker.Post([&after](CRadio&) { after = true; });
  auto failing = worker.Call([](CRadio&) -> int { throw std::runtime_error("broken call"); });
  worker.Drain();
  EXPECT_TRUE(after);
  EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST_F(RadioWorkerTest, EmptyJobIsIgnored) {
  CRadio& radio = Make("NONE");
  RadioWorker worker(radio);
  bool after = false;
  worker.Post({});
  worker.Post([&after](CRadio&) { after = true; });
  worker.Drain();
  EXPECT_TRUE(after);
}
}  // namespace
