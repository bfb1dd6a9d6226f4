/*
 * Turns a texture file into a device texture of a record's kind. TextureRecord::Create takes the
 * pixels a loader thread already read, or parses the bytes now, and checks the file's shape
 * against the kind. It then calls that kind's creator, which makes a one-level managed texture,
 * locks it, copies rows into it and unlocks it. Each step's result goes through NIMBIC_CHECKED,
 * and a failure at any step leaves the record with no texture. FindTextureKind and AssetTypeOf map
 * between kinds and asset type names.
 */
#include "graphics/effects/TextureRecord.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "gfx/CheckedCall.h"
#include "gfx/TextureFileReader.h"

namespace Nimbic {
namespace {

constexpr gfx::Result kInvalidData = static_cast<gfx::Result>(0x88760B59u);

// Copies rows of one level (or slice) into locked memory, each no longer than either pitch.
void CopyRows(const gfx::TextureImage& image, const gfx::TextureLevel& level, uint8_t* destination,
              uint32_t destinationPitch, uint32_t destinationSlicePitch) {
  // The row count comes from the source pitches: a slice pitch of 65536 and a row pitch of 256
  // give 256 rows. A zero row pitch copies nothing.
  const uint32_t rows = level.rowPitch ? level.slicePitch / level.rowPitch : 0;
  // Copying the smaller pitch keeps each row inside both the source row and the locked destination
  // row, even when the locked rows are wider.
  const uint32_t rowBytes = std::min(level.rowPitch, destinationPitch);
  for (uint32_t slice = 0; slice < level.depth; ++slice) {
    for (uint32_t row = 0; row < rows; ++row) {
      const uint8_t* source = image.bytes.data() + level.offset + static_cast<std::size_t>(slice) * level.slicePitch +
                              static_cast<std::size_t>(row) * level.rowPitch;
      std::memcpy(destination + static_cast<std::size_t>(slice) * destinationSlicePitch +
                      static_cast<std::size_t>(row) * destinationPitch,
                  source, rowBytes);
    }
  }
}

gfx::Result CreatePlain(gfx::Device& device, const gfx::TextureImage& image, std::unique_ptr<gfx::BaseTexture>& out) {
  std::unique_ptr<gfx::Texture> texture;
  gfx::Result result = device.CreateTexture(image.width, image.height, 1, 0, image.format, gfx::PoolManaged, texture);
  if (gfx::Failed(result)) return result;
  gfx::LockedRect locked;
  if (gfx::Failed(result = texture->LockRect(0, locked, 0))) return result;
  CopyRows(image, image.levels[0], static_cast<uint8_t*>(locked.bits), locked.pitch, 0);
  if (gfx::Failed(result = texture->UnlockRect(0))) return result;
  out = std::move(texture);
  return gfx::kOk;
}

gfx::Result CreateCube(gfx::Device& device, const gfx::TextureImage& image, std::unique_ptr<gfx::BaseTexture>& out) {
  std::unique_ptr<gfx::CubeTexture> texture;
  gfx::Result result = device.CreateCubeTexture(image.width, 1, 0, image.format, gfx::PoolManaged, texture);
  if (gfx::Failed(result)) return result;
  for (uint32_t face = 0; face < 6; ++face) {
    gfx::LockedRect locked;
    if (gfx::Failed(result = texture->LockRect(face, 0, locked, 0))) return result;
    // The same face index picks both the file's level 0 for that face and the locked face. The
    // cube's edge is image.width.
    CopyRows(image, *image.Find(face, 0), static_cast<uint8_t*>(locked.bits), locked.pitch, 0);
    if (gfx::Failed(result = texture->UnlockRect(face, 0))) return result;
  }
  out = std::move(texture);
  return gfx::kOk;
}

gfx::Result CreateVolume(gfx::Device& device, const gfx::TextureImage& image, std::unique_ptr<gfx::BaseTexture>& out) {
  std::unique_ptr<gfx::VolumeTexture> texture;
  gfx::Result result =
      device.CreateVolumeTexture(image.width, image.height, image.depth, 1, 0, image.format, gfx::PoolManaged, texture);
  if (gfx::Failed(result)) return result;
  gfx::LockedBox locked;
  if (gfx::Failed(result = texture->LockBox(0, locked, 0))) return result;
  // Both destination pitches are passed here, so each depth slice lands at its own offset in the
  // locked box.
  CopyRows(image, image.levels[0], static_cast<uint8_t*>(locked.bits), locked.rowPitch, locked.slicePitch);
  if (gfx::Failed(result = texture->UnlockBox(0))) return result;
  out = std::move(texture);
  return gfx::kOk;
}

// Whether a file of this shape can make a texture of the kind; a flat image is a volume of depth 1.
bool Fits(TextureKind kind, gfx::TextureShape shape) {
  // A Volume asset also accepts a plain file, while Plain and OneDimensional kinds both need a
  // plain file.
  switch (kind) {
    case TextureKind::Cube: return shape == gfx::TextureShape::Cube;
    case TextureKind::Volume: return shape != gfx::TextureShape::Cube;
    default: return shape == gfx::TextureShape::Plain;
  }
}

// Where a texture's pixels come from: the file's bytes, read now, or a loader thread's read.
struct TextureSource {
  gfx::TextureFileRead* readAhead = nullptr;
  gfx::TextureImage pixels;
};

// Fills image.pixels; an unreadable file, or one of the wrong shape, is logged with its reason
// and gives the invalid-data code for the checked-call report.
gfx::Result ReadImage(TextureKind kind, const std::string& name, const uint8_t* data, std::size_t size,
                      TextureSource& image) {
  gfx::TextureFileRead readNow;
  // Without a loader read, the local readNow is filled here. With one, its image is moved out
  // below, so that read is used up.
  gfx::TextureFileRead& read = image.readAhead ? *image.readAhead : readNow;
  if (!image.readAhead && data) read.ok = gfx::ReadTextureFile(data, size, read.image, read.error);
  if (read.ok && Fits(kind, read.image.shape)) {
    image.pixels = std::move(read.image);
    return gfx::kOk;
  }
  // The reader's own message is used when it failed and gave one. Otherwise the file was read but
  // had the wrong shape; for example, a cube file for a Texture2D asset reports that it does not
  // hold a Texture2D.
  const std::string error = !read.ok && !read.error.empty() ? read.error
                                                            : std::string("the file does not hold a ") + AssetTypeOf(kind);
  Log(LogOnce, "Graphics error: Texture '%s' could not be read: %s.\n", name.c_str(), error.c_str());
  return kInvalidData;
}

}  // namespace

bool FindTextureKind(const std::string& assetType, TextureKind& kind) {
  // The asset type must match a kind's name exactly, case included; with no match, kind is left
  // untouched and false is returned.
  for (TextureKind candidate :
       {TextureKind::Cube, TextureKind::Volume, TextureKind::Plain, TextureKind::OneDimensional}) {
    if (assetType == AssetTypeOf(candidate)) {
      kind = candidate;
      return true;
    }
  }
  return false;
}

const char* AssetTypeOf(TextureKind kind) {
  switch (kind) {
    case TextureKind::Cube: return "TextureCube";
    case TextureKind::Volume: return "Texture3D";
    case TextureKind::Plain: return "Texture2D";
    case TextureKind::OneDimensional: return "Texture1D";
  }
  // Reached only for a value outside the enum.
  return "";
}

void TextureRecord::Create(gfx::Device& device, const std::string& name, const uint8_t* data, std::size_t size,
                           gfx::TextureFileRead* readAhead) {
  // Dropped first, so a failed read or creation leaves the record with no texture rather than the
  // old one.
  mTexture.reset();
  TextureSource image{readAhead, {}};
  if (gfx::Failed(NIMBIC_CHECKED(ReadImage(mKind, name, data, size, image)))) return;
  gfx::Result result = gfx::kOk;
  switch (mKind) {
    case TextureKind::Cube: result = NIMBIC_CHECKED(CreateCube(device, image.pixels, mTexture)); break;
    case TextureKind::Volume: result = NIMBIC_CHECKED(CreateVolume(device, image.pixels, mTexture)); break;
    // OneDimensional also falls here and gets a plain texture.
    default: result = NIMBIC_CHECKED(CreatePlain(device, image.pixels, mTexture)); break;
  }
  if (gfx::Failed(result)) mTexture.reset();
}

}  // namespace Nimbic
