// Display components drawn by the scene on the OpenGL device: a sprite shows its picture
// upright and unmirrored, a text lights pixels only inside its rectangle, a skinned bar posed
// by its animation tree bends where its tip bone turns it, models without a texture show
// their material and vertex colours, and a skeleton larger than one draw holds is posed whole.
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "GLGraphicsFixture.h"
#include "GraphicsAssetLoads.h"
#include "../../convert/SceneConverter.h"
#include "ModelFixtures.h"
#include "PixelProbe.h"
#include "graphics/models/ModelFormat.h"
#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/display/DisplayInfo.h"
#include "graphics/display/DisplayInfoAnimated.h"
#include "graphics/display/ScreenInfo.h"
#include "graphics/display/TextInfo.h"

namespace Nimbic::testing {
namespace {

constexpr const char* kPipeline = R"(
function GraphicsUpdate()
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0, 0, 0), 1.0, 0)
  Graphics:SetDisplayShader("display")
  Graphics:DrawScene(0, false)
end
)";

const std::string kAssets = std::string(NIMBIC_SOURCE_DIR) + "/game/assets/";

class DisplayComponentGLTest : public GLGraphicsFixture {
 protected:
  const char* Pipeline() const override { return kPipeline; }
  void SetUp() override {
    GLGraphicsFixture::SetUp();
    LoadGraphicsAsset(*mGraphics, "Shader", "display", ReadFile(kAssets + "shaders/display.fx"));
    LoadGraphicsAsset(*mGraphics, "Texture2D", "box_quadrants.png", ReadFile(kAssets + "textures/box_quadrants.png"));
  }
  gfx::Image DrawFrame() {
    mGraphics->Update();
    mGraphics->PostUpdate();
    return Presented();
  }
};

bool Lit(const gfx::Image& image, int x, int y) { return Classify(image, x, y) != "black"; }

TEST_F(DisplayComponentGLTest, ASpriteShowsItsPictureUprightAndUnmirrored) {
  // The picture's quadrants: red top left, green top right, blue bottom left, white bottom right.
  ScreenInfo sprite(nullptr, "box_quadrants.png");
  sprite.SetPositionAndDimensions(0.5f, 0.5f, 0.5f, 0.5f);
  const gfx::Image shown = DrawFrame();
  // Half the screen each way around the centre: x 200..600, y 150..450.
  EXPECT_EQ(Classify(shown, 300, 225), "red");
  EXPECT_EQ(Classify(shown, 500, 225), "green");
  EXPECT_EQ(Classify(shown, 300, 375), "blue");
  EXPECT_EQ(Classify(shown, 500, 375), "white");
  EXPECT_EQ(Classify(shown, 150, 300), "black");
  EXPECT_EQ(Classify(shown, 400, 100), "black");
  EXPECT_EQ(Classify(shown, 650, 300), "black");
  EXPECT_EQ(Classify(shown, 400, 500), "black");
  ExpectNoErrorLogged();
}

TEST_F(DisplayComponentGLTest, TextLightsPixelsOnlyInsideItsRectangle) {
  TextInfo text(nullptr);
  text.SetText("NIMBIC rises");
  text.SetRectangle(0.25f, 0.75f, 0.4f, 0.6f);  // pixels x 200..600, y 240..360
  text.SetSize(0.1f);
  text.SetColor(0xFFFFFFFFu);
  const gfx::Image shown = DrawFrame();
  int inside = 0, outside = 0, left = 800, right = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (!Lit(shown, x, y)) continue;
      const bool in = x >= 200 && x < 600 && y >= 240 && y < 360;
      (in ? inside : outside) += 1;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // Centred: as much room left of the text as right of it.
  EXPECT_NEAR(left - 200, 599 - right, 4);
  ExpectNoErrorLogged();
}

TEST_F(DisplayComponentGLTest, APosedSkinnedBarBendsWhereItsTipBoneTurns) {
  // Its texture coordinates sit in the picture's red quadrant; "bend" turns the tip a quarter about z.
  LoadGraphicsAsset(*mGraphics, "Model", "bar",
                    Convert::WriteModelFile(SkinnedBar({"box_quadrants.png", 0.25f, 0.25f, 0.1f, 1.5707964f})));
  // Looking along +z at the bar's middle from 5 units away.
  Camera& camera = mGraphics->GetCamera();
  camera.SetPosition(Vector3(0, 1, -5));
  camera.BuildAngles(0, 0, 0);
  const auto at = [&camera](const gfx::Image& image, float x, float y) {
    const PixelPosition pixel = ProjectToPixel(Vector3(x, y, 0), camera.GetViewProj(), 800, 600);
    return Classify(image, pixel.x, pixel.y);
  };
  DisplayInfoAnimated bar(nullptr, "bar");

  // In the bind pose the bar stands upright.
  gfx::Image shown = DrawFrame();
  EXPECT_EQ(at(shown, 0, 1.8f), "red") << "upright tip";
  EXPECT_EQ(at(shown, 0, 0.5f), "red") << "lower half";
  EXPECT_EQ(at(shown, -0.75f, 1), "black");

  // A quarter turn about z swings the upper half from +y to -x: the tip lies left of the middle.
  AN_AnimateAuto* bend = bar.CreateAnimateAuto();
  bend->SetAnimationName("bend");
  bar.SetAnimation(bend);
  shown = DrawFrame();
  EXPECT_EQ(at(shown, 0, 1.8f), "black") << "no tip above";
  EXPECT_EQ(at(shown, -0.75f, 1), "red") << "the tip, 0.75 to the left";
  EXPECT_EQ(at(shown, 0, 0.5f), "red") << "lower half unmoved";
  EXPECT_EQ(at(shown, 0.75f, 1), "black") << "not bent the other way";
  ExpectNoErrorLogged();
}

// A square facing a camera that looks along +z (position, normal, texture coordinate and, when
// colour is given, a D3DCOLOR), centred at (x, y) with half size h, its texture coordinates all
// at (u, v), drawn with material 0.
Convert::ModelFile Square(float x, float y, float h, float u, float v, const std::array<uint8_t, 4>* bgra = nullptr) {
  enum : uint32_t { kColor = 4, kColour = 10 };
  Convert::ModelFile model;
  model.declarations.push_back({{kFloat3, kPosition}, {kFloat3, kNormal}, {kFloat2, kTexCoord}});
  if (bgra) model.declarations[0].push_back({kColor, kColour});
  Convert::ModelSubset subset;
  subset.stride = bgra ? 36 : 32;
  subset.vertexCount = 4;
  for (float dy : {-h, h}) {
    for (float dx : {-h, h}) {
      AppendBytes(subset.vertices, {x + dx, y + dy, 0.0f, 0.0f, 0.0f, -1.0f, u, v});
      if (bgra) AppendBytes<uint8_t>(subset.vertices, {(*bgra)[0], (*bgra)[1], (*bgra)[2], (*bgra)[3]});
    }
  }
  // Clockwise seen from -z.
  subset.indices = {0, 2, 3, 0, 3, 1};
  model.subsets.push_back(subset);
  return model;
}

TEST_F(DisplayComponentGLTest, ModelsWithoutATextureShowTheirColoursNotTheTextureDrawnBefore) {
  Camera& camera = mGraphics->GetCamera();
  camera.SetPosition(Vector3(0, 0, -5));
  camera.BuildAngles(0, 0, 0);
  // Drawn first: a square textured with the picture's red quadrant.
  Convert::ModelFile textured = Square(-1.5f, 0, 0.4f, 0.25f, 0.25f);
  textured.materials.push_back({{{"DIFFUSE_TEXTURE", "box_quadrants.png"}}, {}});
  // Then: no texture and a green colour; a texture that is nowhere and a blue colour; no
  // texture, no colour and blue vertices.
  Convert::ModelFile untextured = Square(-0.5f, 0, 0.4f, 0.25f, 0.25f);
  untextured.materials.push_back({{}, std::array<float, 4>{0, 1, 0, 1}});
  Convert::ModelFile missing = Square(0.5f, 0, 0.4f, 0.25f, 0.25f);
  missing.materials.push_back({{{"DIFFUSE_TEXTURE", "nowhere.png"}}, std::array<float, 4>{0, 0, 1, 1}});
  const std::array<uint8_t, 4> blue = {255, 0, 0, 255};
  Convert::ModelFile coloured = Square(1.5f, 0, 0.4f, 0.25f, 0.25f, &blue);
  coloured.materials.emplace_back();
  const std::pair<const char*, Convert::ModelFile*> models[] = {
      {"textured", &textured}, {"untextured", &untextured}, {"missing", &missing}, {"coloured", &coloured}};
  std::vector<std::unique_ptr<DisplayInfo>> shown;
  for (const auto& [name, model] : models) {
    LoadGraphicsAsset(*mGraphics, "Model", name, Convert::WriteModelFile(*model));
    shown.push_back(std::make_unique<DisplayInfo>(nullptr, name));
    shown.back()->SetLayer(static_cast<int32_t>(shown.size()));  // drawn in this order
  }
  const gfx::Image frame = DrawFrame();
  const auto at = [&](float x) {
    const PixelPosition pixel = ProjectToPixel(Vector3(x, 0, 0), camera.GetViewProj(), 800, 600);
    return Classify(frame, pixel.x, pixel.y);
  };
  EXPECT_EQ(at(-1.5f), "red");
  EXPECT_EQ(at(-0.5f), "green");
  EXPECT_EQ(at(0.5f), "blue");
  EXPECT_EQ(at(1.5f), "blue");
  EXPECT_EQ(at(-1.0f), "black");
}

// A generated skeleton of 200 bones in a grid, one square per bone, in one skinned mesh. The
// converter splits it into subsets of at most 50 bones each; the clip "lift" carries four bones
// from different subsets out of view, and every other square stays where its bone rests.
class GridSkeleton {
 public:
  static constexpr unsigned kColumns = 20, kRows = 10, kBones = kColumns * kRows;
  static constexpr float kCell = 0.2f;
  static constexpr std::array<unsigned, 4> kLifted = {3, 77, 137, 199};

  static aiVector3D Centre(unsigned bone) {
    return aiVector3D(-2 + kCell * (bone % kColumns + 0.5f), -1 + kCell * (bone / kColumns + 0.5f), 0);
  }

  GridSkeleton() {
    mScene.mRootNode = new aiNode("root");
    mScene.mRootNode->addChildren(kBones + 1, Nodes().data());
    mScene.mNumMeshes = 1;
    mScene.mMeshes = new aiMesh*[1]{Mesh()};
    mScene.mNumMaterials = 1;
    mScene.mMaterials = new aiMaterial*[1]{new aiMaterial()};
    const aiColor4D green(0, 1, 0, 1);
    mScene.mMaterials[0]->AddProperty(&green, 1, AI_MATKEY_COLOR_DIFFUSE);
    mScene.mNumAnimations = 1;
    mScene.mAnimations = new aiAnimation*[1]{Lift()};
  }
  const aiScene& Scene() const { return mScene; }

 private:
  std::vector<aiNode*> Nodes() {
    std::vector<aiNode*> nodes;
    for (unsigned b = 0; b < kBones; ++b) {
      aiNode* bone = new aiNode("bone" + std::to_string(b));
      aiMatrix4x4::Translation(Centre(b), bone->mTransformation);
      nodes.push_back(bone);
    }
    aiNode* body = new aiNode("body");
    body->mNumMeshes = 1;
    body->mMeshes = new unsigned[1]{0};
    nodes.push_back(body);
    return nodes;
  }

  // Right-handed like every source: each square faces +z, counter-clockwise seen from there.
  static aiMesh* Mesh() {
    auto* mesh = new aiMesh();
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = 4 * kBones;
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    mesh->mNormals = new aiVector3D[mesh->mNumVertices];
    mesh->mNumFaces = 2 * kBones;
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    mesh->mNumBones = kBones;
    mesh->mBones = new aiBone*[kBones];
    const float h = 0.4f * kCell;
    for (unsigned b = 0; b < kBones; ++b) {
      const unsigned first = 4 * b;
      const aiVector3D corners[4] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
      for (unsigned c = 0; c < 4; ++c) {
        mesh->mVertices[first + c] = Centre(b) + corners[c];
        mesh->mNormals[first + c] = aiVector3D(0, 0, 1);
      }
      for (unsigned f = 0; f < 2; ++f) {
        aiFace& face = mesh->mFaces[2 * b + f];
        face.mNumIndices = 3;
        face.mIndices = f == 0 ? new unsigned[3]{first, first + 1, first + 2} : new unsigned[3]{first, first + 2, first + 3};
      }
      auto* bone = new aiBone();
      bone->mName = "bone" + std::to_string(b);
      aiMatrix4x4::Translation(-Centre(b), bone->mOffsetMatrix);
      bone->mNumWeights = 4;
      bone->mWeights = new aiVertexWeight[4]{{first, 1}, {first + 1, 1}, {first + 2, 1}, {first + 3, 1}};
      mesh->mBones[b] = bone;
    }
    return mesh;
  }

  static aiAnimation* Lift() {
    auto* animation = new aiAnimation();
    animation->mName = "lift";
    animation->mDuration = 1;
    animation->mTicksPerSecond = 1;
    animation->mNumChannels = kLifted.size();
    animation->mChannels = new aiNodeAnim*[kLifted.size()];
    for (std::size_t i = 0; i < kLifted.size(); ++i) {
      auto* channel = new aiNodeAnim();
      channel->mNodeName = "bone" + std::to_string(kLifted[i]);
      channel->mNumPositionKeys = 2;
      channel->mPositionKeys = new aiVectorKey[2];
      channel->mNumRotationKeys = 2;
      channel->mRotationKeys = new aiQuatKey[2];
      for (unsigned k = 0; k < 2; ++k) {
        channel->mPositionKeys[k] = aiVectorKey(k, Centre(kLifted[i]) + aiVector3D(0, 10, 0));
        channel->mRotationKeys[k] = aiQuatKey(k, aiQuaternion());
      }
      animation->mChannels[i] = channel;
    }
    return animation;
  }

  aiScene mScene;
};

TEST_F(DisplayComponentGLTest, ATwoHundredBoneSkeletonIsSplitIntoPalettesAndPosedWhole) {
  const GridSkeleton grid;
  Convert::ModelFile model;
  std::vector<std::string> warnings;
  std::string error;
  ASSERT_TRUE(Convert::ConvertScene(grid.Scene(), "grid.x", {}, model, warnings, error)) << error;
  ASSERT_EQ(model.bones.size(), GridSkeleton::kBones);
  ASSERT_GE(model.subsets.size(), 4u);
  std::set<uint16_t> paletted;
  for (const Convert::ModelSubset& subset : model.subsets) {
    EXPECT_EQ(subset.skinned, 1);
    EXPECT_FALSE(subset.bonePalette.empty());
    EXPECT_LE(subset.bonePalette.size(), ModelFormat::kMaxDrawBones);
    paletted.insert(subset.bonePalette.begin(), subset.bonePalette.end());
  }
  EXPECT_EQ(paletted.size(), GridSkeleton::kBones) << "every bone is in some palette";
  LoadGraphicsAsset(*mGraphics, "Model", "grid", Convert::WriteModelFile(model));

  Camera& camera = mGraphics->GetCamera();
  camera.SetPosition(Vector3(0, 0, -6));
  camera.BuildAngles(0, 0, 0);
  const auto at = [&camera](const gfx::Image& image, unsigned bone) {
    const aiVector3D c = GridSkeleton::Centre(bone);
    const PixelPosition pixel = ProjectToPixel(Vector3(c.x, c.y, -c.z), camera.GetViewProj(), 800, 600);
    return Classify(image, pixel.x, pixel.y);
  };
  DisplayInfoAnimated display(nullptr, "grid");
  gfx::Image frame = DrawFrame();
  for (unsigned b = 0; b < GridSkeleton::kBones; ++b) EXPECT_EQ(at(frame, b), "green") << "bone " << b << " at rest";

  AN_AnimateAuto* lift = display.CreateAnimateAuto();
  lift->SetAnimationName("lift");
  display.SetAnimation(lift);
  frame = DrawFrame();
  const std::set<unsigned> lifted(GridSkeleton::kLifted.begin(), GridSkeleton::kLifted.end());
  for (unsigned b = 0; b < GridSkeleton::kBones; ++b) {
    EXPECT_EQ(at(frame, b), lifted.count(b) ? "black" : "green") << "bone " << b << " posed";
  }
  ExpectNoErrorLogged();
}

}  // namespace
}  // namespace Nimbic::testing
