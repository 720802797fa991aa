#pragma once
// The OpenGL renderer: the 3D scene (instanced flat-shaded meshes, one sun, ambient light,
// distance fog, a sky gradient), additive billboards for particles, and the interface as one
// batch of textured triangles. It needs a current GL 3.3 core or GLES 3.0 context; the same
// shader sources serve both. It never touches the scene itself: callers hand it draw lists.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "render/PictureAtlas.h"
#include "render/SceneDrawList.h"
#include "render/Shader.h"
#include "render/TextLayout.h"
#include "render/UiBatch.h"

namespace qb::render {

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;  // after culling
  int culled = 0;
  int billboards = 0;
  int uiTriangles = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds shaders, meshes and the picture atlas. False with a reason when the context
  // cannot run them.
  bool init(bool gles, std::string* error);

  void beginFrame(int width, int height);
  void drawScene(const SceneDrawList& scene);
  void drawBillboards(const std::vector<Billboard>& billboards, const SceneView& view);
  void drawUi(const UiBatch& batch, TextLayout& text);

  // Waits until the GPU has finished every command so far (timing).
  static void finish();

  // The drawable's pixels, RGBA, top row first (as image files store them).
  std::vector<uint8_t> readPixels() const;

  // "renderer / version" of the current context, for the log.
  static std::string describeContext();

  const PictureAtlas& pictures() const { return pictures_; }
  const RenderStats& stats() const { return stats_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
    float emission[4];  // rgb, a = unlit
  };
  void drawInstances(engine::MeshShape shape, const std::vector<Instance>& list, size_t first,
                     size_t count);

  Shader meshShader_, skyShader_, billboardShader_, uiShader_;
  Mesh meshes_[engine::kMeshShapeCount];
  unsigned instanceVbo_ = 0;
  unsigned skyVao_ = 0;
  unsigned billboardVao_ = 0, billboardQuadVbo_ = 0, billboardVbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;
  unsigned pictureTex_ = 0, glyphTex_ = 0;
  PictureAtlas pictures_;
  RenderStats stats_;
  int width_ = 1, height_ = 1;
  bool ready_ = false;
  std::vector<Instance> opaque_[engine::kMeshShapeCount], blended_;
  std::vector<std::pair<float, size_t>> order_;
  std::vector<engine::MeshShape> blendedShapes_;
};

}  // namespace qb::render
