#pragma once
// The node's sense of "now", in seconds, behind an interface so tests can step time by hand.
namespace Nimbic {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual float Now() const = 0;
};

}  // namespace Nimbic
