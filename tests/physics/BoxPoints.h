#pragma once
// Test-only box point clouds: the eight corners of a box, optionally turned about z, placed at a
// centre.
#include <array>
#include <cmath>

#include "physics/ConvexShape.h"

namespace Nimbic::Testing {

struct BoxPoints {
  std::array<PhysVector3, 8> points;
  PhysVector3 centre;

  BoxPoints(const PhysVector3& centreIn, const PhysVector3& size, float angleAboutZ = 0.0f) : centre(centreIn) {
    const float c = std::cos(angleAboutZ);
    const float s = std::sin(angleAboutZ);
    int i = 0;
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
          const float x = sx * size.x;
          const float y = sy * size.y;
          points[i++] = PhysVector3(centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z + sz * size.z);
        }
  }

  Collision::ConvexShape Shape() const {
    Collision::ConvexShape shape;
    shape.points = points.data();
    shape.count = static_cast<std::uint32_t>(points.size());
    shape.centre = centre;
    return shape;
  }
};

}  // namespace Nimbic::Testing
