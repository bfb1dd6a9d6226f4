/*
 * Keeps a capped pool of point particles that serve as their own vertices. Emit and
 * GenerateSegment spawn them with random life, size, spin and velocity. Update advances them in
 * bounded sub-steps under gravity, drag and random jitter, dropping expired ones. Upload copies
 * the live pool into a dynamic vertex buffer, and Draw renders it as a point list with the
 * system's blend states. Draw uses the current particle count with whatever Upload last wrote, so
 * Upload belongs between a change and the draw.
 */
#include "graphics/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "gfx/CheckedCall.h"
#include "gfx/EffectStates.h"
#include "graphics/GraphicsManager.h"

namespace Nimbic {
namespace {

constexpr char kShaderName[] = "particle_system";
constexpr char kTechniqueName[] = "DrawParticle";

// u in [0, 1] from the runtime's generator, 15 bits as on every platform's rand.
float RandomUnit() { return static_cast<float>(std::rand() & 0x7FFF) / 32767.0f; }

Vector3 RandomDirection() {
  const float x = RandomUnit() - 0.5f;
  const float y = RandomUnit() - 0.5f;
  const float z = RandomUnit() - 0.5f;
  return Vec3Normalized(Vector3(x, y, z));
}

// e.g. low 1, high 3 and u = 0.5 give 2; with low above high the range runs downwards.
float Between(float low, float high) { return low + RandomUnit() * (high - low); }

// Null when there is no engine or the Graphics manager is of another type, since a pointer
// dynamic_cast yields null on mismatch.
Graphics* RunningGraphics() { return gEngine ? dynamic_cast<Graphics*>(&gEngine->GetManager("Graphics")) : nullptr; }

unsigned CappedCount(unsigned maxParticles) {
  if (maxParticles <= ParticleSystem::kMostParticles) return maxParticles;
  Log(LogAlways, "Graphics error: A particle system of %u particles was capped to %u.\n", maxParticles,
      ParticleSystem::kMostParticles);
  return ParticleSystem::kMostParticles;
}

}  // namespace

// Without a running Graphics the system still simulates on the CPU, but it is neither registered
// nor given a vertex buffer.
ParticleSystem::ParticleSystem(unsigned maxParticles, const char* texture)
    : mTextureName(texture ? texture : ""), mMaxParticles(CappedCount(maxParticles)), mEngine(RunningGraphics()) {
  // Reserved up front, so pushes up to the cap never reallocate.
  mParticles.reserve(mMaxParticles);
  if (!mEngine) return;
  mEngine->AddParticleSystem(this);
  CreateDeviceResources();
}

ParticleSystem::ParticleSystem(Graphics& graphics, unsigned maxParticles, const char* texture)
    : mTextureName(texture ? texture : ""), mMaxParticles(CappedCount(maxParticles)), mEngine(&graphics) {
  mParticles.reserve(mMaxParticles);
  mEngine->AddParticleSystem(this);
  CreateDeviceResources();
}

ParticleSystem::~ParticleSystem() {
  mVertexBuffer.reset();
  if (mEngine) mEngine->RemoveParticleSystem(this);
}

// Drops the buffer and the manager pointer, so the destructor no longer calls back into that
// manager.
void ParticleSystem::Detach() {
  mVertexBuffer.reset();
  mEngine = nullptr;
}

void ParticleSystem::CreateDeviceResources() {
  // Released first, so a call without a device or with a zero cap leaves the system with no
  // buffer.
  mVertexBuffer.reset();
  gfx::Device* device = mEngine ? mEngine->GetDevice() : nullptr;
  if (!device || mMaxParticles == 0) return;
  // Computed wide; the cap on the count keeps it far below 4 GiB.
  const uint64_t length = static_cast<uint64_t>(sizeof(Particle)) * mMaxParticles;
  NIMBIC_CHECKED(device->CreateVertexBuffer(static_cast<uint32_t>(length), gfx::UsageWriteOnly | gfx::UsageDynamic,
                                            gfx::PoolDefault, mVertexBuffer));
}

// Dropped without notice when the pool is full.
void ParticleSystem::CreateParticle(const Particle& particle) {
  if (!IsFull()) mParticles.push_back(particle);
}

Particle ParticleSystem::StartParticle(float minLife, float maxLife, float minSize, float maxSize, bool rotate) {
  Particle particle;
  particle.life = Between(minLife, maxLife);
  // Fade-out starts at half the life; e.g. 4 seconds of life give a fadeout of 2.
  particle.fadeout = particle.life * 0.5f;
  particle.angular_velocity = RandomUnit() * 10.0f - 5.0f;
  // RandomUnit already ran above, so the random sequence advances the same with or without
  // rotation; the spin otherwise lies in [-5, 5].
  if (!rotate) particle.angular_velocity = 0.0f;
  particle.size = Between(minSize, maxSize);
  return particle;
}

void ParticleSystem::Emit(unsigned count, float minSpeed, float maxSpeed, float minLife, float maxLife, float minSize,
                          float maxSize, const Vector3& position, const Vector3& direction, float spread,
                          bool rotate) {
  // Spread weights a random unit direction against the emit direction. 0 goes straight along it,
  // 0.25 adds a 0.25-length random part to a 0.75-length forward part, and 1 is random before the
  // turn below.
  const Vector3 along = Vec3Normalized(direction) * (1.0f - spread);
  // Only as many as there is room for: the rest would be dropped anyway.
  const std::size_t room = mMaxParticles - mParticles.size();
  const std::size_t emitted = std::min<std::size_t>(count, room);
  for (std::size_t i = 0; i < emitted; ++i) {
    Particle particle = StartParticle(minLife, maxLife, minSize, maxSize, rotate);
    const Vector3 random = RandomDirection();
    const float speed = Between(minSpeed, maxSpeed);
    particle.velocity = (random * spread + along) * speed;
    // A result pointing backwards is turned round, so no particle leaves against the emit
    // direction.
    if (Vec3Dot(particle.velocity, direction) < -0.001f) particle.velocity = -particle.velocity;
    particle.position = position;
    mParticles.push_back(particle);
  }
}

void ParticleSystem::Generate(unsigned count, float minSpeed, float maxSpeed, float minLife, float maxLife,
                              float minSize, float maxSize, const Vector3& position, const Vector3& direction,
                              float spread) {
  Emit(count, minSpeed, maxSpeed, minLife, maxLife, minSize, maxSize, position, direction, spread, true);
}

void ParticleSystem::GenerateNoRotation(unsigned count, float minSpeed, float maxSpeed, float minLife,
                                        float maxLife, float minSize, float maxSize, const Vector3& position,
                                        const Vector3& direction, float spread) {
  Emit(count, minSpeed, maxSpeed, minLife, maxLife, minSize, maxSize, position, direction, spread, false);
}

void ParticleSystem::GenerateSegment(float density, float minSpeed, float maxSpeed, float minLife, float maxLife,
                                     float minSize, float maxSize, const Vector3& start, const Vector3& end) {
  // e.g. a 10-unit segment at density 0.35 wants ceil(3.5) = 4 particles.
  const double wanted = std::ceil(static_cast<double>(Vec3Length(start - end)) * density);
  if (!(wanted >= 1.0)) return;  // also refuses NaN
  const std::size_t room = mMaxParticles - mParticles.size();
  // Compared in double before the cast, so a huge wanted value is never converted to size_t.
  const std::size_t count = wanted < static_cast<double>(room) ? static_cast<std::size_t>(wanted) : room;
  // With 4 particles t runs 0, 1/3, 2/3, 1, covering both ends; when room caps the count, t keeps
  // the full count's spacing, so only the start of the segment is filled.
  const double last = wanted - 1.0;
  for (std::size_t i = 0; i < count; ++i) {
    // A single particle sits at the start.
    const float t = last > 0.0 ? static_cast<float>(static_cast<double>(i) / last) : 0.0f;
    Particle particle = StartParticle(minLife, maxLife, minSize, maxSize, true);
    particle.position = start + (end - start) * t;
    const Vector3 random = RandomDirection();
    particle.velocity = random * Between(minSpeed, maxSpeed);
    mParticles.push_back(particle);
  }
}

// Raw device blend codes, applied unchanged in Draw.
void ParticleSystem::SetBlendMode(unsigned operation, unsigned source, unsigned destination, bool depthWrite) {
  mBlendOperation = operation;
  mSourceBlend = source;
  mDestinationBlend = destination;
  mDepthWrite = depthWrite;
}

void ParticleSystem::Update(float timeStep) {
  // Refuses zero, negative and NaN steps.
  if (!(timeStep > 0.0f)) return;
  // A long frame is clamped to kLongestStep, then cut into kSubStep pieces with a shorter last
  // piece; e.g. two and a half sub-steps run as two full ones and a half.
  float remaining = std::min(timeStep, kLongestStep);
  while (remaining > 0.0f) {
    const float step = std::min(remaining, kSubStep);
    remaining -= step;
    Step(step);
  }
}

void ParticleSystem::Step(float step) {
  // Expired particles are removed in place; the survivors keep their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < mParticles.size(); ++i) {
    Particle& particle = mParticles[i];
    particle.life -= step;
    // An expired particle is skipped and not copied to kept, which removes it.
    if (particle.life <= 0.0f) continue;
    const float speed = Vec3Length(particle.velocity);
    // Quadratic drag opposes the motion, e.g. -450 for mDrag 0.5 at speed 30. With a step of 0.1
    // that would take 45 off a speed of 30, so the line below switches to linear drag of -15.
    float drag = -mDrag * speed * speed;
    // Linear drag where quadratic drag would reverse the velocity within one step.
    if (std::fabs(drag * step) > speed) drag = -mDrag * speed;
    Vector3 acceleration = mGravity + Vec3Normalized(particle.velocity) * drag;
    if (mRandomness != 0.0f) acceleration += RandomDirection() * mRandomness;
    // Velocity is updated first, then position moves by the new velocity.
    particle.velocity += acceleration * step;
    particle.position += particle.velocity * step;
    particle.angle += particle.angular_velocity * step;
    // Survivors slide down over the gaps; the copy is skipped while nothing has been removed.
    if (kept != i) mParticles[kept] = particle;
    ++kept;
  }
  // Cuts off the tail left behind by expired particles.
  mParticles.resize(kept);
}

void ParticleSystem::Upload() {
  if (!mVertexBuffer || mParticles.empty()) return;
  // Only live particles are copied, and the cap on the pool keeps the byte count within 32 bits.
  const uint32_t bytes = static_cast<uint32_t>(mParticles.size() * sizeof(Particle));
  void* data = nullptr;
  if (gfx::Failed(NIMBIC_CHECKED(mVertexBuffer->Lock(0, bytes, &data, gfx::LockDiscard))) || !data) return;
  std::memcpy(data, mParticles.data(), bytes);
  NIMBIC_CHECKED(mVertexBuffer->Unlock());
}

void ParticleSystem::Draw() {
  if (mParticles.empty() || !mEngine || !mVertexBuffer) return;
  gfx::Device* device = mEngine->GetDevice();
  if (!device) return;
  // A missing particle shader is logged once and nothing is drawn; no render state is changed.
  if (!mEngine->FindShader(kShaderName)) {
    Log(LogOnce, "Graphics error: Attempt to set technique '%s' on invalid shader.\n", kTechniqueName);
    return;
  }
  mEngine->SetTextureConstant("DIFFUSE_TEXTURE", mTextureName);
  mEngine->SetFloatConstant("SCREEN_WIDTH", static_cast<float>(mEngine->GetWidth()));
  mEngine->SetFloatConstant("ALPHA_CUTOFF", mAlphaCutoff);

  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateAlphaBlendEnable, 1));
  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateBlendOp, mBlendOperation));
  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateSrcBlend, mSourceBlend));
  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateDestBlend, mDestinationBlend));
  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateZWriteEnable, mDepthWrite ? 1 : 0));

  NIMBIC_CHECKED(device->SetVertexDeclaration(mEngine->GetParticleVertexDecl()));
  // The stride is one 44-byte particle, matching the particle vertex declaration.
  NIMBIC_CHECKED(device->SetStreamSource(0, mVertexBuffer.get(), 0, sizeof(Particle)));

  mEngine->SetShader(kShaderName);
  mEngine->SetTechnique(kTechniqueName);
  mEngine->SetMatrixConstant("VIEW_PROJECT_MATRIX", mEngine->GetCamera().GetViewProj());
  CompiledShader* shader = mEngine->GetCurrentShader();
  shader->Begin();
  // One point-list draw of the whole pool per pass, until NextPass returns true.
  while (!shader->NextPass()) {
    NIMBIC_CHECKED(device->DrawPrimitive(gfx::PrimitivePointList, 0, static_cast<unsigned>(mParticles.size())));
  }
  shader->End();

  // Blending is turned off and depth writes on again afterwards; the blend operation and factors
  // are left as this system set them.
  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateAlphaBlendEnable, 0));
  NIMBIC_CHECKED(device->SetRenderState(gfx::RenderStateZWriteEnable, 1));
}

}  // namespace Nimbic
