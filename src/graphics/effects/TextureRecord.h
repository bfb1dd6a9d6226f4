#pragma once
// One named texture asset: its kind and the device texture made from the file's bytes (top
// mip level, the file's own format, managed pool). A file that cannot be read leaves the
// record without a texture, so drawing with it binds nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Device.h"

namespace Nimbic {
namespace gfx {
struct TextureFileRead;
}

enum class TextureKind : uint32_t { Cube = 0, Volume = 1, Plain = 2, OneDimensional = 3 };

// The kind of a texture asset type ("TextureCube", "Texture3D", "Texture2D", "Texture1D").
bool FindTextureKind(const std::string& assetType, TextureKind& kind);
const char* AssetTypeOf(TextureKind kind);

class TextureRecord {
 public:
  explicit TextureRecord(TextureKind kind) : mKind(kind) {}

  // Failures are logged with the reason and the checked-call report; no texture is kept then.
  // readAhead: the file as a loader thread already read it (its pixels are taken), else null.
  void Create(gfx::Device& device, const std::string& name, const uint8_t* data, std::size_t size,
              gfx::TextureFileRead* readAhead = nullptr);
  void Release() { mTexture.reset(); }

  bool IsManaged() const { return mManaged; }
  TextureKind GetKind() const { return mKind; }
  gfx::BaseTexture* GetTexture() const { return mTexture.get(); }

 private:
  bool mManaged = true;
  TextureKind mKind;
  std::unique_ptr<gfx::BaseTexture> mTexture;
};

}  // namespace Nimbic
