#pragma once
// The splash form's progress bar as the database opening and the script
// loading drive it. Without a screen (tests, benchmarks) nothing is shown.
namespace tavelo::manager {

class Progress {
 public:
  virtual ~Progress() = default;
  // Shows the splash on top with the bar at 1 of maximum.
  virtual void begin(int maximum) = 0;
  // One step on while the bar is below its maximum.
  virtual void AvancaProgresso() = 0;
  // Fills the bar and hides the splash.
  virtual void end() = 0;
};

// Shows nothing.
class NoProgress : public Progress {
 public:
  void begin(int) override {}
  void AvancaProgresso() override {}
  void end() override {}
};

}  // namespace tavelo::manager
