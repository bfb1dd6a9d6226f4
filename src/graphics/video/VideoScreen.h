#pragma once
// Paints a video's pictures into the window: the picture is uploaded to a texture and drawn over
// the whole back buffer, scaled to fit with its aspect kept and black bars on the remaining
// sides, then presented. It takes the place of the scene while a video plays.
#include <cstdint>
#include <memory>

#include "gfx/Device.h"

namespace Nimbic {

struct VideoPicture;

class VideoScreen {
 public:
  // Device objects are made here; a failure is reported and leaves a screen that shows black.
  explicit VideoScreen(gfx::Device& device);

  void Upload(const VideoPicture& picture);
  // Draws the last uploaded picture into a back buffer of width x height and presents it.
  void Show(unsigned width, unsigned height);

 private:
  void DrawPicture(unsigned width, unsigned height);

  gfx::Device& mDevice;
  std::unique_ptr<gfx::Effect> mEffect;
  uint32_t mPictureParameter = 0;
  std::unique_ptr<gfx::VertexDeclaration> mDeclaration;
  std::unique_ptr<gfx::VertexBuffer> mQuad;
  std::unique_ptr<gfx::Texture> mTexture;
};

}  // namespace Nimbic
