#pragma once
// Names one contact row from step to step: the two bodies, what touches (the manifold point's
// feature, mixed with the triangle for static meshes) and which of the contact's rows it is.
#include <cstdint>
#include <tuple>

namespace Nimbic {

struct ContactKey {
  enum Row : std::uint32_t { kPenetration = 0, kFriction = 1 };

  std::int32_t first = -1;
  std::int32_t second = -1;
  std::uint32_t feature = 0;
  std::uint32_t row = kPenetration;

  friend bool operator<(const ContactKey& l, const ContactKey& r) {
    return std::tie(l.first, l.second, l.feature, l.row) < std::tie(r.first, r.second, r.feature, r.row);
  }
  friend bool operator==(const ContactKey& l, const ContactKey& r) {
    return l.first == r.first && l.second == r.second && l.feature == r.feature && l.row == r.row;
  }
};

}  // namespace Nimbic
