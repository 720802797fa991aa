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

#include "render/MeshBuilder.h"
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

  // Builds shaders, meshes and the picture atlas (with the pictures `looks` describes). False
  // with a reason when the context cannot run them.
  bool init(bool gles, std::string* error, const PictureLooks& looks = {});

  // A frame: the scene and billboards (at the render scale), endScene, then the interface at
  // the drawable's full size.
  void beginFrame(int width, int height);
  void drawScene(const SceneDrawList& scene);
  void drawBillboards(const std::vector<Billboard>& billboards, const SceneView& view);
  // Stretches a scaled-down scene over the drawable (smoothing its edges when antialiasing is
  // on); nothing to do at scale 1 without antialiasing.
  void endScene();
  void drawUi(const UiBatch& batch, TextLayout& text);

  // The share of the drawable's width and height the 3D scene is drawn at (0.25..1), from the
  // next frame on; the interface always gets every pixel.
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Smooths the 3D scene's edges with one FXAA-style pass at the render scale as the scene is
  // presented (the interface is drawn after it, untouched). From the next frame on.
  void setAntialias(bool on) { antialias_ = on; }
  bool antialias() const { return antialias_; }
  int sceneWidth() const { return sceneWidth_; }
  int sceneHeight() const { return sceneHeight_; }

  // Waits until the GPU has finished every command so far (timing).
  static void finish();

  // The drawable's pixels, RGBA, top row first (as image files store them).
  std::vector<uint8_t> readPixels() const;

  // "renderer / version" of the current context, for the log.
  static std::string describeContext();
  // True when the current context rasterises on the processor (the renderer names one of
  // Mesa's software drivers or SwiftShader).
  static bool softwareContext();
  static bool isSoftwareRenderer(const std::string& rendererName);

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
    float normal[12];   // three columns, each padded to four
  };
  struct Ground {
    float radius;
    engine::MeshShape shape;
    Instance instance;
  };
  static constexpr int kMeshCount = engine::kMeshShapeCount * kMeshDetails;  // shape, detail
  void drawInstances(int mesh, const std::vector<Instance>& list, size_t first, size_t count);

  Shader meshShader_, skyShader_, billboardShader_, uiShader_, uiGlyphShader_, presentShader_,
      fxaaShader_;
  Mesh meshes_[kMeshCount];
  unsigned instanceVbo_ = 0;
  unsigned skyVao_ = 0;
  unsigned billboardVao_ = 0, billboardQuadVbo_ = 0, billboardVbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0;
  unsigned pictureTex_ = 0, glyphTex_ = 0;
  PictureAtlas pictures_;
  RenderStats stats_;
  int width_ = 1, height_ = 1;
  int sceneWidth_ = 1, sceneHeight_ = 1;
  float renderScale_ = 1.0f;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int fboWidth_ = 0, fboHeight_ = 0;
  bool sceneOffscreen_ = false;
  bool antialias_ = false;
  int sceneFilter_ = 0;  // the scene texture's filter as last set
  bool ready_ = false;
  bool gles_ = false;
  std::vector<Instance> opaque_[kMeshCount], blended_, groundOne_;
  std::vector<Ground> ground_;
  std::vector<std::pair<float, size_t>> order_;
  std::vector<engine::MeshShape> blendedShapes_;
};

}  // namespace qb::render
