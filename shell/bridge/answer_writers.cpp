// Worker threads that write big JSON answers; the loop hands them on.
#include "shell/bridge/answer_writers.hpp"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "shell/runtime/fatal.hpp"
#include "shell/runtime/named_thread.hpp"

namespace shell::bridge {

namespace {

// As many writers as a small machine has cores.
constexpr std::size_t kWriters = 2;

}  // namespace

// Everything the workers and posted deliveries share; each captures the shared_ptr, so it outlives
// AnswerWriters while they run.
struct AnswerWriters::Shared {
  struct Job {
    std::uint64_t id;
    HeldBudget::Charge charge;
    JsonText text;
  };
  // A written answer on its way to the loop.
  struct Written {
    std::uint64_t id;
    HeldBudget::Charge charge;
    std::string text;
  };

  std::mutex lock;
  std::condition_variable wake;
  std::deque<Job> queue;  // guarded by lock
  bool stopping = false;  // guarded by lock

  // Loop thread only.
  std::map<std::uint64_t, Deliver> waiting;
  std::uint64_t nextId = 1;
  std::vector<JoinHandle<Unit>> workers;
};

AnswerWriters::AnswerWriters(backend::Platform& platform, std::uint64_t budgetBytes)
    : platform_(platform),
      budget_(std::make_shared<HeldBudget>(
          budgetBytes, "the answers in progress would take more than " +
                           std::to_string(budgetBytes) +
                           " bytes; wait for some to arrive before asking for more")),
      shared_(std::make_shared<Shared>()) {}

AnswerWriters::~AnswerWriters() { stop(); }

Result<HeldBudget::Charge> AnswerWriters::reserve(std::uint64_t bound) {
  return budget_->take(bound);
}

void AnswerWriters::write(HeldBudget::Charge charge, JsonText text, Deliver deliver) {
  Shared& shared = *shared_;
  // The id is taken before the stop check, so ids are unique but may skip.
  std::uint64_t id = shared.nextId++;
  {
    std::lock_guard hold(shared.lock);
    if (shared.stopping) return;
    shared.queue.push_back({id, std::move(charge), std::move(text)});
  }
  // Recorded on the loop thread before returning, and deliveries run as posted loop tasks, so the
  // entry is there before its delivery looks for it.
  shared.waiting.emplace(id, std::move(deliver));
  shared.wake.notify_one();
  // Starts at most one worker per call, up to kWriters; a failed spawn is tolerated while a worker
  // exists, and is fatal when none does.
  if (shared.workers.size() >= kWriters) return;
  auto worker = spawnThread<Unit>(ThreadSettings().setName("answer-writer"),
                                  [shared = shared_, platform = &platform_] {
                                    work(shared, *platform);
                                    return Unit{};
                                  });
  if (worker.ok()) shared.workers.push_back(std::move(worker).value());
  if (shared.workers.empty()) fail("no thread could be started to write an answer");
}

void AnswerWriters::work(const std::shared_ptr<Shared>& shared, backend::Platform& platform) {
  while (true) {
    std::unique_lock hold(shared->lock);
    // Stop is checked before the queue, so a worker leaves at once even with jobs left.
    shared->wake.wait(hold, [&] { return shared->stopping || !shared->queue.empty(); });
    if (shared->stopping) return;
    Shared::Job job = std::move(shared->queue.front());
    shared->queue.pop_front();
    hold.unlock();

    // The text is written without the lock, so another worker can take jobs meanwhile.
    auto written = std::make_shared<Shared::Written>(
        Shared::Written{job.id, std::move(job.charge), job.text.write()});
    // Passes shrink the reserved bound less the written size, e.g. 1000 reserved and 600 written
    // gives 400.
    written->charge.shrink(written->charge.amount() - written->text.size());
    platform.post([shared, written] {
      // Runs on the loop; once stop has cleared waiting, extract finds nothing and the text and
      // charge are dropped with the Written.
      auto waiting = shared->waiting.extract(written->id);
      if (!waiting.empty()) waiting.mapped()(std::move(written->text), std::move(written->charge));
    });
  }
}

void AnswerWriters::stop() {
  Shared& shared = *shared_;
  {
    std::lock_guard hold(shared.lock);
    shared.stopping = true;
    shared.queue.clear();
  }
  shared.wake.notify_all();
  // Every worker was woken and sees stopping at its next wait, so each join returns; join's result
  // is discarded.
  for (auto& worker : shared.workers) (void)std::move(worker).join();
  shared.workers.clear();
  shared.waiting.clear();
}

}  // namespace shell::bridge
