/*
 * Turns draw lists into one frame of OpenGL. beginFrame picks the target, either the drawable or
 * an offscreen scene texture; drawScene then culls the parts, sorts them into opaque, ground and
 * see-through lists, and draws those around the sky; drawBillboards adds glowing sprites on top.
 * endScene carries an offscreen scene to the drawable, and drawUi calls it first, so the interface
 * lands on the finished picture at full size. init must have succeeded before a frame starts, and
 * the context must be current for every GL call, the destructor's included. The methods share the
 * instance buffer, the sizes chosen by beginFrame and the statistics it resets.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/scene/RenderSettings.h"
#include "render/Gl.h"
#include "render/MeshBuilder.h"
#include "render/UiDrawer.h"

namespace qb::render {
namespace {

// Faces are flat, the light directional and the fog smooth over a few world units, so all of it
// is worked out per vertex: a software rasteriser spends its time per pixel, and a pixel here
// only blends two colours. The face's colour comes from its last corner (see MeshBuilder.h).
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmit;
layout(location = 8) in vec3 iN0;
layout(location = 9) in vec3 iN1;
layout(location = 10) in vec3 iN2;
uniform mat4 uViewProj;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec2 uFog;
flat out vec4 vColor;
out float vFog;
void main() {
  vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
  vec3 c = iColor.rgb;
  if (iEmit.a < 0.5) {
    vec3 n = mat3(iN0, iN1, iN2) * aNormal;
    float l = dot(n, n);
    n = l > 1e-30 ? n * inversesqrt(l) : vec3(0.0, 1.0, 0.0);
    float sun = max(dot(n, uToSun), 0.0);
    // Sky-tinted from above, a little darker from below: reads as soft bounce light.
    vec3 ambient = uAmbient * (0.8 + 0.3 * n.y);
    c = c * (ambient + uSunColor * sun);
  }
  vColor = vec4(c + iEmit.rgb, iColor.a);
  float f = clamp((length(w.xyz - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  vFog = f * f * (3.0 - 2.0 * f);
  gl_Position = uViewProj * w;
}
)";

// Fog replaces colour but leaves alpha alone, so a distant see-through part fades to the fog
// colour and stays as see-through as it was.
const char* kMeshFs = R"(
flat in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

// Vertex numbers 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3), a triangle that covers
// the whole screen without a vertex buffer. With z equal to w the depth is exactly 1.0, the
// cleared value, so the sky passes only where nothing was drawn.
const char* kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The far-plane point before the divide is linear across the screen, so it interpolates
  // exactly and the fragments skip the matrix.
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root spreads the gradient's change towards the horizon: a direction with y of 0.25 is
// already halfway to the top colour. Directions below the horizon clamp to the plain horizon
// colour.
const char* kSkyFs = R"(
in vec4 vFar;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCamPos);
  float t = sqrt(clamp(dir.y, 0.0, 1.0));
  vec3 c = mix(uHorizon, uTop, t);
  // A soft glow around the sun: the cosine to the 64th power by squaring.
  float g = max(dot(dir, uToSun), 0.0);
  g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;
  fragColor = vec4(c + vec3(0.5, 0.45, 0.35) * g, 1.0);
}
)";

// A scaled-down scene stretched over the drawable: one triangle covering the screen.
const char* kPresentVs = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever alpha see-through parts left in the scene texture does not
// reach the drawable.
const char* kPresentFs = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// FXAA-style: where the local contrast is high, blend along the edge's direction (four corner
// taps for the direction, two or four along it); elsewhere the pixel stays as it is.
const char* kFxaaFs = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 m = texture(uScene, vUv).rgb;
  float lM = luma(m);
  float lNW = luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float lNE = luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float lSW = luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float lSE = luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (hi - lo < max(0.04, hi * 0.12)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  float k = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * k, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                  texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                             texture(uScene, vUv + dir * 0.5).rgb);
  float lB = luma(b);
  fragColor = vec4((lB < lo || lB > hi) ? a : b, 1.0);
}
)";

// Corners run from -0.5 to 0.5, so iPosSize.w is the sprite's full edge length, not a half extent:
// a size of 2 reaches one unit to each side of the centre.
const char* kBillboardVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The radius is 0 at the centre and 1 at the middle of an edge, so the quad's corners add nothing
// and the sprite looks round. Halfway out the strength is 0.5 squared, 0.25. Alpha is multiplied
// in here because the blend function simply adds the output.
const char* kBillboardFs = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner) * 2.0;
  float a = clamp(1.0 - r, 0.0, 1.0);
  a = a * a;
  fragColor = vec4(vColor.rgb * vColor.a * a, 1.0);
}
)";

// Positions are in drawable pixels with the origin at the bottom left: (0,0) maps to (-1,-1) and
// uScreen to (1,1). The same pixel position goes on in vPx for the fragment shaders' clip test, so
// vertices with different clip rectangles can share a draw call.
const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aTex;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec2 vPx;
out float vTex;
void main() {
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vPx = aPos;
  vTex = aTex;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per texture, each drawing its runs of the batch: a software renderer runs both
// sides of a branch on the texture, so one program reading either would pay for both reads.
const char* kUiPicturesFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vPx;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  if (vPx.x < vClip.x || vPx.y < vClip.y || vPx.x > vClip.z || vPx.y > vClip.w) discard;
  fragColor = texture(uTex, vUv) * vColor;
}
)";

// The glyph atlas has one channel, the coverage, which scales only the alpha; the letter's colour
// comes whole from the vertex.
const char* kUiGlyphsFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vPx;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  if (vPx.x < vClip.x || vPx.y < vClip.y || vPx.x > vClip.z || vPx.y > vClip.w) discard;
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
}
)";

// Copies 16 floats, 64 bytes, column by column as glm stores them, which is the order the shader
// rebuilds the matrix from iM0 to iM3.
void setMat(float* dst, const glm::mat4& m) { std::memcpy(dst, glm::value_ptr(m), 64); }

// Columns of the matrix that carries normals (the inverse transpose up to a positive factor),
// so squashed and mirrored parts are lit from their true faces.
void setNormalMat(float* dst, const glm::mat4& m) {
  // Cross products of the columns give the inverse transpose times the determinant, with no
  // division, so a part flattened to zero thickness yields no infinities. For a scale of (2,1,1)
  // the result is the diagonal (1,2,2), which is 2 times (0.5,1,1); the vertex shader normalises
  // the length away.
  const glm::vec3 a(m[0]), b(m[1]), c(m[2]);
  // A mirrored matrix has a negative determinant, which would turn every normal inwards; the sign
  // turns them back.
  const float sign = glm::dot(a, glm::cross(b, c)) < 0 ? -1.0f : 1.0f;
  const glm::vec3 cols[3] = {glm::cross(b, c) * sign, glm::cross(c, a) * sign,
                             glm::cross(a, b) * sign};
  // Each column takes four floats, the last one padding, to match the 16-byte steps at which
  // drawInstances points the attributes.
  for (int k = 0; k < 3; ++k) {
    dst[k * 4] = cols[k].x;
    dst[k * 4 + 1] = cols[k].y;
    dst[k * 4 + 2] = cols[k].z;
    dst[k * 4 + 3] = 0;
  }
}

// Parts this large are the ground and the sea: everything else stands on them, so they are
// drawn last, innermost first, and the depth test spares their hidden pixels.
constexpr float kGroundRadius = 30.0f;

// Parts smaller than this on screen (their largest scale, in pixels) get the low-detail mesh.
constexpr float kLowDetailPixels = 10.0f;

// Set before the texture's first image: a driver sizes the texture's memory for a whole
// mipmap chain (a third more) while the default filter may still sample one.
void linearWithoutMipmaps() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps filtering at the texture's border from blending in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The bound texture's storage, blank (a new texture's contents are undefined, and the gaps
// between an atlas's entries must read as empty where filtering reaches them), written a band
// at a time so no frame-sized buffer is held for it.
void blankTexture(GLint internalFormat, GLenum format, int bytesPerPixel, int width, int height) {
  // A null pointer allocates the storage without filling it; the bands below do that.
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               nullptr);
  constexpr int kBand = 64;
  // One block of zeros serves every band. A height of 150 takes bands at 0, 64 and 128, the last
  // cut to 22 rows.
  const std::vector<uint8_t> zeros(static_cast<size_t>(width) * kBand * bytesPerPixel, 0);
  // Rows in the block are packed tightly. Under the default alignment of 4, a one-byte format with
  // a width not divisible by 4 would make GL read past the end of it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int y = 0; y < height; y += kBand)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kBand, height - y), format,
                    GL_UNSIGNED_BYTE, zeros.data());
}

// Details of one shape sit next to each other. init takes the index apart again with a division
// and a remainder by kMeshDetails, so the two must change together: with two details, shape 3 and
// detail 1 make 7, and 7 gives back 3 and 1.
int meshIndex(engine::MeshShape shape, MeshDetail detail) {
  return static_cast<int>(shape) * kMeshDetails + static_cast<int>(detail);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // ready_ is set at the very end of init, so without a completed init there is nothing to delete
  // here.
  if (!ready_) return;
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  unsigned bufs[] = {instanceVbo_, billboardQuadVbo_, billboardVbo_, uiVbo_};
  glDeleteBuffers(4, bufs);
  unsigned vaos[] = {skyVao_, billboardVao_, uiVao_};
  glDeleteVertexArrays(3, vaos);
  unsigned tex[] = {pictureTex_, glyphTex_};
  glDeleteTextures(2, tex);
  // beginFrame creates these three together on the first offscreen frame, so one name tells
  // whether all of them exist.
  if (sceneFbo_) {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
  }
}

// Only stores the value; beginFrame turns it into a size, and may set it back to 1 when the scaled
// path cannot run.
void Renderer::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

// Builds the programs first, then the vertex arrays and buffers, then the two atlas textures.
// Attribute layouts are recorded in the vertex arrays here, except the per-instance pointers of
// the meshes, which drawInstances sets.
bool Renderer::init(bool gles, std::string* error, const PictureLooks& looks) {
  // What every frame draws with; the particles' and the scaled scene's programs are built when
  // first drawn with, so the first frame waits for none it does not use.
  gles_ = gles;
  // The chain stops at the first program that fails, before this function has made a buffer or
  // texture, and ready_ stays false.
  if (!meshShader_.build(kMeshVs, kMeshFs, gles, error) ||
      !skyShader_.build(kSkyVs, kSkyFs, gles, error) ||
      !uiShader_.build(kUiVs, kUiPicturesFs, gles, error) ||
      !uiGlyphShader_.build(kUiVs, kUiGlyphsFs, gles, error))
    return false;

  // One buffer carries the instances of every mesh; drawInstances refills it for each draw.
  glGenBuffers(1, &instanceVbo_);
  for (int s = 0; s < kMeshCount; ++s) {
    const MeshData d = buildMesh(static_cast<engine::MeshShape>(s / kMeshDetails),
                                 static_cast<MeshDetail>(s % kMeshDetails));
    // Position and normal are interleaved, six floats or 24 bytes a vertex, which the stride and
    // the offset of 12 below rely on. Each position needs a normal at the same index.
    std::vector<float> v;
    v.reserve(d.positions.size() * 6);
    for (size_t i = 0; i < d.positions.size(); ++i) {
      const glm::vec3 &p = d.positions[i], &n = d.normals[i];
      v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    Mesh& m = meshes_[s];
    m.indexCount = static_cast<int>(d.indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glGenBuffers(1, &m.ebo);
    // The index buffer's binding is stored in the vertex array, so it must happen while m.vao is
    // bound; drawInstances then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    // Indices are 16 bits wide, hence the 2 bytes each and GL_UNSIGNED_SHORT at the draw. A mesh
    // can therefore address at most 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 2),
                 d.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Locations 2 to 10 are the shader's instance inputs: four matrix columns, colour, emission
    // and three normal columns. A divisor of 1 moves them on once per instance instead of once per
    // vertex.
    for (int a = 2; a <= 10; ++a) {
      glEnableVertexAttribArray(static_cast<GLuint>(a));
      glVertexAttribDivisor(static_cast<GLuint>(a), 1);
    }
  }

  // Has no attributes, since the full-screen triangle comes from gl_VertexID, but a core profile
  // refuses to draw without a vertex array bound. endScene uses it for the same reason.
  glGenVertexArrays(1, &skyVao_);

  glGenVertexArrays(1, &billboardVao_);
  glBindVertexArray(billboardVao_);
  // Two triangles forming a unit square centred on the origin, so the shader can scale it by the
  // size directly.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenBuffers(1, &billboardQuadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardQuadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glGenBuffers(1, &billboardVbo_);
  // An attribute pointer remembers the buffer bound when it is set: location 0 keeps reading the
  // quad, while 1 and 2 read this buffer. drawBillboards can thus refill it without setting
  // pointers again.
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  glEnableVertexAttribArray(1);
  // The stride fixes the layout of Billboard at eight floats: position and size in the first 16
  // bytes, colour in the next 16.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Offsets follow UiVertex by themselves, but the component counts and the float type are written
  // out below and must change with it.
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, clip)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, texture)));
  glBindVertexArray(0);

  // Laid out now, painted as the frames ask for them (drawUi): the first frame waits only
  // for the pictures it shows.
  pictures_.layout(looks);
  registerPictures(pictures_);
  glGenTextures(1, &pictureTex_);
  glBindTexture(GL_TEXTURE_2D, pictureTex_);
  linearWithoutMipmaps();
  // Asked for only after layout has run, because the texture's height comes from the atlas; the
  // width is fixed.
  blankTexture(GL_RGBA8, GL_RGBA, 4, PictureAtlas::kSize, pictures_.height());

  glGenTextures(1, &glyphTex_);
  glBindTexture(GL_TEXTURE_2D, glyphTex_);
  linearWithoutMipmaps();
  // One byte a texel, read as red by the glyph shader.
  blankTexture(GL_R8, GL_RED, 1, TextLayout::kAtlasSize, TextLayout::kAtlasSize);
  ready_ = true;
  return true;
}

// Settles where and at what size the scene is drawn, then clears that target. If a program or the
// framebuffer fails, it falls back to drawing straight to the drawable or without smoothing, so
// the frame still goes ahead.
void Renderer::beginFrame(int width, int height) {
  // A minimised window may report a size of 0; raising it to 1 keeps the later divisions and
  // texture sizes valid.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  stats_ = RenderStats{};
  // Scales from 0.999 up count as full size and need no stretching. On failure the scale is stored
  // as 1, so later frames do not try again until setRenderScale lowers it.
  if (renderScale_ < 0.999f) {
    std::string why;
    if (!presentShader_.buildOnce(kPresentVs, kPresentFs, gles_, &why)) {
      if (!why.empty()) engine::Log::error("render: the scene stays at full size: " + why);
      renderScale_ = 1.0f;
    }
  }
  if (antialias_) {
    std::string why;
    if (!fxaaShader_.buildOnce(kPresentVs, kFxaaFs, gles_, &why)) {
      if (!why.empty()) engine::Log::error("render: the scene's edges stay unsmoothed: " + why);
      antialias_ = false;
    }
  }
  // Antialiasing needs the offscreen texture even at full scale, because its pass has to read
  // neighbouring pixels of the finished scene.
  sceneOffscreen_ = renderScale_ < 0.999f || antialias_;
  sceneWidth_ = width_;
  sceneHeight_ = height_;
  if (sceneOffscreen_) {
    // 1280 by 720 at 0.5 gives 640 by 360. A drawable 1 pixel wide at 0.25 would round to 0, so
    // the result is held at 1 or more.
    sceneWidth_ = std::max(1, static_cast<int>(std::lround(width_ * renderScale_)));
    sceneHeight_ = std::max(1, static_cast<int>(std::lround(height_ * renderScale_)));
    if (!sceneFbo_) {
      glGenFramebuffers(1, &sceneFbo_);
      glGenTextures(1, &sceneColor_);
      glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // Storage is made anew only when the size changes; the stored size starts at 0, so the first
    // offscreen frame gets here too.
    if (fboWidth_ != sceneWidth_ || fboHeight_ != sceneHeight_) {
      glBindTexture(GL_TEXTURE_2D, sceneColor_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneWidth_, sceneHeight_, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      // Zero equals neither GL_LINEAR nor GL_NEAREST, so endScene will set the filter again.
      sceneFilter_ = 0;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
      fboWidth_ = sceneWidth_;
      fboHeight_ = sceneHeight_;
      // Undoes the offscreen choice within this frame: the sizes must go back to the drawable's
      // too, since the viewport and the level-of-detail estimate use them.
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::info("render: no offscreen target for a scaled scene; drawing it full size");
        renderScale_ = 1.0f;
        antialias_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        sceneOffscreen_ = false;
        sceneWidth_ = width_;
        sceneHeight_ = height_;
      }
    }
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, sceneWidth_, sceneHeight_);
  // glClear obeys the depth mask; with writing off, last frame's depths would remain and hide the
  // new scene.
  glDepthMask(GL_TRUE);
  // Stays visible when drawScene returns early for want of a camera; otherwise the sky covers it.
  glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Uploads count instances beginning at first and draws them in one call. The caller chooses the
// program, blending, depth and culling, so opaque parts, ground and see-through runs can share it.
void Renderer::drawInstances(int mesh, const std::vector<Instance>& list, size_t first,
                             size_t count) {
  // Also keeps &list[first] below from indexing an empty list.
  if (count == 0) return;
  const Mesh& m = meshes_[mesh];
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Replacing the whole store lets the driver hand out fresh memory rather than wait for an
  // earlier draw that still reads the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), &list[first],
               GL_STREAM_DRAW);
  const GLsizei stride = sizeof(Instance);
  // The offsets 0, 16, 32 and 48 assume that model is the first member of Instance.
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(2 + c), 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(c * 16)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Instance, emission)));
  // Three floats are read from each padded column: normal begins at byte 96, so the columns are at
  // 96, 112 and 128 of a 144-byte instance.
  for (int c = 0; c < 3; ++c)
    glVertexAttribPointer(static_cast<GLuint>(8 + c), 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, normal) + c * 16));
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.meshInstances += static_cast<int>(count);
}

// Draws opaque parts, then the ground, the sky, and last the see-through parts, which must blend
// over everything behind them. Each part lands in exactly one list, or is counted as culled.
void Renderer::drawScene(const SceneDrawList& scene) {
  if (!scene.view.hasCamera) return;
  const SceneView& v = scene.view;
  const engine::RenderSettings& rs = engine::RenderSettings::current();
  const glm::mat4 viewProj = v.projection * v.view;

  // Gather instances, culled against the view frustum by a bounding sphere.
  glm::vec4 planes[6];
  // glm matrices are indexed by column, so after transposing, t[i] is row i of viewProj. A point
  // is inside when -w <= x <= w, and likewise for y and z, which makes the six planes the last row
  // plus or minus each of the others.
  const glm::mat4 t = glm::transpose(viewProj);
  for (int i = 0; i < 3; ++i) {
    planes[i * 2] = t[3] + t[i];
    planes[i * 2 + 1] = t[3] - t[i];
  }
  // With unit normals the plane equation gives a distance in world units, which can be compared
  // with a radius.
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
  // Clearing keeps the vectors' memory, so a steady scene stops allocating after its first frames.
  for (auto& o : opaque_) o.clear();
  ground_.clear();
  // Screen pixels a unit at one unit's distance spans.
  const float pixelsPerUnit = v.projection[1][1] * 0.5f * static_cast<float>(sceneHeight_);
  blended_.clear();
  blendedShapes_.clear();
  order_.clear();
  for (const MeshDraw& d : scene.meshes) {
    const glm::vec3 centre(d.model[3]);
    // The longest of the three axes: lengths 4, 1 and 2 give 4. For perpendicular axes this sphere
    // encloses any mesh whose vertices lie within one unit of its origin; a mesh reaching further
    // could be culled while still in view.
    const float radius =
        std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                  glm::length(glm::vec3(d.model[2]))});
    bool visible = true;
    for (auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
        // One plane with the whole sphere behind it is enough to drop the part. A sphere near a
        // frustum corner may pass although it is out of view, which costs a draw but loses
        // nothing.
        visible = false;
        break;
      }
    if (!visible) {
      ++stats_.culled;
      continue;
    }
    Instance in;
    setMat(in.model, d.model);
    setNormalMat(in.normal, d.model);
    std::memcpy(in.color, glm::value_ptr(d.material.color), 16);
    in.emission[0] = d.material.emission.r;
    in.emission[1] = d.material.emission.g;
    in.emission[2] = d.material.emission.b;
    // The vertex shader compares this with 0.5: unlit parts skip sun and ambient light but still
    // get emission and fog.
    in.emission[3] = d.material.unlit ? 1.0f : 0.0f;
    // Tested before the size, so a large see-through part is sorted among the blended ones rather
    // than drawn as ground.
    if (d.material.color.a < 0.999f) {
      // Records the index the instance is about to get, so it must come before the push. blended_
      // and blendedShapes_ grow in step and share that index.
      order_.push_back({glm::length(centre - v.cameraPosition), blended_.size()});
      blended_.push_back(in);
      blendedShapes_.push_back(d.shape);
    } else if (radius > kGroundRadius) {
      ground_.push_back({radius, d.shape, in});
    } else {
      // With projection[1][1] of 2 and a scene 720 pixels high, a unit spans 720 pixels at
      // distance 1: a radius of 1 shows as 7.2 pixels at distance 100, low detail, and as 14.4 at
      // 50, full detail. The floor of 0.01 avoids dividing by zero when the camera sits at the
      // centre.
      const float pixels =
          radius * pixelsPerUnit / std::max(glm::length(centre - v.cameraPosition), 0.01f);
      const MeshDetail detail = pixels < kLowDetailPixels ? MeshDetail::Low : MeshDetail::Full;
      opaque_[meshIndex(d.shape, detail)].push_back(in);
    }
  }

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal rather than less, because the sky's depth of 1.0 equals the cleared depth and
  // would otherwise fail everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The view matrix mirrors z (our world is +Z forward), so outward faces arrive clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  meshShader_.use();
  meshShader_.set("uViewProj", viewProj);
  meshShader_.set("uToSun", v.toSun);
  meshShader_.set("uSunColor", v.sunColor);
  meshShader_.set("uAmbient", rs.ambient);
  meshShader_.set("uCamPos", v.cameraPosition);
  meshShader_.set("uFogColor", rs.fogColor);
  meshShader_.set("uFog", glm::vec2(rs.fogStart, rs.fogEnd));
  // Nearest first within each mesh, so the depth test rejects hidden pixels before shading.
  for (int s = 0; s < kMeshCount; ++s) {
    // Squared distances order the same way as distances and need no root. Elements 12 to 14 of the
    // matrix are its translation, and the stable sort keeps equally distant parts in their given
    // order from frame to frame.
    auto& list = opaque_[s];
    auto dist = [&](const Instance& in) {
      const glm::vec3 c(in.model[12], in.model[13], in.model[14]);
      return glm::dot(c - v.cameraPosition, c - v.cameraPosition);
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const Instance& a, const Instance& b) { return dist(a) < dist(b); });
    drawInstances(s, list, 0, list.size());
  }
  std::stable_sort(ground_.begin(), ground_.end(),
                   [](const Ground& a, const Ground& b) { return a.radius < b.radius; });
  for (const Ground& g : ground_) {
    // One draw each, since neighbours in this order may differ in shape and the order by radius
    // matters more than batching.
    groundOne_.assign(1, g.instance);
    drawInstances(meshIndex(g.shape, MeshDetail::Full), groundOne_, 0, 1);
  }

  // The sky after the opaque scene, at the far plane: only pixels nothing covers pay for it.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  skyShader_.use();
  // Takes the screen's corners back to world space, where the shader subtracts the camera position
  // to get a view direction.
  skyShader_.set("uInvViewProj", glm::inverse(viewProj));
  skyShader_.set("uCamPos", v.cameraPosition);
  skyShader_.set("uTop", rs.skyTop);
  skyShader_.set("uHorizon", rs.skyHorizon);
  skyShader_.set("uToSun", v.toSun);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);

  if (!blended_.empty()) {
    // Back to front, in runs of one shape.
    std::sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Copied into drawing order so that each run is contiguous and goes up in a single upload.
    std::vector<Instance> sorted;
    std::vector<engine::MeshShape> shapes;
    sorted.reserve(order_.size());
    for (auto& [dist, i] : order_) {
      sorted.push_back(blended_[i]);
      shapes.push_back(blendedShapes_[i]);
    }
    // The sky's program is bound now; the mesh program kept its uniforms.
    meshShader_.use();
    // Culling was off for the sky, whose triangle winds counterclockwise and would count as a back
    // face under GL_CW.
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through parts are still hidden by opaque ones but write no depth, so they cannot cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    // The loop runs one step past the end to flush the last run. Shapes A, A, B, A make three
    // draws, of 2, 1 and 1; joining the last A to the first two would break the back-to-front
    // order.
    size_t start = 0;
    for (size_t i = 1; i <= sorted.size(); ++i)
      if (i == sorted.size() || shapes[i] != shapes[start]) {
        drawInstances(meshIndex(shapes[start], MeshDetail::Full), sorted, start, i - start);
        start = i;
      }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

// Belongs between drawScene, whose depth buffer hides sprites behind solid parts, and endScene,
// which leaves the scene's target. Adding colours gives the same sum in any order, so the list
// needs no sorting.
void Renderer::drawBillboards(const std::vector<Billboard>& list, const SceneView& v) {
  if (list.empty() || !v.hasCamera) return;
  // The camera's right and up in world space, from the view matrix rows (mirror undone on z
  // only, which right and up do not involve).
  const glm::vec3 right(v.view[0][0], v.view[1][0], v.view[2][0]);
  // glm indexes column first, so a row of the view matrix is gathered across three columns.
  const glm::vec3 up(v.view[0][1], v.view[1][1], v.view[2][1]);
  std::string why;
  // Built on the first list that is not empty. A failure returns before any GL state below has
  // been touched.
  if (!billboardShader_.buildOnce(kBillboardVs, kBillboardFs, gles_, &why)) {
    if (!why.empty()) engine::Log::error("render: particles are not drawn: " + why);
    return;
  }
  billboardShader_.use();
  billboardShader_.set("uViewProj", v.projection * v.view);
  billboardShader_.set("uRight", right);
  billboardShader_.set("uUp", up);
  glEnable(GL_DEPTH_TEST);
  // Sprites are tested against the scene but write no depth, so overlapping ones all add their
  // light.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  // The list goes up as it lies in memory, so Billboard must keep the 32-byte layout set in init.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Billboard)),
               list.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
  ++stats_.drawCalls;
  stats_.billboards += static_cast<int>(list.size());
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void Renderer::endScene() {
  if (!sceneOffscreen_) return;
  // Clearing the flag makes a second call in the same frame do nothing, so a caller may end the
  // scene itself before drawUi does.
  sceneOffscreen_ = false;
  // A textured triangle rather than a framebuffer blit: Mesa's software blit reallocates a
  // frame-sized buffer every time.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // beginFrame cleared the offscreen depth, not the drawable's, so a depth test here would compare
  // with leftover values.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  // The smoothing pass reads between texels; the plain stretch keeps them sharp.
  const int filter = antialias_ ? GL_LINEAR : GL_NEAREST;
  // The texture remembers its filter, so it is set only on a change. It must be set before the
  // first draw: the default filter expects mipmaps, which this texture lacks.
  if (sceneFilter_ != filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    sceneFilter_ = filter;
  }
  if (antialias_) {
    fxaaShader_.use();
    fxaaShader_.set("uScene", 0);
    // The size of one scene texel in texture coordinates, 1/640 by 1/360 for a 640 by 360 scene,
    // so the shader's taps step by scene pixels and not by drawable pixels.
    fxaaShader_.set("uTexel", glm::vec2(1.0f / static_cast<float>(sceneWidth_),
                                        1.0f / static_cast<float>(sceneHeight_)));
  } else {
    presentShader_.use();
    presentShader_.set("uScene", 0);
  }
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

// Ends the scene first, so the scene reaches the drawable even when the batch is empty. Pending
// pictures and glyphs are uploaded next, before any triangle samples them.
void Renderer::drawUi(const UiBatch& batch, TextLayout& text) {
  endScene();
  if (batch.vertices().empty()) return;
  if (pictures_.hasPending()) {
    glBindTexture(GL_TEXTURE_2D, pictureTex_);
    // Rows of four-byte pixels meet this alignment at any width. It is set each time because the
    // glyph uploads leave it at 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // glTexSubImage2D has read the pixels by the time it returns, so p.rgba needs to last no
    // longer than the callback.
    pictures_.paintPending([](const PicturePixels& p) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, p.at.x, p.at.y, p.size.x, p.size.y, GL_RGBA,
                      GL_UNSIGNED_BYTE, p.rgba);
    });
  }
  if (text.dirty()) {
    glBindTexture(GL_TEXTURE_2D, glyphTex_);
    // Coverage rows are one byte a pixel and unpadded: under an alignment of 4, a glyph 7 wide
    // would be read as 8 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const TextLayout::GlyphUpload& g : text.uploads())
      glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE,
                      g.coverage.data());
    text.markClean();
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque drawable stays opaque: drawing 0.5 over 1
  // gives 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The drawable's size, not the scene's, so the interface is not affected by the render scale.
  const glm::vec2 screen(width_, height_);
  uiShader_.use();
  uiShader_.set("uScreen", screen);
  uiShader_.set("uTex", 0);
  uiGlyphShader_.use();
  uiGlyphShader_.set("uScreen", screen);
  uiGlyphShader_.set("uTex", 1);
  // Both atlases stay bound, pictures on unit 0 and glyphs on unit 1, so going from one run to the
  // next changes only the program.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pictureTex_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphTex_);
  // Back to unit 0, because the texture uploads here and in beginFrame bind to whichever unit is
  // active.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const std::vector<UiVertex>& v = batch.vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(),
               GL_STREAM_DRAW);
  // In draw order, a run of triangles of one texture at a time (a few dozen a frame).
  const Shader* bound = nullptr;
  // Steps by whole triangles and looks only at the first vertex of each, so the vertex count must
  // be a multiple of 3 and a triangle's vertices must agree on their texture. Triangles with
  // textures 0, 1, 1, 0 become draws of 3, 6 and 3 vertices, which keeps later ones on top.
  for (size_t start = 0; start < v.size();) {
    const float tex = v[start].texture;
    size_t end = start + 3;
    while (end < v.size() && v[end].texture == tex) end += 3;
    // The texture number travels as a float attribute: 0 selects the pictures, 1 the glyphs.
    const Shader* s = tex < 0.5f ? &uiShader_ : &uiGlyphShader_;
    if (s != bound) s->use();
    bound = s;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start), static_cast<GLsizei>(end - start));
    ++stats_.drawCalls;
    start = end;
  }
  stats_.uiTriangles += static_cast<int>(batch.vertices().size() / 3);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void Renderer::finish() { glFinish(); }

// glGetString may return null, for instance without a current context, and a std::string cannot be
// built from null, hence the question marks.
std::string Renderer::describeContext() {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

// Looks for the driver's name anywhere in the string, case-sensitively, because renderer strings
// usually carry versions and other details around it.
bool Renderer::isSoftwareRenderer(const std::string& name) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

bool Renderer::softwareContext() {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A missing renderer name counts as not software.
  return r && isSoftwareRenderer(r);
}

// Reads the drawable at the size given to the last beginFrame. A scene drawn offscreen shows up
// only after endScene has put it there. Only the read binding changes, so drawing continues to its
// current target.
std::vector<uint8_t> Renderer::readPixels() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
  // Makes GL write rows with no padding, as the buffer's size and the row arithmetic below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows run bottom to top; image files want the top row first.
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps each row with its mirror through one spare row. At height 5, rows 0 and 4 and rows 1 and
  // 3 change places, and the middle row stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = &px[static_cast<size_t>(y) * row];
    uint8_t* b = &px[static_cast<size_t>(height_ - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return px;
}

}  // namespace qb::render
