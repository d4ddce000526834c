// Scheduler: delayed calls of named methods and resumable routines, both owned by a component
// and dropped when it dies.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  ~Scheduler();
  void invoke(Component& owner, const std::string& method, double dueTime);
  void start(Component& owner, Routine routine, double now);
  // Runs every delayed call due by `now`, in order of due time then of scheduling.
  void fireDue(double now);
  // Resumes every routine whose wait is over.
  void resumeDue(double now);
  // Drops everything of components that have died.
  void dropDead();
  void clear();

  std::size_t pendingCalls() const { return calls_.size(); }
  std::size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Call {
    Component* owner;
    std::shared_ptr<Liveness> life;
    std::string method;
    double due;
    std::uint64_t order;
  };
  struct Running {
    Component* owner;
    std::shared_ptr<Liveness> life;
    Routine::Handle handle;
    double resumeAt;  // for a one-frame wait: the time of the frame it waited in
    bool frameWait;
  };
  // Resumes a routine; false when it has finished (or stopped) and should go.
  bool step(Running& r, double now);

  std::vector<Call> calls_;
  std::vector<Running> routines_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
