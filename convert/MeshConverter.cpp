#include "MeshConverter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Handedness.h"
#include "SceneNodes.h"

namespace Nimbic::Convert {
namespace {

// Declaration type and usage codes of the engine's vertex elements.
enum : std::uint32_t { kFloat2 = 1, kFloat3 = 2, kFloat4 = 3, kUByte4 = 5 };
enum : std::uint32_t { kPosition = 0, kBlendWeight = 1, kBlendIndices = 2, kNormal = 3, kTexCoord = 5, kTangent = 6 };

constexpr std::size_t kMaxSubsetVertices = 65535;

struct Layout {
  bool skinned;
  bool tangents;
  std::vector<DeclarationElement> Elements() const {
    std::vector<DeclarationElement> e = {{kFloat3, kPosition}};
    if (skinned) e.insert(e.end(), {{kFloat4, kBlendWeight}, {kUByte4, kBlendIndices}});
    e.push_back({kFloat3, kNormal});
    e.push_back({kFloat2, kTexCoord});
    if (tangents) e.push_back({kFloat3, kTangent});
    return e;
  }
  std::uint16_t Stride() const { return static_cast<std::uint16_t>(32 + (skinned ? 20 : 0) + (tangents ? 12 : 0)); }
};

struct Influences {
  std::array<std::uint8_t, 4> bones{};
  std::array<float, 4> weights{1, 0, 0, 0};
};

class VertexBytes {
 public:
  explicit VertexBytes(std::vector<std::uint8_t>& out) : mOut(out) {}
  void Vector(const aiVector3D& v) { Floats({v.x, v.y, v.z}); }
  void Floats(std::initializer_list<float> f) {
    for (float x : f) Bytes(&x, 4);
  }
  void Bytes(const void* data, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    mOut.insert(mOut.end(), b, b + n);
  }

 private:
  std::vector<std::uint8_t>& mOut;
};

// The four largest influences of each vertex of a mesh, renormalised to sum to 1.
std::vector<Influences> GatherInfluences(const aiMesh& mesh, const SceneSkeleton& skeleton) {
  std::vector<std::vector<std::pair<float, std::uint8_t>>> all(mesh.mNumVertices);
  for (unsigned b = 0; b < mesh.mNumBones; ++b) {
    const aiBone& bone = *mesh.mBones[b];
    const auto index = static_cast<std::uint8_t>(skeleton.indexOf.at(bone.mName.C_Str()));
    for (unsigned w = 0; w < bone.mNumWeights; ++w) {
      const aiVertexWeight& weight = bone.mWeights[w];
      if (weight.mVertexId < mesh.mNumVertices && weight.mWeight > 0) all[weight.mVertexId].emplace_back(weight.mWeight, index);
    }
  }
  std::vector<Influences> result(mesh.mNumVertices);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    auto& list = all[v];
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    list.resize(std::min<std::size_t>(list.size(), 4));
    float sum = 0;
    for (const auto& [weight, bone] : list) sum += weight;
    if (sum <= 0) continue;  // no influence: held by bone 0
    for (std::size_t i = 0; i < 4; ++i) {
      result[v].bones[i] = i < list.size() ? list[i].second : 0;
      result[v].weights[i] = i < list.size() ? list[i].first / sum : 0.0f;
    }
  }
  return result;
}

// Appends one mesh's vertices, placed by placement and mirrored, to a subset.
void AppendVertices(const aiMesh& mesh, const aiMatrix4x4& placement, const Layout& layout,
                    const std::vector<Influences>& influences, ModelSubset& subset) {
  aiMatrix3x3 normalMatrix(placement);
  normalMatrix.Inverse().Transpose();
  VertexBytes out(subset.vertices);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    out.Vector(MirrorZ(placement * mesh.mVertices[v]));
    if (layout.skinned) {
      const Influences& in = influences[v];
      out.Floats({in.weights[0], in.weights[1], in.weights[2], in.weights[3]});
      out.Bytes(in.bones.data(), 4);
    }
    const aiVector3D normal = mesh.mNormals ? (normalMatrix * mesh.mNormals[v]).NormalizeSafe() : aiVector3D(0, 1, 0);
    out.Vector(MirrorZ(normal));
    const aiVector3D uv = mesh.mTextureCoords[0] ? mesh.mTextureCoords[0][v] : aiVector3D();
    out.Floats({uv.x, uv.y});
    if (layout.tangents) out.Vector(MirrorZ((normalMatrix * mesh.mTangents[v]).NormalizeSafe()));
  }
}

// A placement that mirrors (negative determinant) has already turned the triangles over once,
// so the handedness flip would turn them back to face away.
void AppendTriangles(const aiMesh& mesh, const aiMatrix4x4& placement, std::size_t base, ModelSubset& subset) {
  std::vector<std::uint16_t> indices;
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != 3) continue;
    for (unsigned i = 0; i < 3; ++i) indices.push_back(static_cast<std::uint16_t>(base + face.mIndices[i]));
  }
  if (placement.Determinant() > 0) FlipWinding(indices);
  subset.indices.insert(subset.indices.end(), indices.begin(), indices.end());
}

class DeclarationTable {
 public:
  explicit DeclarationTable(ModelFile& model) : mModel(model) {}
  std::uint16_t IndexOf(const Layout& layout) {
    const int key = (layout.skinned ? 2 : 0) + (layout.tangents ? 1 : 0);
    if (mIndex[key] < 0) {
      mIndex[key] = static_cast<int>(mModel.declarations.size());
      mModel.declarations.push_back(layout.Elements());
    }
    return static_cast<std::uint16_t>(mIndex[key]);
  }

 private:
  ModelFile& mModel;
  int mIndex[4] = {-1, -1, -1, -1};
};

}  // namespace

bool ConvertMeshes(const aiScene& scene, const SceneSkeleton& skeleton, ModelFile& model, std::string& error) {
  DeclarationTable declarations(model);
  ModelSubset skinned;
  std::size_t skinnedVertices = 0;
  bool anySkinned = false;
  for (const aiNode* node : NodesParentFirst(scene.mRootNode)) {
    const aiMatrix4x4 placement = GlobalTransform(node);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      if (node->mMeshes[i] >= scene.mNumMeshes) continue;
      const aiMesh& mesh = *scene.mMeshes[node->mMeshes[i]];
      if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || mesh.mNumVertices == 0) continue;
      if (mesh.mNumVertices > kMaxSubsetVertices) {
        error = "mesh '" + std::string(mesh.mName.C_Str()) + "' has more than 65535 vertices after splitting";
        return false;
      }
      const Layout layout{mesh.HasBones(), mesh.HasTangentsAndBitangents()};
      if (!layout.skinned) {
        ModelSubset subset;
        subset.declaration = declarations.IndexOf(layout);
        subset.stride = layout.Stride();
        subset.material = static_cast<std::uint16_t>(mesh.mMaterialIndex);
        subset.vertexCount = static_cast<std::uint16_t>(mesh.mNumVertices);
        AppendVertices(mesh, placement, layout, {}, subset);
        AppendTriangles(mesh, placement, 0, subset);
        model.subsets.push_back(std::move(subset));
        continue;
      }
      // One skinned subset holds every skinned mesh: the engine animates one skeleton a model.
      const Layout skinnedLayout{true, false};
      if (!anySkinned) {
        anySkinned = true;
        skinned.skinned = 1;
        skinned.declaration = declarations.IndexOf(skinnedLayout);
        skinned.stride = skinnedLayout.Stride();
        skinned.material = static_cast<std::uint16_t>(mesh.mMaterialIndex);
      }
      if (skinnedVertices + mesh.mNumVertices > kMaxSubsetVertices) {
        error = "the skinned meshes have more than 65535 vertices together; one skinned subset holds at most 65535";
        return false;
      }
      AppendVertices(mesh, placement, skinnedLayout, GatherInfluences(mesh, skeleton), skinned);
      AppendTriangles(mesh, placement, skinnedVertices, skinned);
      skinnedVertices += mesh.mNumVertices;
    }
  }
  if (anySkinned) {
    skinned.vertexCount = static_cast<std::uint16_t>(skinnedVertices);
    // The skinned subset comes first, so the skeleton and animations that follow it are valid
    // wherever the static subsets end.
    model.subsets.insert(model.subsets.begin(), std::move(skinned));
  }
  if (model.subsets.empty()) {
    error = "it has no triangles to convert";
    return false;
  }
  return true;
}

}  // namespace Nimbic::Convert
