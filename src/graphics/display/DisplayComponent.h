#pragma once
// Base of the components through which objects appear on screen. Each registers in the "Graphics"
// manager's display list while it lives; a 3D component takes its world transform from its
// object's "Physics" component.
#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "math/MathTypes.h"

namespace Nimbic {

class Graphics;

class DisplayComponent : public Component {
 public:
  explicit DisplayComponent(Object* parent, int32_t layer = 0);
  ~DisplayComponent() override;

  // Drawn through the component carrying this one, at parent (a bone's world matrix).
  virtual void DrawAttached(const Matrix& parent, float timeStep, bool keepLast);
  virtual void Draw(float timeStep, bool keepLast) = 0;
  virtual void SetScale(float) {}
  virtual void SetVisibility(bool) {}

  int32_t GetLayer() const { return mLayer; }
  void SetLayer(int32_t layer) { mLayer = layer; }
  Graphics* GetGraphics() const { return mGraphics; }
  // The manager is going away; the component draws nothing from now on.
  void DetachFromGraphics() { mGraphics = nullptr; }

 protected:
  // "GetWorldTransform" of the owner's "Physics" component.
  Matrix OwnerWorldTransform() const;
  // Selects the display shader and the technique; false (and a message) without a shader.
  bool SelectDisplayTechnique(const char* technique);

 private:
  friend class DisplayList;
  static constexpr std::size_t kNotListed = SIZE_MAX;

  Graphics* mGraphics = nullptr;
  int32_t mLayer;
  // Where the display list keeps this component, so that taking it out needs no search.
  std::size_t mDisplayListSlot = kNotListed;
};

}  // namespace Nimbic
