/*
 * Parses a model file's chunks into a mesh. ReadModel checks the header, takes the chunk count
 * from bytes 4 to 7, and registers one handler per chunk code with the chunk reader. Each handler
 * is a Read function wrapped by Handle, and all of them share one ReadState holding the mesh, the
 * first problem and what earlier chunks established. Each chunk is checked to lie inside the file
 * before it is read, and reading stops at the first problem. Order matters: colours and bone
 * palettes name materials and subsets read earlier, and skeletons and animations need a skinned
 * subset before them.
 */
#include "graphics/models/ModelReader.h"

#include <cstring>
#include <iterator>

#include "assets/ChunkReader.h"
#include "assets/MemoryStream.h"
#include "graphics/models/ModelFormat.h"

namespace Nimbic {
namespace {

using namespace ModelFormat;

// What the chunk handlers share while one file is read.
struct ReadState {
  Mesh& mesh;
  // This stays empty until the first failure; later Fail calls leave it unchanged, so the report
  // names the first rule broken.
  std::string problem;
  // Set by the first subset whose mSkinned is 1; skeleton and animation chunks are refused until
  // then.
  bool skinnedSubsetSeen = false;
  // One flag per material read so far, grown on demand, so a second colour for the same material
  // is caught.
  std::vector<bool> materialColoured;

  bool Fail(const char* text) {
    if (problem.empty()) problem = text;
    return false;
  }
};

constexpr char kCutShort[] = "a field is cut short by the end of its chunk";

// Assembles the value byte by byte, so the result is the same on any host byte order and needs no
// alignment; four bytes must be there.
uint32_t LittleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// A zero-terminated string; false when the chunk ends before the zero.
bool ReadTerminated(ChunkData& chunk, std::string& text) {
  const uint8_t* start = chunk.GetData() + chunk.GetPosition();
  // Only the chunk's remaining bytes are searched, so a missing terminator is found before
  // ReadString could run past the chunk.
  const void* zero = std::memchr(start, 0, chunk.GetRemaining());
  if (!zero) return false;
  text = chunk.ReadString();
  return true;
}

bool ReadVector3(ChunkData& chunk, Vector3& v) {
  float f[3];
  if (!chunk.ReadArray(f, 3)) return false;
  v = Vector3(f[0], f[1], f[2]);
  return true;
}

bool ReadQuaternion(ChunkData& chunk, Quaternion& q) {
  float f[4];
  if (!chunk.ReadArray(f, 4)) return false;
  q = Quaternion(f[0], f[1], f[2], f[3]);
  return true;
}

// Walks 16-bit little-endian values stored at any byte address, so an index array can be filled
// straight from the file in one pass (no zero-fill first, no alignment needed).
class LittleEndian16Iterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = uint16_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const uint16_t*;
  using reference = uint16_t;

  explicit LittleEndian16Iterator(const uint8_t* at) : mAt(at) {}
  uint16_t operator*() const { return static_cast<uint16_t>(mAt[0] | mAt[1] << 8); }
  LittleEndian16Iterator& operator++() { return *this += 1; }
  LittleEndian16Iterator& operator--() { return *this += -1; }
  LittleEndian16Iterator& operator+=(std::ptrdiff_t count) {
    mAt += 2 * count;
    return *this;
  }
  // Distance in values, not bytes, so vector::assign can size its storage from the two ends before
  // copying.
  difference_type operator-(const LittleEndian16Iterator& other) const { return (mAt - other.mAt) / 2; }
  bool operator==(const LittleEndian16Iterator& other) const { return mAt == other.mAt; }

 private:
  const uint8_t* mAt;
};

// True when count items of at least itemSize bytes each can still be in the chunk.
bool CountFits(const ChunkData& chunk, uint64_t count, uint64_t itemSize) {
  // Multiplied in 64 bits, so a 32-bit count times an item size cannot wrap past the check; e.g.
  // 10 bones of at least 61 bytes need 610 bytes left.
  return count * itemSize <= chunk.GetRemaining();
}

// A material chunk holds a u16 entry count, then per entry a zero-terminated constant name and
// texture name. Each chunk adds one material, so a material's index is its order among these
// chunks.
bool ReadMaterial(ChunkData& chunk, ReadState& state) {
  uint16_t count = 0;
  if (!chunk.Read(count)) return state.Fail(kCutShort);
  // Each entry is at least two terminating zeros.
  if (!CountFits(chunk, count, 2)) return state.Fail(kCutShort);
  Material material;
  // Sized only after the count passed the check above, so a huge count cannot allocate more than
  // the chunk could describe.
  material.textures.resize(count);
  for (MaterialTexture& entry : material.textures) {
    if (!ReadTerminated(chunk, entry.constantName) || !ReadTerminated(chunk, entry.textureName)) {
      return state.Fail(kCutShort);
    }
  }
  state.mesh.mMaterials.push_back(std::move(material));
  return true;
}

// Reads (type, usage) u32 pairs until a type of kDeclarationEnd and packs the elements back to
// back on stream 0. Each offset is the sum of the sizes before it, e.g. FLOAT3 then FLOAT2 sit at
// 0 and 12, 20 bytes in all.
bool ReadDeclaration(ChunkData& chunk, ReadState& state) {
  std::vector<gfx::VertexElement> elements;
  uint32_t offset = 0;
  // Offset of the last POSITION element, or 0 if there is none; validation later checks that 12
  // bytes from here fit in the stride.
  uint32_t positionOffset = 0;
  // One counter per usage code, so repeated usages get indices 0, 1, 2 in order of appearance.
  uint8_t usageCounts[kLastElementUsage + 1] = {};
  for (;;) {
    uint32_t type = 0, usage = 0;
    if (!chunk.Read(type) || !chunk.Read(usage)) return state.Fail(kCutShort);
    if (type == kDeclarationEnd) break;
    // The device keeps type and usage in a byte each: a code it does not know would be cut to one it does.
    if (type > kLastElementType || usage > kLastElementUsage) {
      return state.Fail("a declaration element has a type or usage the device does not know");
    }
    // The offset is 16 bits on the device; anything that would wrap cannot fit any stride.
    if (offset > 0xFFFF) return state.Fail("a vertex declaration is larger than any vertex");
    gfx::VertexElement element;
    element.stream = 0;
    element.offset = static_cast<uint16_t>(offset);
    element.type = static_cast<uint8_t>(type);
    element.method = 0;
    element.usage = static_cast<uint8_t>(usage);
    element.usageIndex = usageCounts[usage]++;
    if (usage == kUsagePosition) positionOffset = offset;
    elements.push_back(element);
    offset += ElementSize(type);
  }
  // Checked again after the end marker, since the last element's size can push the sum past 16
  // bits after the in-loop check passed.
  if (offset > 0xFFFF) return state.Fail("a vertex declaration is larger than any vertex");
  // Pushed together, so mDeclarationElements and mPositionOffsets stay the same length and share
  // indices.
  state.mesh.mDeclarationElements.push_back(std::move(elements));
  state.mesh.mPositionOffsets.push_back(static_cast<uint16_t>(positionOffset));
  return true;
}

// Reads the skinned flag, declaration index, stride, material index, a u32 index count and that
// many u16 indices, then the vertex count and count times stride bytes of vertices, copied as they
// are.
bool ReadSubset(ChunkData& chunk, ReadState& state) {
  MeshSubset subset;
  uint32_t indexCount = 0;
  if (!chunk.Read(subset.mSkinned) || !chunk.Read(subset.mVertexDecl) || !chunk.Read(subset.mVertexStride) ||
      !chunk.Read(subset.mMaterial) || !chunk.Read(indexCount)) {
    return state.Fail(kCutShort);
  }
  // Each index takes two bytes, so 300 indices need 600 bytes left.
  if (!CountFits(chunk, indexCount, sizeof(uint16_t))) return state.Fail(kCutShort);
  const uint8_t* indices = chunk.ReadInPlace(indexCount * sizeof(uint16_t));
  subset.mIndexArray.assign(LittleEndian16Iterator(indices),
                            LittleEndian16Iterator(indices + indexCount * sizeof(uint16_t)));
  if (!chunk.Read(subset.mNumVertices)) return state.Fail(kCutShort);
  // Checked in 64 bits before the product is used as a size, e.g. 1000 vertices of stride 32 need
  // 32000 bytes.
  if (!CountFits(chunk, subset.mNumVertices, subset.mVertexStride)) {
    return state.Fail("the vertex data does not fit its vertex count and stride");
  }
  const std::size_t vertexBytes = static_cast<std::size_t>(subset.mNumVertices) * subset.mVertexStride;
  const uint8_t* vertices = chunk.ReadInPlace(vertexBytes);
  subset.mVertexArray.assign(vertices, vertices + vertexBytes);
  // Every skinned subset is posed by the mesh's one skeleton and controller.
  if (subset.mSkinned == 1) state.skinnedSubsetSeen = true;
  // Declaration and material indices are not checked here; ValidateModel checks them once every
  // chunk is in, so a subset may come before the declaration it names.
  state.mesh.mSubsets.push_back(std::move(subset));
  return true;
}

// Reads a u32 bone count, then for each bone a zero-terminated name followed by 60 bytes holding
// the parent index and the bind and inverse-bind transforms.
bool ReadSkeleton(ChunkData& chunk, ReadState& state) {
  if (!state.skinnedSubsetSeen) return state.Fail("a skeleton comes before any skinned subset");
  uint32_t count = 0;
  if (!chunk.Read(count)) return state.Fail(kCutShort);
  // Each bone is at least a one-byte empty name plus those 60 bytes, 61 in all.
  if (!CountFits(chunk, count, 1 + kBoneFieldsSize)) return state.Fail(kCutShort);
  auto skeleton = std::make_unique<Skeleton>();
  for (uint32_t i = 0; i < count; ++i) {
    Bone bone;
    if (!ReadTerminated(chunk, bone.name) || !chunk.Read(bone.parent) || !ReadVector3(chunk, bone.bindTranslation) ||
        !ReadQuaternion(chunk, bone.bindRotation) || !ReadVector3(chunk, bone.inverseBindTranslation) ||
        !ReadQuaternion(chunk, bone.inverseBindRotation)) {
      return state.Fail(kCutShort);
    }
    if (!skeleton->AddBone(std::move(bone))) return state.Fail("a bone's parent does not come before it");
  }
  // A later skeleton chunk replaces an earlier one.
  state.mesh.mSkeleton = std::move(skeleton);
  return true;
}

bool ReadAnimation(ChunkData& chunk, ReadState& state) {
  if (!state.skinnedSubsetSeen) return state.Fail("an animation comes before any skinned subset");
  Animation animation;
  uint32_t trackCount = 0;
  if (!chunk.Read(animation.duration) || !chunk.Read(trackCount) || !ReadTerminated(chunk, animation.name)) {
    return state.Fail(kCutShort);
  }
  // Each track holds at least its four-byte key count, which bounds the resize below.
  if (!CountFits(chunk, trackCount, sizeof(uint32_t))) return state.Fail(kCutShort);
  animation.tracks.resize(trackCount);
  for (std::vector<AnimationKey>& track : animation.tracks) {
    uint32_t keyCount = 0;
    // e.g. 5 keys need 160 bytes left, checked before the track is resized.
    if (!chunk.Read(keyCount) || !CountFits(chunk, keyCount, kKeySize)) return state.Fail(kCutShort);
    track.resize(keyCount);
    for (AnimationKey& key : track) {
      // Fits: checked for the whole track above.
      chunk.Read(key.time);
      ReadVector3(chunk, key.translation);
      ReadQuaternion(chunk, key.rotation);
    }
  }
  // The first animation of a name stays.
  if (!state.mesh.FindAnimation(animation.name)) state.mesh.mAnimations.push_back(std::move(animation));
  return true;
}

bool ReadMaterialColour(ChunkData& chunk, ReadState& state) {
  uint16_t index = 0;
  float rgba[4];
  if (!chunk.Read(index) || !chunk.ReadArray(rgba, 4)) return state.Fail(kCutShort);
  // Only materials from earlier chunks can be coloured.
  if (index >= state.mesh.mMaterials.size()) return state.Fail("a material colour names a material not read before it");
  // Grows the flags as materials arrive; new entries start false and earlier ones keep their
  // values.
  state.materialColoured.resize(state.mesh.mMaterials.size());
  if (state.materialColoured[index]) return state.Fail("a material has a second colour");
  state.materialColoured[index] = true;
  std::memcpy(state.mesh.mMaterials[index].diffuse, rgba, sizeof rgba);
  return true;
}

// Reads a u16 subset index, a u16 count, then count u16 bone indices; the subset must already be
// read, be skinned and have no palette yet.
bool ReadBonePalette(ChunkData& chunk, ReadState& state) {
  uint16_t index = 0, count = 0;
  if (!chunk.Read(index) || !chunk.Read(count)) return state.Fail(kCutShort);
  if (index >= state.mesh.mSubsets.size()) return state.Fail("a bone palette names a subset not read before it");
  MeshSubset& subset = state.mesh.mSubsets[index];
  if (subset.mSkinned != 1) return state.Fail("a bone palette belongs to a subset that is not skinned");
  if (!subset.mBonePalette.empty()) return state.Fail("a subset has a second bone palette");
  if (count == 0 || count > kMaxDrawBones) return state.Fail("a bone palette holds no bones or more than 50");
  if (!CountFits(chunk, count, sizeof(uint16_t))) return state.Fail(kCutShort);
  const uint8_t* bones = chunk.ReadInPlace(count * sizeof(uint16_t));
  subset.mBonePalette.assign(LittleEndian16Iterator(bones), LittleEndian16Iterator(bones + count * sizeof(uint16_t)));
  return true;
}

// Adapts each Read function to the chunk reader's callback signature, passing the ReadState as the
// context pointer.
template <bool (*Read)(ChunkData&, ReadState&)>
std::unique_ptr<ChunkObject> Handle(ChunkData& chunk, void* context) {
  auto& state = *static_cast<ReadState*>(context);
  // After the first failure, later chunks are still handed over but not parsed; the problem text
  // carries the failure, so Read's result is not needed.
  if (state.problem.empty()) Read(chunk, state);
  return nullptr;
}

}  // namespace

bool ReadModel(const uint8_t* bytes, std::size_t size, Mesh& mesh, std::string& problem) {
  // The magic is checked before the stream is made, so inputs shorter than 52 bytes never reach
  // the chunk reader.
  if (size < kHeaderSize || LittleEndian32(bytes) != kMagic) {
    problem = "it is not a model file (no model header)";
    return false;
  }
  MemoryStream stream(bytes, size);
  uint8_t header[kHeaderSize];
  stream.Read(header, kHeaderSize);
  const uint32_t chunkCount = LittleEndian32(header + 4);

  // Members in order: the mesh, no problem, no skinned subset yet, no material flags.
  ReadState state{mesh, {}, false, {}};
  ChunkReader reader(stream);
  reader.Register(kMaterialChunk, &Handle<ReadMaterial>);
  reader.Register(kDeclarationChunk, &Handle<ReadDeclaration>);
  reader.Register(kSubsetChunk, &Handle<ReadSubset>);
  reader.Register(kSkeletonChunk, &Handle<ReadSkeleton>);
  reader.Register(kAnimationChunk, &Handle<ReadAnimation>);
  reader.Register(kMaterialColourChunk, &Handle<ReadMaterialColour>);
  reader.Register(kBonePaletteChunk, &Handle<ReadBonePalette>);
  // Every handler casts this context back to ReadState, so state must outlive the loop below.
  reader.SetContext(&state);
  reader.SetRemainingCount(chunkCount);
  for (uint32_t i = 0; i < chunkCount && state.problem.empty(); ++i) {
    // A chunk that claims more than the file holds means the file was cut short.
    const std::size_t at = size - stream.Remaining();
    // The chunk header must fit, and the 32-bit value four bytes into it, taken as the data
    // length, must fit in what follows; e.g. with 100 bytes left, at most 52 bytes of data may be
    // claimed.
    if (size - at < kChunkHeaderSize || LittleEndian32(bytes + at + 4) > size - at - kChunkHeaderSize) {
      state.Fail("the file ends inside a chunk");
      break;
    }
    reader.Next();
  }
  problem = state.problem;
  return problem.empty();
}

}  // namespace Nimbic
