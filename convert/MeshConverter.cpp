/*
 * Writes the scene's triangle meshes as model subsets: vertex bytes in one of eight layouts,
 * 16-bit indices and a shared table of vertex declarations. Meshes are visited node by node, each
 * placed by its node's global transform and mirrored to the engine's handedness. Static meshes
 * become one subset each. Skinned meshes go through SkinnedSplitter, which opens a new subset
 * whenever the next triangle would exceed the vertex limit or, with palettes, the per-draw bone
 * limit. Skinned subsets are gathered separately and placed before all static subsets at the end.
 */
#include "MeshConverter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "Handedness.h"
#include "SceneNodes.h"
#include "graphics/models/ModelFormat.h"

namespace Nimbic::Convert {
namespace {

// Declaration type and usage codes of the engine's vertex elements.
enum : std::uint32_t { kFloat2 = 1, kFloat3 = 2, kFloat4 = 3, kColor = 4, kUByte4 = 5 };
enum : std::uint32_t {
  kPosition = 0, kBlendWeight = 1, kBlendIndices = 2, kNormal = 3, kTexCoord = 5, kTangent = 6, kColour = 10
};

// The largest vertex count that 16-bit indices can address in one subset.
constexpr std::size_t kMaxSubsetVertices = 65535;

struct Layout {
  bool skinned;
  bool tangents;
  bool colours;
  std::vector<DeclarationElement> Elements() const {
    std::vector<DeclarationElement> e = {{kFloat3, kPosition}};
    if (skinned) e.insert(e.end(), {{kFloat4, kBlendWeight}, {kUByte4, kBlendIndices}});
    e.push_back({kFloat3, kNormal});
    e.push_back({kFloat2, kTexCoord});
    if (tangents) e.push_back({kFloat3, kTangent});
    if (colours) e.push_back({kColor, kColour});
    return e;
  }
  std::uint16_t Stride() const {
    // 12 bytes of position, 12 of normal and 8 of texture coordinates make 32; skinning adds 16 of
    // weights and 4 of indices, a tangent adds 12 and a colour adds 4.
    return static_cast<std::uint16_t>(32 + (skinned ? 20 : 0) + (tangents ? 12 : 0) + (colours ? 4 : 0));
  }
  // A distinct value from 0 to 7 for each combination of flags, used to index DeclarationTable's
  // slots.
  int Key() const { return (skinned ? 4 : 0) + (tangents ? 2 : 0) + (colours ? 1 : 0); }
};

// A vertex's four largest influences as skeleton bone indices.
struct Influences {
  std::array<unsigned, 4> bones{};
  // The defaults give a vertex without influences full weight on bone 0.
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

// Rounds to nearest: 0.5 becomes 128 and values outside 0 to 1 clamp to 0 or 255.
std::uint8_t ColourByte(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The four largest influences of each vertex of a mesh, renormalised to sum to 1.
std::vector<Influences> GatherInfluences(const aiMesh& mesh, const SceneSkeleton& skeleton) {
  std::vector<std::vector<std::pair<float, unsigned>>> all(mesh.mNumVertices);
  for (unsigned b = 0; b < mesh.mNumBones; ++b) {
    const aiBone& bone = *mesh.mBones[b];
    // at throws for a bone the skeleton does not list.
    const unsigned index = skeleton.indexOf.at(bone.mName.C_Str());
    for (unsigned w = 0; w < bone.mNumWeights; ++w) {
      const aiVertexWeight& weight = bone.mWeights[w];
      // Weights for vertices out of range and zero weights are dropped.
      if (weight.mVertexId < mesh.mNumVertices && weight.mWeight > 0) all[weight.mVertexId].emplace_back(weight.mWeight, index);
    }
  }
  std::vector<Influences> result(mesh.mNumVertices);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    auto& list = all[v];
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Keeps the four heaviest. Weights 0.5, 0.3, 0.2, 0.1, 0.1 keep the first four, summing to
    // 1.1, so they become about 0.455, 0.273, 0.182 and 0.091.
    list.resize(std::min<std::size_t>(list.size(), 4));
    float sum = 0;
    for (const auto& [weight, bone] : list) sum += weight;
    if (sum <= 0) continue;  // no influence: held by bone 0
    for (std::size_t i = 0; i < 4; ++i) {
      // Unused slots repeat the heaviest bone with weight 0, so every index names a real bone.
      result[v].bones[i] = i < list.size() ? list[i].second : list[0].second;
      result[v].weights[i] = i < list.size() ? list[i].first / sum : 0.0f;
    }
  }
  return result;
}

// Writes the vertices of one mesh, placed by the node that draws it and mirrored.
class VertexWriter {
 public:
  VertexWriter(const aiMesh& mesh, const aiMatrix4x4& placement, const Layout& layout)
      : mMesh(mesh), mPlacement(placement), mNormalMatrix(placement), mLayout(layout) {
    // The inverse transpose keeps normals and tangents perpendicular to surfaces under non-uniform
    // scale.
    mNormalMatrix.Inverse().Transpose();
  }

  // blendIndices: the four indices the vertex's influences have in its subset.
  void Write(unsigned v, const Influences* influences, const std::array<std::uint8_t, 4>& blendIndices,
             ModelSubset& subset) const {
    VertexBytes out(subset.vertices);
    out.Vector(MirrorZ(mPlacement * mMesh.mVertices[v]));
    if (mLayout.skinned) {
      out.Floats({influences->weights[0], influences->weights[1], influences->weights[2], influences->weights[3]});
      out.Bytes(blendIndices.data(), 4);
    }
    const aiVector3D normal =
        mMesh.mNormals ? (mNormalMatrix * mMesh.mNormals[v]).NormalizeSafe() : aiVector3D(0, 1, 0);
    out.Vector(MirrorZ(normal));
    // Only the first texture coordinate set is written; without one, coordinates are zero.
    const aiVector3D uv = mMesh.mTextureCoords[0] ? mMesh.mTextureCoords[0][v] : aiVector3D();
    out.Floats({uv.x, uv.y});
    if (mLayout.tangents) out.Vector(MirrorZ((mNormalMatrix * mMesh.mTangents[v]).NormalizeSafe()));
    if (mLayout.colours) {
      const aiColor4D& c = mMesh.mColors[0][v];
      // D3DCOLOR: blue, green, red, alpha in memory.
      const std::uint8_t bgra[4] = {ColourByte(c.b), ColourByte(c.g), ColourByte(c.r), ColourByte(c.a)};
      out.Bytes(bgra, 4);
    }
  }

  // A placement that mirrors (negative determinant) has already turned the triangles over
  // once, so the handedness flip would turn them back to face away.
  bool FlipsWinding() const { return mPlacement.Determinant() > 0; }

 private:
  const aiMesh& mMesh;
  aiMatrix4x4 mPlacement;
  aiMatrix3x3 mNormalMatrix;
  Layout mLayout;
};

class DeclarationTable {
 public:
  explicit DeclarationTable(ModelFile& model) : mModel(model) {}
  std::uint16_t IndexOf(const Layout& layout) {
    // Layouts with the same flags share one declaration, appended to the model the first time that
    // combination is seen.
    int& index = mIndex[layout.Key()];
    if (index < 0) {
      index = static_cast<int>(mModel.declarations.size());
      mModel.declarations.push_back(layout.Elements());
    }
    return static_cast<std::uint16_t>(index);
  }

 private:
  ModelFile& mModel;
  int mIndex[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

ModelSubset EmptySubset(const aiMesh& mesh, const Layout& layout, DeclarationTable& declarations) {
  ModelSubset subset;
  subset.skinned = layout.skinned ? 1 : 0;
  subset.declaration = declarations.IndexOf(layout);
  subset.stride = layout.Stride();
  // The scene's material index passes through unchanged, which matches ConvertMaterials keeping
  // materials in scene order.
  subset.material = static_cast<std::uint16_t>(mesh.mMaterialIndex);
  return subset;
}

void ConvertStaticMesh(const aiMesh& mesh, const aiMatrix4x4& placement, const Layout& layout,
                       DeclarationTable& declarations, ModelFile& model) {
  ModelSubset subset = EmptySubset(mesh, layout, declarations);
  subset.vertexCount = static_cast<std::uint16_t>(mesh.mNumVertices);
  const VertexWriter writer(mesh, placement, layout);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) writer.Write(v, nullptr, {}, subset);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    // Points, lines and polygons that are not triangles are skipped.
    if (face.mNumIndices != 3) continue;
    for (unsigned i = 0; i < 3; ++i) subset.indices.push_back(static_cast<std::uint16_t>(face.mIndices[i]));
  }
  // Static indices are copied in face order and flipped afterwards in one pass; skinned triangles
  // are flipped as they are placed.
  if (writer.FlipsWinding()) FlipWinding(subset.indices);
  model.subsets.push_back(std::move(subset));
}

// Splits one skinned mesh into subsets whose vertices name at most slotLimit bones and which
// hold at most 65535 vertices, taking triangles in order and copying a vertex into each subset
// that uses it. With a palette, blend indices are slots of the subset's bone palette; without
// one they are the skeleton's bone indices.
class SkinnedSplitter {
 public:
  SkinnedSplitter(const aiMesh& mesh, const aiMatrix4x4& placement, const Layout& layout,
                  const SceneSkeleton& skeleton, bool palettes, DeclarationTable& declarations, ModelFile& model)
      : mMesh(mesh), mWriter(mesh, placement, layout), mInfluences(GatherInfluences(mesh, skeleton)),
        mPalettes(palettes), mModel(model), mEmpty(EmptySubset(mesh, layout, declarations)) {}

  void Run() {
    Start();
    for (unsigned f = 0; f < mMesh.mNumFaces; ++f) {
      const aiFace& face = mMesh.mFaces[f];
      if (face.mNumIndices != 3) continue;
      // The fit test runs before any corner is placed, so a triangle is never split across two
      // subsets.
      if (!Fits(face)) {
        Finish();
        Start();
      }
      std::array<std::uint16_t, 3> corners;
      for (unsigned i = 0; i < 3; ++i) corners[i] = Place(face.mIndices[i]);
      if (mWriter.FlipsWinding()) std::swap(corners[1], corners[2]);
      mSubset.indices.insert(mSubset.indices.end(), corners.begin(), corners.end());
    }
    Finish();
  }

 private:
  void Start() {
    // Each subset starts from the same template, with an empty palette and no vertices placed yet.
    mSubset = mEmpty;
    mSlotOf.clear();
    // A vertex shared by two subsets is written again into the second, because placement is
    // tracked per subset.
    mPlaced.assign(mMesh.mNumVertices, -1);
  }

  void Finish() {
    // A subset that received no triangles is dropped rather than emitted.
    if (mSubset.indices.empty()) return;
    mSubset.vertexCount = static_cast<std::uint16_t>(mSubset.vertices.size() / mSubset.stride);
    mModel.subsets.push_back(std::move(mSubset));
  }

  // Whether the triangle's new vertices and new bones still fit the open subset.
  bool Fits(const aiFace& face) const {
    std::size_t newVertices = 0;
    std::vector<unsigned> newBones;
    for (unsigned i = 0; i < 3; ++i) {
      const unsigned v = face.mIndices[i];
      if (mPlaced[v] >= 0) continue;
      ++newVertices;
      for (unsigned bone : mInfluences[v].bones) {
        // Without palettes, blend indices are skeleton indices, so bones never limit a subset and
        // only the vertex count is tested.
        if (mPalettes && !mSlotOf.count(bone) && std::find(newBones.begin(), newBones.end(), bone) == newBones.end()) {
          newBones.push_back(bone);
        }
      }
    }
    // A vertex already in this subset adds nothing; the bone list avoids counting twice a bone
    // shared by two corners or repeated within one vertex's slots.
    return mSubset.vertices.size() / mSubset.stride + newVertices <= kMaxSubsetVertices &&
           mSlotOf.size() + newBones.size() <= ModelFormat::kMaxDrawBones;
  }

  std::uint16_t Place(unsigned v) {
    if (mPlaced[v] < 0) {
      std::array<std::uint8_t, 4> blend{};
      // Slots are assigned before the vertex is written, so the palette grows in the order bones
      // are first met.
      for (std::size_t i = 0; i < 4; ++i) blend[i] = Slot(mInfluences[v].bones[i]);
      mPlaced[v] = static_cast<int>(mSubset.vertices.size() / mSubset.stride);
      mWriter.Write(v, &mInfluences[v], blend, mSubset);
    }
    return static_cast<std::uint16_t>(mPlaced[v]);
  }

  std::uint8_t Slot(unsigned bone) {
    if (!mPalettes) return static_cast<std::uint8_t>(bone);
    // A bone keeps the slot it first got: a subset whose palette is [7, 2] gives bone 2 slot 1.
    const auto [at, added] = mSlotOf.emplace(bone, static_cast<std::uint8_t>(mSlotOf.size()));
    if (added) mSubset.bonePalette.push_back(static_cast<std::uint16_t>(bone));
    return at->second;
  }

  const aiMesh& mMesh;
  VertexWriter mWriter;
  std::vector<Influences> mInfluences;
  bool mPalettes;
  ModelFile& mModel;
  const ModelSubset mEmpty;
  ModelSubset mSubset;
  std::map<unsigned, std::uint8_t> mSlotOf;
  std::vector<int> mPlaced;
};

}  // namespace

bool ConvertMeshes(const aiScene& scene, const SceneSkeleton& skeleton, ModelFile& model, std::string& error) {
  DeclarationTable declarations(model);
  // A skeleton the shader's array holds whole needs no palettes, so such models stay readable
  // by engines that predate them.
  const bool palettes = skeleton.bones.size() > ModelFormat::kMaxDrawBones;
  std::vector<ModelSubset> staticSubsets;
  ModelFile skinnedPart;
  for (const aiNode* node : NodesParentFirst(scene.mRootNode)) {
    const aiMatrix4x4 placement = GlobalTransform(node);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      // Mesh indices beyond the scene's mesh count are skipped.
      if (node->mMeshes[i] >= scene.mNumMeshes) continue;
      const aiMesh& mesh = *scene.mMeshes[node->mMeshes[i]];
      if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || mesh.mNumVertices == 0) continue;
      // Tangents are written only for unskinned meshes; skinned layouts never carry them.
      const Layout layout{mesh.HasBones(), !mesh.HasBones() && mesh.HasTangentsAndBitangents(),
                          mesh.HasVertexColors(0)};
      if (!layout.skinned) {
        // Static meshes are not split, so one over the limit fails the whole conversion.
        if (mesh.mNumVertices > kMaxSubsetVertices) {
          error = "mesh '" + std::string(mesh.mName.C_Str()) + "' has more than 65535 vertices after splitting";
          return false;
        }
        ConvertStaticMesh(mesh, placement, layout, declarations, model);
      } else {
        // Skinned subsets collect in a separate model so that they can be moved to the front
        // afterwards.
        SkinnedSplitter(mesh, placement, layout, skeleton, palettes, declarations, skinnedPart).Run();
      }
    }
  }
  // Skinned subsets come first, so the skeleton and animations that follow them are valid
  // wherever the static subsets end (palettes name subsets by index).
  model.subsets.insert(model.subsets.begin(), std::make_move_iterator(skinnedPart.subsets.begin()),
                       std::make_move_iterator(skinnedPart.subsets.end()));
  // Fails when no mesh yielded a subset, whether the scene had no meshes or only non-triangle
  // ones.
  if (model.subsets.empty()) {
    error = "it has no triangles to convert";
    return false;
  }
  return true;
}

}  // namespace Nimbic::Convert
