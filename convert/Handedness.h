#pragma once
// Imported scenes are right-handed with counter-clockwise front faces; the engine is
// left-handed with clockwise front faces. Every value written to a model passes through one
// of these on its way out, mirroring z.
#include <assimp/quaternion.h>
#include <assimp/vector3.h>

#include <cstdint>
#include <vector>

namespace Nimbic::Convert {

// Positions, normals, tangents and translations.
inline aiVector3D MirrorZ(const aiVector3D& v) { return aiVector3D(v.x, v.y, -v.z); }

// A rotation seen in the mirror: (x, y, z, w) becomes (-x, -y, z, w).
inline aiQuaternion MirrorRotation(const aiQuaternion& q) { return aiQuaternion(q.w, -q.x, -q.y, q.z); }

// Mirroring turns every triangle over; swapping two corners turns it back to face the viewer.
inline void FlipWinding(std::vector<std::uint16_t>& indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

}  // namespace Nimbic::Convert
