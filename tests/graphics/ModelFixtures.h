#pragma once
// Small model files built field by field, for the loader's tests and fuzz seeds: a textured
// two-subset static model, a skinned one with a two-bone skeleton and an animation, and a
// skinned bar whose tip bends.
#include <cmath>
#include <cstring>
#include <string>
#include <initializer_list>
#include <vector>

#include "../../convert/ModelFile.h"

namespace Nimbic::testing {

// Declaration type and usage codes as files hold them.
enum : uint32_t { kFloat2 = 1, kFloat3 = 2, kFloat4 = 3, kUByte4 = 5 };
enum : uint32_t { kPosition = 0, kBlendWeight = 1, kBlendIndices = 2, kNormal = 3, kTexCoord = 5 };

template <class T>
void AppendBytes(std::vector<uint8_t>& out, std::initializer_list<T> values) {
  for (T v : values) {
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), b, b + sizeof v);
  }
}

// Static: position + texture coordinate (stride 20). A quad of 4 vertices in subset 0 and a
// triangle of 3 in subset 1, both drawn with material 0 (a diffuse texture).
inline Convert::ModelFile StaticModel() {
  Convert::ModelFile model;
  model.materials.push_back({{{"DIFFUSE_TEXTURE", "crate.png"}}, {}});
  model.declarations.push_back({{kFloat3, kPosition}, {kFloat2, kTexCoord}});
  Convert::ModelSubset quad;
  quad.stride = 20;
  quad.vertexCount = 4;
  quad.indices = {0, 1, 2, 2, 1, 3};
  for (float x : {0.0f, 1.0f}) {
    for (float y : {0.0f, 1.0f}) AppendBytes(quad.vertices, {x, y, 2.0f, x, 1.0f - y});
  }
  model.subsets.push_back(quad);
  Convert::ModelSubset triangle;
  triangle.stride = 20;
  triangle.vertexCount = 3;
  triangle.indices = {0, 1, 2};
  AppendBytes(triangle.vertices, {5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  7.0f, 1.0f, 0.0f, 0.0f, 0.0f});
  model.subsets.push_back(triangle);
  return model;
}

// A root bone and a child named childName one unit up: the skeleton of the skinned fixtures.
inline std::vector<Convert::ModelBone> RootAndChildOneUp(const char* childName) {
  Convert::ModelBone root;
  root.name = "root";
  Convert::ModelBone child;
  child.name = childName;
  child.parent = 0;
  child.bindTranslation[1] = 1;
  child.inverseBindTranslation[1] = -1;
  return {root, child};
}

// Skinned: position, blend weights (FLOAT4) and blend indices (UBYTE4), stride 32; a root bone
// and a child one unit up, and a two-key animation "wave".
inline Convert::ModelFile SkinnedModel() {
  Convert::ModelFile model;
  model.materials.emplace_back();
  model.declarations.push_back({{kFloat3, kPosition}, {kFloat4, kBlendWeight}, {kUByte4, kBlendIndices}});
  Convert::ModelSubset subset;
  subset.skinned = 1;
  subset.stride = 32;
  subset.vertexCount = 3;
  subset.indices = {0, 1, 2};
  for (int v = 0; v < 3; ++v) {
    AppendBytes(subset.vertices, {static_cast<float>(v), static_cast<float>(v % 2), 0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
    AppendBytes<uint8_t>(subset.vertices, {static_cast<uint8_t>(v % 2), 0, 0, 0});
  }
  model.subsets.push_back(subset);
  model.bones = RootAndChildOneUp("child");
  Convert::ModelAnimation wave;
  wave.name = "wave";
  wave.duration = 1;
  Convert::ModelKey first, last;
  last.time = 1;
  last.translation[0] = 2;
  wave.tracks = {{first, last}, {first}};
  model.animations.push_back(wave);
  return model;
}

// A skinned bar of width 2 × halfWidth and height 2 standing on the origin, facing -z (normal
// -z): its lower half follows the root bone, its upper half the "tip" bone 1 up. Every vertex
// samples the texture at (u, v). Its animation "bend" turns the tip bone by bendRadians about z.
struct BarShape {
  std::string texture;
  float u = 0, v = 0;
  float halfWidth = 0.1f;
  float bendRadians = 0;
};

inline Convert::ModelFile SkinnedBar(const BarShape& shape) {
  Convert::ModelFile model;
  model.materials.push_back({{{"DIFFUSE_TEXTURE", shape.texture}}, {}});
  model.declarations.push_back(
      {{kFloat3, kPosition}, {kFloat4, kBlendWeight}, {kUByte4, kBlendIndices}, {kFloat3, kNormal}, {kFloat2, kTexCoord}});
  Convert::ModelSubset subset;
  subset.skinned = 1;
  subset.stride = 52;
  subset.vertexCount = 6;
  for (int row = 0; row < 3; ++row) {
    for (float x : {-shape.halfWidth, shape.halfWidth}) {
      AppendBytes(subset.vertices, {x, static_cast<float>(row), 0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
      AppendBytes<uint8_t>(subset.vertices, {static_cast<uint8_t>(row == 0 ? 0 : 1), 0, 0, 0});
      AppendBytes(subset.vertices, {0.0f, 0.0f, -1.0f, shape.u, shape.v});
    }
  }
  // Clockwise seen from -z: bottom left, top left, top right; bottom left, top right, bottom right.
  subset.indices = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3};
  model.subsets.push_back(subset);
  model.bones = RootAndChildOneUp("tip");
  Convert::ModelAnimation bend;
  bend.name = "bend";
  bend.duration = 1;
  Convert::ModelKey still, turned;
  turned.translation[1] = 1;
  turned.rotation[2] = std::sin(shape.bendRadians / 2);
  turned.rotation[3] = std::cos(shape.bendRadians / 2);
  bend.tracks = {{still}, {turned}};
  model.animations.push_back(bend);
  return model;
}

}  // namespace Nimbic::testing

namespace Nimbic::testing {

// Byte offset of the data of the nth chunk of a type in a model file (0 when there is none).
inline std::size_t ChunkDataOffset(const std::vector<uint8_t>& file, uint32_t type, int nth = 0) {
  std::size_t at = 52;
  while (at + 48 <= file.size()) {
    uint32_t found = 0, size = 0;
    std::memcpy(&found, &file[at], 4);
    std::memcpy(&size, &file[at + 4], 4);
    if (found == type && nth-- == 0) return at + 48;
    at += 48 + size;
  }
  return 0;
}

template <class T>
void Poke(std::vector<uint8_t>& file, std::size_t at, T value) {
  std::memcpy(&file[at], &value, sizeof value);
}

}  // namespace Nimbic::testing
