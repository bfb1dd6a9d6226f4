/*
 * Serialises a ModelFile into the engine's chunked byte layout. WriteModelFile first builds each
 * chunk's payload in its own buffer, grouped by kind: materials, material colours, declarations,
 * subsets, bone palettes, skeleton, animations. It then writes the file header (magic, chunk
 * count, zeros up to kHeaderSize) and copies each payload behind its own type-and-size header.
 * ByteWriter appends the raw bytes of each value to a vector it borrows and never owns.
 */
#include "ModelFile.h"

#include "graphics/models/ModelFormat.h"

namespace Nimbic::Convert {
namespace {

using namespace ModelFormat;

// Appends little-endian fields to a byte vector.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : mOut(out) {}
  void U16(std::uint16_t v) { Bytes(&v, 2); }
  void U32(std::uint32_t v) { Bytes(&v, 4); }
  void F32(float v) { Bytes(&v, 4); }
  void Floats(const float* v, std::size_t n) { Bytes(v, 4 * n); }
  // Writes the characters followed by the terminating NUL, so "abc" takes four bytes.
  void String(const std::string& s) { Bytes(s.c_str(), s.size() + 1); }
  void Bytes(const void* data, std::size_t n) {
    // The engine reads little-endian; so does every machine this builds on.
    const auto* b = static_cast<const std::uint8_t*>(data);
    mOut.insert(mOut.end(), b, b + n);
  }

 private:
  std::vector<std::uint8_t>& mOut;
};

// The size field counts only the payload, not the header.
void WriteChunk(std::vector<std::uint8_t>& out, std::uint32_t type, const std::vector<std::uint8_t>& data) {
  ByteWriter w(out);
  w.U32(type);
  w.U32(static_cast<std::uint32_t>(data.size()));
  // After the 8 bytes of type and size, zeros pad the header out to kChunkHeaderSize.
  out.resize(out.size() + kChunkHeaderSize - 8, 0);
  w.Bytes(data.data(), data.size());
}

}  // namespace

std::vector<std::uint8_t> WriteModelFile(const ModelFile& model) {
  std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> chunks;
  // The writer refers into the newest payload, so each one must be finished before the next add:
  // emplace_back may move the earlier payloads.
  auto add = [&](std::uint32_t type) -> ByteWriter {
    chunks.emplace_back(type, std::vector<std::uint8_t>());
    return ByteWriter(chunks.back().second);
  };
  for (const ModelMaterial& material : model.materials) {
    ByteWriter w = add(kMaterialChunk);
    w.U16(static_cast<std::uint16_t>(material.textures.size()));
    for (const auto& [constant, texture] : material.textures) {
      w.String(constant);
      w.String(texture);
    }
  }
  // Colour chunks name their material by index, so a material without a diffuse colour simply has
  // none.
  for (std::size_t m = 0; m < model.materials.size(); ++m) {
    if (!model.materials[m].diffuse) continue;
    ByteWriter w = add(kMaterialColourChunk);
    w.U16(static_cast<std::uint16_t>(m));
    w.Floats(model.materials[m].diffuse->data(), 4);
  }
  for (const auto& declaration : model.declarations) {
    ByteWriter w = add(kDeclarationChunk);
    for (const DeclarationElement& e : declaration) {
      w.U32(e.type);
      w.U32(e.usage);
    }
    // A declaration is a list of type/usage pairs closed by kDeclarationEnd paired with a zero
    // usage.
    w.U32(kDeclarationEnd);
    w.U32(0);
  }
  for (const ModelSubset& subset : model.subsets) {
    ByteWriter w = add(kSubsetChunk);
    w.U16(subset.skinned);
    w.U16(subset.declaration);
    w.U16(subset.stride);
    w.U16(subset.material);
    // The index count is 32 bits, but each index is written as 2 bytes.
    w.U32(static_cast<std::uint32_t>(subset.indices.size()));
    w.Bytes(subset.indices.data(), subset.indices.size() * 2);
    // The vertex count is written as stored, not worked out from the byte length of the vertices.
    w.U16(subset.vertexCount);
    w.Bytes(subset.vertices.data(), subset.vertices.size());
  }
  for (std::size_t s = 0; s < model.subsets.size(); ++s) {
    const std::vector<std::uint16_t>& palette = model.subsets[s].bonePalette;
    if (palette.empty()) continue;
    ByteWriter w = add(kBonePaletteChunk);
    // The palette names its subset by position in model.subsets, so a subset with an empty palette
    // leaves no gap.
    w.U16(static_cast<std::uint16_t>(s));
    w.U16(static_cast<std::uint16_t>(palette.size()));
    w.Bytes(palette.data(), palette.size() * 2);
  }
  if (!model.bones.empty()) {
    ByteWriter w = add(kSkeletonChunk);
    w.U32(static_cast<std::uint32_t>(model.bones.size()));
    for (const ModelBone& bone : model.bones) {
      w.String(bone.name);
      // 0xFFFFFFFF, the default, marks a bone without a parent.
      w.U32(bone.parent);
      w.Floats(bone.bindTranslation, 3);
      w.Floats(bone.bindRotation, 4);
      w.Floats(bone.inverseBindTranslation, 3);
      w.Floats(bone.inverseBindRotation, 4);
    }
  }
  for (const ModelAnimation& animation : model.animations) {
    ByteWriter w = add(kAnimationChunk);
    w.F32(animation.duration);
    w.U32(static_cast<std::uint32_t>(animation.tracks.size()));
    w.String(animation.name);
    for (const auto& track : animation.tracks) {
      // Each track gives its key count, then keys of time, translation (3 floats) and rotation (4
      // floats).
      w.U32(static_cast<std::uint32_t>(track.size()));
      for (const ModelKey& key : track) {
        w.F32(key.time);
        w.Floats(key.translation, 3);
        w.Floats(key.rotation, 4);
      }
    }
  }
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.U32(kMagic);
  w.U32(static_cast<std::uint32_t>(chunks.size()));
  // The chunks start at kHeaderSize.
  out.resize(kHeaderSize, 0);
  for (const auto& [type, data] : chunks) WriteChunk(out, type, data);
  return out;
}

}  // namespace Nimbic::Convert
