#pragma once
// A pool of worker threads for jobs over ranges of items (bands of rows), shared by the kit's
// renderers.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kx::kit {

// Processors this process may run on (so a run pinned to two cores uses two threads).
inline int machineThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Worker threads that run jobs over ranges of items; the calling thread works too. A run has two
// phases: the second job's items start once every item of the first is done.
class BandPool {
 public:
  using Job = std::function<void(int)>;

  explicit BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
  }
  ~BandPool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void run(int firstItems, const Job& first, int secondItems, const Job& second) {
    if (workers_.empty()) {
      for (int i = 0; i < firstItems; ++i) first(i);
      for (int i = 0; i < secondItems; ++i) second(i);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      jobs_[0] = &first;
      jobs_[1] = &second;
      items_[0] = firstItems;
      items_[1] = secondItems;
      next_[0].store(0);
      next_[1].store(0);
      firstDone_.store(0);
      busy_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    take();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    jobs_[0] = jobs_[1] = nullptr;
  }

 private:
  void take() {
    const int firstItems = items_[0], secondItems = items_[1];
    for (int i = next_[0].fetch_add(1); i < firstItems; i = next_[0].fetch_add(1)) {
      (*jobs_[0])(i);
      firstDone_.fetch_add(1, std::memory_order_release);
    }
    // The last first-phase items are short and already running: wait for them.
    if (firstItems > 0)
      for (int spins = 0; firstDone_.load(std::memory_order_acquire) < firstItems; ++spins)
        if (spins > 64) std::this_thread::yield();
    for (int i = next_[1].fetch_add(1); i < secondItems; i = next_[1].fetch_add(1)) (*jobs_[1])(i);
  }
  void work() {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
      }
      take();
      {
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
      }
    }
  }

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const Job* jobs_[2] = {nullptr, nullptr};
  int items_[2] = {0, 0};
  int busy_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
  std::atomic<int> next_[2] = {0, 0};
  std::atomic<int> firstDone_{0};
};

}  // namespace kx::kit
