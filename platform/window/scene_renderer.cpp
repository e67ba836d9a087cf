#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <imgui.h>

#include "platform/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"
#include "platform/system/log.h"
#include "platform/ui/world_ui.h"
#include "platform/window/gl_program.h"
#include "platform/window/scene_collect.h"
#include "platform/window/scene_shaders.h"
#include "platform/window/texture_cache.h"
#include "platform/window/unit_meshes.h"
#include "platform/window/world_ui_mesh.h"

namespace platform {
namespace {

// The light of the scene: a warm key from above, a little to the left and behind the camera,
// wherever the camera looks, so what it is pointed at is lit from the front (the outfit on
// the catwalk, in the cabin, on the podium); a cool sky and a warm bounce from the ground, a
// haze that softens the far walls. Along the camera's right, up and forward:
const glm::vec3 kKeyFromCamera = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.45f));
constexpr glm::vec3 kKeyColor{0.62f, 0.58f, 0.53f};
constexpr glm::vec3 kSkyColor{0.5f, 0.53f, 0.62f};
constexpr glm::vec3 kGroundColor{0.36f, 0.31f, 0.33f};
constexpr glm::vec2 kHaze{18.0f, 70.0f};
constexpr float kHazeAmount = 0.55f;
constexpr glm::vec4 kShadowColor{0.2f, 0.14f, 0.3f, 0.55f};
constexpr glm::vec4 kNoMaterial{0.86f, 0.86f, 0.88f, 1.0f};
// How high above the feet a contact shadow floats, so a floor or a rug never hides it (the
// characters are drawn after it, so it stays under their feet).
constexpr float kShadowLift = 0.04f;

// One shape at one level of detail.
struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei count = 0;
};

// A material boiled down to what the shaders take, worked out by LookOf. The defaults describe a
// whole, plain shape: an arc of 360 and an inner radius of 0 mean nothing is cut away, which is
// what VariantOf tests for.
struct MaterialLook {
  std::array<glm::vec4, 4> palette{};
  int textureMode = shaders::kNoTexture;
  GLuint texture = 0;
  float tile = 1.0f;
  float gloss = 0.15f;
  float glow = 0.0f;
  glm::vec3 emission{0.0f};
  float arc = 360.0f;  // degrees shown
  float inner = 0.0f;
};

// What every mesh of a frame is drawn with.
struct FrameState {
  const SceneFrame* frame = nullptr;
  const RenderSettings* settings = nullptr;
  glm::vec3 sky{0.0f};
  glm::vec3 ground{0.0f};
  glm::vec3 haze{0.0f};
  glm::vec3 key{0.0f, 1.0f, 0.0f};  // towards the key light, in the world
};

// The key's direction for a camera looking along `forward` (its tilt left out, so the light
// does not swing up and down with it).
glm::vec3 KeyDirection(const glm::vec3& forward) {
  glm::vec3 flat(forward.x, 0.0f, forward.z);
  flat = glm::dot(flat, flat) > 1e-8f ? glm::normalize(flat) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), flat);
  return glm::normalize(kKeyFromCamera.x * right + glm::vec3(0.0f, kKeyFromCamera.y, 0.0f) + kKeyFromCamera.z * flat);
}

// Meshes drawn with one call: the same shape, program, texture and facing. On the software
// renderer every draw call costs as much as a small mesh's pixels, and the shop shows the
// same boxes and textures over and over.
struct Batch {
  int variant = 0;
  const GpuMesh* mesh = nullptr;
  GLuint texture = 0;
  GLenum frontFace = 0;
  bool culling = true;
  bool cut = false;
  // Index into drawBlocks of the batch's first entry. Its `count` entries follow without a gap,
  // because the draw takes them as consecutive instances.
  size_t firstBlock = 0;
  int count = 0;
  float depth = 0;  // of its first mesh

  // Compares all the state one draw call has to share. `cut` needs no test of its own, as it is
  // the low bit of `variant`; depth, firstBlock and count differ freely between meshes that join.
  bool Joins(const Batch& other) const {
    return variant == other.variant && mesh == other.mesh && texture == other.texture &&
           frontFace == other.frontFace && culling == other.culling;
  }
};

// What a frame sets once in each mesh program.
struct MeshUniforms {
  int viewProjection, eye, keyDirection, keyColor, skyColor, groundColor, hazeColor, haze, hazeAmount, texture;
};

// One draw in the shaders' DrawBlock (std140).
struct DrawBlock {
  // The field order and sizes must match the block the shaders declare. Using only mat4 and vec4
  // avoids std140 padding: 64 + 64 + 16 + 64 + 16 + 16 + 16 = 256 bytes.
  glm::mat4 model;
  glm::mat4 normalMatrix;
  glm::vec4 sizeShaping;
  glm::vec4 palette[4];
  glm::vec4 surface;
  glm::vec4 emission;
  glm::vec4 cut;
};
// The size matters for binding too: OpenGL lets a driver ask for uniform offsets aligned to at
// most 256 bytes, so a batch may start at any block.
static_assert(sizeof(DrawBlock) == 256, "the shaders' std140 block");

constexpr int kTextureModes = shaders::kTextureModeCount;
constexpr GLuint kDrawBlockBinding = 0;

// One variant of the mesh shaders: a texture mode, cut or whole.
struct MeshProgram {
  std::unique_ptr<GlProgram> program;
  MeshUniforms u{};
  // Starts at -1, which frameNumber never equals, so the first use of a variant sets its uniforms.
  long long frame = -1;  // the frame whose uniforms it holds
};

// Puts the version line first, as GLSL demands, then the defines, so both the shared block and the
// source can depend on them. Mode 2, cut, with batches of 64 gives TEX_MODE 2, CUT 1 and BATCH 64.
std::string Variant(const char* source, int textureMode, bool cut, int batch) {
  return "#version 330 core\n#define TEX_MODE " + std::to_string(textureMode) + "\n#define CUT " + (cut ? "1" : "0") +
         "\n#define BATCH " + std::to_string(batch) + "\n" + shaders::kDrawBlock + source;
}

// The most draws in a batch: the uniform block holds them all (16 KB, the least any
// OpenGL ES 3 driver offers, holds 64).
int BatchSize() {
  // A failed query leaves the variable untouched, so the starting value serves as the fallback.
  GLint bytes = 16384;
  glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &bytes);
  // 16384 / 256 gives 64 draws; a driver offering 65536 bytes could hold 256 but is still kept to
  // 64. The lower bound of 1 keeps the loops that step by the batch size moving.
  return std::clamp(bytes / static_cast<GLint>(sizeof(DrawBlock)), 1, 64);
}

}  // namespace

struct SceneRenderer::Impl {
  RenderWarnings warnings;
  TextureCache textures;
  std::string programError;
  // Indexed by mode * 2 + cut. The constructor fills it and VariantOf computes the same index, so
  // the two must change together.
  std::array<MeshProgram, kTextureModes * 2> meshPrograms;
  GlProgram shadow;
  GlProgram ui;
  long long frameNumber = 0;
  bool meshesOk = true;
  std::array<std::array<GpuMesh, kMeshDetailLevels>, kMeshKindCount> meshes{};
  GLuint shadowVao = 0, shadowVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint drawUbo = 0;
  int batchSize = 1;
  // This frame's draws in upload order. Batches refer to them by index, so growth of the vector
  // does no harm.
  std::vector<DrawBlock> drawBlocks;
  std::vector<Batch> batches;
  // Bytes allocated in uiVbo, not bytes in use.
  size_t uiCapacity = 0;
  GLuint targetFbo = 0, targetColor = 0, targetDepth = 0;
  glm::ivec2 targetSize{0};
  int targetSamples = 0;
  // The fonts and the atlas texture are borrowed through SetFont; the destructor does not free
  // them.
  const ImFont* regular = nullptr;
  const ImFont* bold = nullptr;
  GLuint atlas = 0;
  // Keyed by address, so entries are good for one frame only: between frames a material may change
  // or its address may be reused. The null key holds the look of meshes without a material.
  std::unordered_map<const Material*, MaterialLook> looks;  // this frame's
  std::vector<WorldUiVertex> uiVertices;
  // Null means unknown: the next UseVariant then binds its program whatever GL has in use. Set it
  // to null after using a program outside UseVariant.
  const MeshProgram* current = nullptr;  // the mesh program in use
  GLuint bound = 0;                       // the vertex array in use
  GLenum frontFace = 0;
  bool culling = false;
  GLuint boundTexture = 0;

  explicit Impl(const std::filesystem::path& assetsFolder)
      : textures(assetsFolder, warnings),
        shadow(shaders::kShadowVertex, shaders::kShadowFragment, programError),
        ui(shaders::kWorldUiVertex, shaders::kWorldUiFragment, programError),
        batchSize(BatchSize()) {
    for (int mode = 0; mode < kTextureModes; ++mode)
      for (int cut = 0; cut < 2; ++cut) {
        // `batchSize` is already known here, and it is compiled into the shaders as BATCH;
        // changing it later would make the bound ranges disagree with the programs.
        MeshProgram& variant = meshPrograms[static_cast<size_t>(mode * 2 + cut)];
        variant.program =
            std::make_unique<GlProgram>(Variant(shaders::kMeshVertex, mode, cut == 1, batchSize),
                                        Variant(shaders::kMeshFragment, mode, cut == 1, batchSize), programError);
        // One failed variant is enough to clear the flag, and Draw then shows only the background.
        // This way a batch never needs to ask whether its own program was built.
        meshesOk = meshesOk && variant.program->ok();
        Locate(variant);
      }
    if (!meshesOk || !shadow.ok() || !ui.ok()) log::Error("SceneRenderer - a shader did not build: " + programError);
    BuildMeshes();
    BuildShadowQuad();
    glGenBuffers(1, &drawUbo);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    // The vertex array records uiVbo together with each attribute's layout. BuildWorldUi can later
    // give the buffer new storage without repeating this, because the buffer's name stays the
    // same.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const auto stride = static_cast<GLsizei>(sizeof(WorldUiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldUiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldUiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldUiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldUiVertex, unit)));
    glBindVertexArray(0);
  }

  ~Impl() {
    ReleaseTarget();
    for (auto& levels : meshes)
      for (int level = 0; level < kMeshDetailLevels; ++level) {
        GpuMesh& m = levels[static_cast<size_t>(level)];
        // The copied handles would otherwise be deleted again at each further level, by when GL
        // might have given the names to something else.
        if (level > 0 && m.vao == levels[0].vao) continue;  // shared with level 0
        const GLuint buffers[] = {m.vbo, m.ibo};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &m.vao);
      }
    const GLuint buffers[] = {shadowVbo, uiVbo, drawUbo};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {shadowVao, uiVao};
    glDeleteVertexArrays(2, arrays);
  }

  // Looks up the uniform locations once per program. A program that failed is left alone; its
  // zeroed locations go unused because meshesOk keeps Draw away from the meshes.
  static void Locate(MeshProgram& variant) {
    GlProgram& p = *variant.program;
    if (!p.ok()) return;
    // The list is positional: its order must follow the declaration order in MeshUniforms, or
    // values would silently go to the wrong uniforms.
    variant.u = {p.Uniform("uViewProjection"), p.Uniform("uEye"),        p.Uniform("uKeyDirection"),
                 p.Uniform("uKeyColor"),       p.Uniform("uSkyColor"),   p.Uniform("uGroundColor"),
                 p.Uniform("uHazeColor"),      p.Uniform("uHaze"),       p.Uniform("uHazeAmount"),
                 p.Uniform("uTexture")};
    // All variants read from one binding point, so a single glBindBufferRange per batch serves
    // whichever program is current.
    glUniformBlockBinding(p.id(), glGetUniformBlockIndex(p.id(), "DrawBlock"), kDrawBlockBinding);
  }

  // Every shape at every level of detail; boxes and quads are the same at every level.
  void BuildMeshes() {
    for (int k = 0; k < kMeshKindCount; ++k)
      for (int level = 0; level < kMeshDetailLevels; ++level) {
        const auto kind = static_cast<MeshKind>(k);
        auto& levels = meshes[static_cast<size_t>(k)];
        if (level > 0 && (kind == MeshKind::Box || kind == MeshKind::Quad)) {
          // Copies the handles, not the data. Level 0 is built first in the inner loop, so they
          // are already valid.
          levels[static_cast<size_t>(level)] = levels[0];
          continue;
        }
        const MeshData data = BuildUnitMesh(kind, level);
        GpuMesh& m = levels[static_cast<size_t>(level)];
        m.count = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        // The vertex array must be bound before the index buffer, because the index buffer binding
        // is stored in it and DrawBatch binds nothing but the vertex array.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in DrawBatch, so a shape can
        // address at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, stretch)));
      }
    // Unbinding keeps a later index buffer binding from landing in the last shape's vertex array.
    glBindVertexArray(0);
  }

  void BuildShadowQuad() {
    // Two triangles covering the square from -1 to 1, six corners without an index buffer;
    // DrawShadows draws exactly these six.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao);
    glGenBuffers(1, &shadowVbo);
    glBindVertexArray(shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }

  // Can be called with no target or a half-made one, since GL ignores the name 0 when deleting.
  // Clearing the size and sample count along with the handles makes the next BindTarget start
  // afresh.
  void ReleaseTarget() {
    if (targetFbo) glDeleteFramebuffers(1, &targetFbo);
    const GLuint buffers[] = {targetColor, targetDepth};
    glDeleteRenderbuffers(2, buffers);
    targetFbo = targetColor = targetDepth = 0;
    targetSize = glm::ivec2(0);
    targetSamples = 0;
  }

  // Binds a target of its own, `size` pixels, multisampled when `samples` asks (made or
  // remade to fit); false: draw into the window, which is `size` too.
  bool BindTarget(const glm::ivec2& size, int& samples, bool scaled) {
    if (samples <= 1 && !scaled) {
      if (targetFbo) ReleaseTarget();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    if (samples <= 1) samples = 0;
    if (!targetFbo || targetSize != size || targetSamples != samples) {
      ReleaseTarget();
      glGenFramebuffers(1, &targetFbo);
      glGenRenderbuffers(1, &targetColor);
      glGenRenderbuffers(1, &targetDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, targetColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
      glBindRenderbuffer(GL_RENDERBUFFER, targetDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
      // (0 samples makes plain storage.)
      glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::Warning("SceneRenderer - no " + std::to_string(samples) + "-sample target of " + std::to_string(size.x) + "x" +
                     std::to_string(size.y) + "; drawing straight into the window");
        ReleaseTarget();
        samples = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
      }
      targetSize = size;
      targetSamples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    return true;
  }

  // Into the window, `window` pixels: resolved, and scaled up smoothly when it was smaller.
  void Resolve(const glm::ivec2& size, const glm::ivec2& window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      size == window ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  const MaterialLook& LookOf(const Material* material, const RenderSettings& settings) {
    if (auto it = looks.find(material); it != looks.end()) return it->second;
    MaterialLook look;
    look.palette.fill(kNoMaterial);
    if (!material) return looks.emplace(material, look).first->second;

    std::shared_ptr<Texture> texture = material->mainTexture();
    std::optional<glm::vec4> base;
    if (material->HasColor(Material::kColor)) base = material->color();
    // A theme's tint acts on the base colour: the material's own, else its pattern's.
    if (!settings.materialTints().empty()) {
      const glm::vec4 own = base ? *base : (texture && !texture->colors.empty() ? texture->colors[0] : glm::vec4(1.0f));
      const glm::vec4 tinted = settings.TintedColor(material->name, own);
      if (tinted != own) base = tinted;
    }
    const glm::vec4 plain = base ? *base : (texture && !texture->colors.empty() ? glm::vec4(glm::vec3(texture->colors[0]), 1.0f) : glm::vec4(1.0f));
    look.palette.fill(plain);
    if (texture) {
      if (const TextureCache::Entry* entry = textures.Get(*texture)) {
        look.texture = entry->id;
        look.gloss = entry->info.gloss;
        look.glow = entry->info.glow;
        if (entry->file) {
          look.textureMode = shaders::kImageFile;
          look.palette.fill(base ? *base : glm::vec4(1.0f));
        } else if (entry->info.use == PatternUse::Picture) {
          look.textureMode = shaders::kPicture;
          look.palette.fill(base ? *base : glm::vec4(1.0f));
        } else {
          look.textureMode = entry->info.use == PatternUse::Surface ? shaders::kSurfaceMask
                             : entry->info.decal                    ? shaders::kDecalMask
                                                                    : shaders::kWrappedMask;
          look.tile = entry->info.tile;
          look.palette = MaskPalette(*texture, entry->info, base);
        }
      }
    }
    // Floats as data gives them, kept to what the shaders can take.
    auto number = [&](std::string_view name, float fallback, float lo, float hi) {
      if (!material->HasFloat(name)) return fallback;
      const float v = material->GetFloat(name);
      return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    look.gloss = number("_Glossiness", look.gloss, 0.0f, 1.0f);
    look.arc = number("_Arc2", look.arc, 0.0f, 360.0f);
    look.inner = number("_InnerRadius", look.inner, 0.0f, 1.0f);
    if (material->HasColor("_EmissionColor")) {
      const glm::vec4 e = material->GetColor("_EmissionColor");
      look.emission = glm::vec3(e) * e.a;
    }
    return looks.emplace(material, look).first->second;
  }

  // The variant that draws `look` on `kind`: its texture mode and whether it is cut.
  static int VariantOf(const MaterialLook& look, MeshKind kind) {
    const bool cut = look.arc < 360.0f || look.inner > 0.0f;
    const bool flat = kind == MeshKind::Box || kind == MeshKind::Quad;
    // Only the surface mask has a separate mode for boxes and quads; other modes are the same for
    // every shape.
    const int mode = look.textureMode == shaders::kSurfaceMask && flat ? shaders::kFlatSurfaceMask : look.textureMode;
    // The low bit says whether the shape is cut: mode 2 gives 4 when whole and 5 when cut. BatchOf
    // reads the bit back with % 2.
    return mode * 2 + (cut ? 1 : 0);
  }

  // A variant made current, with this frame's uniforms set once.
  void UseVariant(int index, const FrameState& state) {
    MeshProgram& variant = meshPrograms[static_cast<size_t>(index)];
    if (current != &variant) {
      variant.program->Use();
      current = &variant;
    }
    const MeshUniforms& u = variant.u;
    if (variant.frame == frameNumber) return;
    variant.frame = frameNumber;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &state.frame->viewProjection[0][0]);
    glUniform3fv(u.eye, 1, &state.frame->eye[0]);
    glUniform3fv(u.keyDirection, 1, &state.key[0]);
    glUniform3fv(u.keyColor, 1, &kKeyColor[0]);
    glUniform3fv(u.skyColor, 1, &state.sky[0]);
    glUniform3fv(u.groundColor, 1, &state.ground[0]);
    glUniform3fv(u.hazeColor, 1, &state.haze[0]);
    glUniform2f(u.haze, kHaze.x, kHaze.y);
    glUniform1f(u.hazeAmount, kHazeAmount);
    glUniform1i(u.texture, 0);
  }

  // State changes cost the software renderer far more than draws do: only real changes.
  void SetFrontFace(GLenum face) {
    // `frontFace` must match what GL really holds, or a needed change would be skipped; Draw sets
    // both to the same value before the first batch.
    if (face == frontFace) return;
    glFrontFace(face);
    frontFace = face;
  }
  void SetCulling(bool on) {
    if (on == culling) return;
    if (on) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    culling = on;
  }

  DrawBlock BlockOf(const MeshItem& item, const MaterialLook& look) const {
    DrawBlock block;
    block.model = item.model;
    // A shape flattened along an axis has no inverse; its own turn lights it well enough.
    const glm::mat3 linear(item.model);
    const float det = glm::determinant(linear);
    block.normalMatrix = glm::mat4(std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear);
    block.sizeShaping = glm::vec4(item.renderer->size, static_cast<float>(ShapingOf(item.kind)));
    for (size_t k = 0; k < 4; ++k) block.palette[k] = look.palette[k];
    block.surface = {look.tile, look.gloss, look.glow, IsDoubleSided(item.kind) ? 1.0f : 0.0f};
    block.emission = glm::vec4(look.emission, 0.0f);
    block.cut = {look.arc, look.inner, item.kind == MeshKind::Quad ? 1.0f : 0.0f, DrawnTaper(item.renderer->taper)};
    return block;
  }

  Batch BatchOf(const MeshItem& item, const MaterialLook& look) const {
    Batch b;
    b.variant = VariantOf(look, item.kind);
    b.mesh = &meshes[static_cast<size_t>(item.kind)][static_cast<size_t>(item.detail)];
    // Texture 0 for an untextured look lets such meshes share a batch whatever their materials
    // are.
    b.texture = look.textureMode != shaders::kNoTexture ? look.texture : 0;
    // The view mirrors z, so outward faces wind clockwise on screen; a mirrored object
    // turns them round again.
    const glm::vec3 size = item.renderer->size;
    // The sign counts the mirrorings in the object's matrix and the renderer's size together. A
    // scale of -1 on x alone gives a negative product and GL_CCW; a negative x in the size as well
    // cancels it, back to GL_CW.
    b.frontFace = glm::determinant(glm::mat3(item.model)) * size.x * size.y * size.z < 0.0f ? GL_CCW : GL_CW;
    b.culling = !IsDoubleSided(item.kind);
    b.cut = b.variant % 2 == 1;
    b.depth = item.depth;
    return b;
  }

  // Opaque meshes in batches: each mesh joins the first batch it fits, so batches keep the
  // order of their nearest meshes and hidden pixels are still mostly rejected early. Decals
  // go to `decals` instead, to be laid over the rest.
  void AddOpaqueBatches(const std::vector<MeshItem>& items, const RenderSettings& settings,
                        std::vector<MeshItem>* decals = nullptr) {
    std::vector<std::vector<const MeshItem*>> groups;
    std::vector<Batch> keys;
    for (const MeshItem& item : items) {
      const MaterialLook& look = LookOf(item.material, settings);
      if (decals && look.textureMode == shaders::kDecalMask) {
        decals->push_back(item);
        continue;
      }
      const Batch key = BatchOf(item, look);
      size_t g = 0;
      while (g < keys.size() && !keys[g].Joins(key)) ++g;
      if (g == keys.size()) {
        keys.push_back(key);
        groups.emplace_back();
      }
      groups[g].push_back(&item);
    }
    for (size_t g = 0; g < groups.size(); ++g)
      for (size_t start = 0; start < groups[g].size(); start += static_cast<size_t>(batchSize)) {
        Batch b = keys[g];
        b.firstBlock = drawBlocks.size();
        b.count = static_cast<int>(std::min(groups[g].size() - start, static_cast<size_t>(batchSize)));
        for (int k = 0; k < b.count; ++k) {
          const MeshItem& item = *groups[g][start + static_cast<size_t>(k)];
          drawBlocks.push_back(BlockOf(item, LookOf(item.material, settings)));
        }
        batches.push_back(b);
      }
  }

  // Transparent meshes keep their order back to front: only neighbours share a batch.
  void AddTransparentBatches(const std::vector<MeshItem>& items, const RenderSettings& settings) {
    for (const MeshItem& item : items) {
      const MaterialLook& look = LookOf(item.material, settings);
      const Batch key = BatchOf(item, look);
      // Besides a matching key, the batch needs room for one more block, and its blocks must end
      // exactly where the next one will be written. With keys A, A, B, A the last A cannot join
      // the first two, as that would draw it before B.
      if (!batches.empty() && batches.back().Joins(key) && batches.back().count < batchSize &&
          batches.back().firstBlock + static_cast<size_t>(batches.back().count) == drawBlocks.size()) {
        ++batches.back().count;
      } else {
        Batch b = key;
        b.firstBlock = drawBlocks.size();
        b.count = 1;
        batches.push_back(b);
      }
      drawBlocks.push_back(BlockOf(item, look));
    }
  }

  // Must follow the last Add call and come before the first DrawBatch, since batches read their
  // blocks from this buffer.
  void Upload() {
    // Each batch binds a whole block of `batchSize` draws: room after the last one's.
    drawBlocks.resize(drawBlocks.size() + static_cast<size_t>(batchSize));
    // Without the padding, the fixed-size range bound for a late batch would run past the end of
    // the buffer. With 10 draws and a batch size of 64 the buffer holds 74 blocks, and a batch
    // starting at block 9 binds 9 to 72.
    glBindBuffer(GL_UNIFORM_BUFFER, drawUbo);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(drawBlocks.size() * sizeof(DrawBlock)), drawBlocks.data(),
                 GL_STREAM_DRAW);
  }

  void DrawBatch(const Batch& b, const FrameState& state, bool multisampled, Stats& stats) {
    UseVariant(b.variant, state);
    // The range always spans a full batch, even for one draw, because the shaders declare the
    // array at that size; b.count decides how many entries become instances.
    glBindBufferRange(GL_UNIFORM_BUFFER, kDrawBlockBinding, drawUbo,
                      static_cast<GLintptr>(b.firstBlock * sizeof(DrawBlock)),
                      static_cast<GLsizeiptr>(static_cast<size_t>(batchSize) * sizeof(DrawBlock)));
    // An untextured batch leaves the old texture bound, which saves a rebind if the next batch
    // uses it again.
    if (b.texture && b.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      boundTexture = b.texture;
    }
    SetFrontFace(b.frontFace);
    SetCulling(b.culling);
    if (bound != b.mesh->vao) {
      glBindVertexArray(b.mesh->vao);
      bound = b.mesh->vao;
    }
    // Coverage turns the alpha at the edge of a cut into a share of the samples, giving smooth
    // edges without blending. It is switched off again at once so that whole meshes are not
    // affected.
    if (b.cut && multisampled) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->count, GL_UNSIGNED_SHORT, nullptr, b.count);
    if (b.cut && multisampled) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    stats.meshes += b.count;
    ++stats.batches;
    stats.triangles += static_cast<size_t>(b.mesh->count) / 3 * static_cast<size_t>(b.count);
  }

  // Binds its own program and vertex array without updating `current` and `bound`, and leaves
  // blending on; Draw puts all of these right afterwards.
  void DrawShadows(const SceneFrame& frame, Stats& stats) {
    if (frame.shadows.empty()) return;
    shadow.Use();
    glUniformMatrix4fv(shadow.Uniform("uViewProjection"), 1, GL_FALSE, &frame.viewProjection[0][0]);
    glUniform4fv(shadow.Uniform("uShadowColor"), 1, &kShadowColor[0]);
    const int centre = shadow.Uniform("uCentre");
    const int radius = shadow.Uniform("uRadius");
    glBindVertexArray(shadowVao);
    SetCulling(false);
    glEnable(GL_BLEND);
    // The alpha factors keep the target's alpha as it was cleared, so blended shadows do not make
    // the window's image see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Shadows are tested against depth but do not write it, so they cannot hide the characters
    // drawn next or one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the quad towards the viewer in depth, which together with the lift
    // keeps it from flickering against the ground.
    glPolygonOffset(-1.0f, -4.0f);
    for (const ShadowItem& s : frame.shadows) {
      const glm::vec3 c = s.centre + glm::vec3(0.0f, kShadowLift, 0.0f);
      glUniform3fv(centre, 1, &c[0]);
      glUniform1f(radius, s.radius);
      glDrawArrays(GL_TRIANGLES, 0, 6);
      ++stats.shadows;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
  }

  // The world UI's vertices for the frame, one range per item (empty when not drawn).
  std::vector<std::pair<size_t, size_t>> BuildWorldUi(const SceneFrame& frame) {
    // Clearing keeps the vector's capacity, so a steady scene stops allocating here.
    uiVertices.clear();
    std::vector<std::pair<size_t, size_t>> spans;
    spans.reserve(frame.worldUi.size());
    for (const WorldUiItem& item : frame.worldUi) {
      const size_t first = uiVertices.size();
      if (item.text) {
        const auto& text = static_cast<const WorldText&>(*item.component);
        // Bold text falls back to the regular font when no bold one was given. With no font or no
        // atlas, the item adds no vertices.
        const ImFont* font = text.bold && bold ? bold : regular;
        if (font && atlas) AppendWorldText(text, *font, item.model, item.alpha, uiVertices);
      } else {
        const auto& image = static_cast<const WorldImage&>(*item.component);
        const glm::vec4 tint = image.sprite ? image.sprite->tint : glm::vec4(1.0f);
        AppendWorldImage(image, tint, item.model, item.alpha, uiVertices);
      }
      // Recorded even when nothing was added, so spans[i] always belongs to worldUi[i] and
      // neighbouring spans stay contiguous.
      spans.emplace_back(first, uiVertices.size() - first);
    }
    if (!uiVertices.empty()) {
      glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
      const size_t bytes = uiVertices.size() * sizeof(WorldUiVertex);
      if (bytes > uiCapacity) {
        // At least doubles when it has to grow, so slowly rising text does not reallocate each
        // frame: with 3000 bytes allocated, a need of 3500 allocates 6000.
        uiCapacity = std::max(bytes, uiCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiVertices.data());
    }
    return spans;
  }

  // What a world UI item is drawn with: its texture and whether it is cut round.
  std::pair<GLuint, bool> WorldUiLook(const WorldUiItem& item) {
    if (item.text) return {atlas, false};
    const auto& image = static_cast<const WorldImage&>(*item.component);
    // White leaves the vertex colours as they are, so an image without a usable picture shows as
    // flat colour. Masks count as unusable here, since they hold no picture of their own.
    GLuint texture = textures.white();
    if (image.sprite && image.sprite->texture)
      if (const TextureCache::Entry* entry = textures.Get(*image.sprite->texture);
          entry && (entry->file || entry->info.use == PatternUse::Picture))
        texture = entry->id;
    return {texture, image.round};
  }

  // Draws world UI items from `first` on that share a look and lie next to each other in
  // the draw order, as one call; returns the first item it did not draw.
  size_t DrawWorldUi(const SceneFrame& frame, const std::vector<std::pair<size_t, size_t>>& spans, size_t first,
                     size_t end, Stats& stats) {
    // `first` must be below `end`, and Draw must already have the UI program and vertex array in
    // use.
    const auto look = WorldUiLook(frame.worldUi[first]);
    size_t last = first + 1;
    while (last < end && WorldUiLook(frame.worldUi[last]) == look) ++last;
    for (size_t i = first; i < last; ++i) ++(frame.worldUi[i].text ? stats.worldTexts : stats.worldImages);
    const size_t from = spans[first].first;
    // Spans lie end to end in the buffer, so the whole run is one range; empty items inside it add
    // nothing. Spans (0, 6), (6, 0) and (6, 12) draw vertices 0 to 17.
    const size_t to = spans[last - 1].first + spans[last - 1].second;
    if (to > from) {
      glUniform1i(ui.Uniform("uFont"), frame.worldUi[first].text ? 1 : 0);
      glUniform1i(ui.Uniform("uRound"), look.second ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, look.first);
      // Keeps the mirror true, so the next mesh batch knows its texture has been replaced.
      boundTexture = look.first;
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(to - from));
    }
    return last;
  }
};

// An empty path means the folder is looked up with ResolveAssetsFolder.
SceneRenderer::SceneRenderer(const std::filesystem::path& assetsFolder)
    : impl_(std::make_unique<Impl>(assetsFolder.empty() ? ResolveAssetsFolder() : assetsFolder)) {}

// Defined here because the unique_ptr can only destroy Impl where its full definition is known.
SceneRenderer::~SceneRenderer() = default;

TextureCache& SceneRenderer::textures() { return impl_->textures; }

// The pointers and the atlas are kept, not copied, so they must stay valid while frames are drawn.
// Call it again when the font atlas is rebuilt.
void SceneRenderer::SetFont(const ImFont* regular, const ImFont* bold, unsigned atlas) {
  impl_->regular = regular;
  impl_->bold = bold;
  impl_->atlas = atlas;
}

void SceneRenderer::SetSamples(int samples) { samples_ = std::clamp(samples, 0, 16); }

size_t SceneRenderer::texturesMade() const { return impl_->textures.made(); }

void SceneRenderer::SetMaxPixels(size_t pixels) { maxPixels_ = pixels; }

glm::ivec2 SceneRenderer::SceneSize(const glm::ivec2& window) const {
  const double pixels = static_cast<double>(window.x) * static_cast<double>(window.y);
  // Multisampled frames are resolved at the window's size; only plain ones are scaled.
  if (maxPixels_ == 0 || samples_ > 1 || pixels <= static_cast<double>(maxPixels_)) return window;
  const double k = std::sqrt(static_cast<double>(maxPixels_) / pixels);
  return glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::dvec2(window) * k)));
}

void SceneRenderer::Draw(Engine& engine, const glm::ivec2& window) {
  stats_ = Stats{};
  if (window.x <= 0 || window.y <= 0) return;
  Impl& g = *impl_;
  const RenderSettings& settings = RenderSettings::Of(engine);
  const glm::ivec2 size = SceneSize(window);
  const bool scaled = size != window;
  const bool ownTarget = g.BindTarget(size, samples_, scaled);
  const bool multisampled = ownTarget && samples_ > 1;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  const glm::vec3 background = glm::vec3(settings.backgroundColor) * glm::vec3(settings.ambientTint);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera* camera = Camera::Main(engine);
  if (camera && g.meshesOk) {
    const SceneFrame frame = CollectFrame(engine, *camera, glm::vec2(size), g.warnings);
    stats_.culled = frame.culled;
    ++g.frameNumber;
    g.looks.clear();
    g.current = nullptr;
    const glm::vec3 tint(settings.ambientTint);
    FrameState state{&frame, &settings, kSkyColor * tint, kGroundColor * tint, background, KeyDirection(frame.forward)};

    // Every mesh's draw in one upload: the scene, the characters, the transparent ones.
    g.drawBlocks.clear();
    g.batches.clear();
    std::vector<MeshItem> decals;
    g.AddOpaqueBatches(frame.opaque, settings, &decals);
    const size_t sceneBatches = g.batches.size();
    g.AddOpaqueBatches(frame.characters, settings, &decals);
    const size_t solidBatches = g.batches.size();
    g.AddOpaqueBatches(decals, settings);
    const size_t characterBatches = g.batches.size();
    g.AddTransparentBatches(frame.transparent, settings);
    g.Upload();

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    g.bound = 0;
    g.boundTexture = 0;
    g.frontFace = GL_CCW;
    glFrontFace(GL_CCW);
    g.culling = false;
    glDisable(GL_CULL_FACE);
    for (size_t i = 0; i < sceneBatches; ++i) g.DrawBatch(g.batches[i], state, multisampled, stats_);
    g.DrawShadows(frame, stats_);
    g.current = nullptr;
    g.bound = 0;
    glDisable(GL_BLEND);
    for (size_t i = sceneBatches; i < solidBatches; ++i) g.DrawBatch(g.batches[i], state, multisampled, stats_);
    // Decals over what they lie on: blended, leaving the depth as it is.
    if (solidBatches < characterBatches) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      for (size_t i = solidBatches; i < characterBatches; ++i) g.DrawBatch(g.batches[i], state, false, stats_);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }

    // Transparent meshes and world UI together, back to front.
    const auto spans = g.BuildWorldUi(frame);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    size_t m = characterBatches;
    size_t u = 0;
    enum class Using { Nothing, Meshes, WorldUi } drawing = Using::Nothing;
    while (m < g.batches.size() || u < frame.worldUi.size()) {
      const bool meshNext = u >= frame.worldUi.size() || (m < g.batches.size() && g.batches[m].depth >= frame.worldUi[u].depth);
      if (meshNext) {
        if (drawing != Using::Meshes) {
          g.current = nullptr;
          g.bound = 0;
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
          drawing = Using::Meshes;
        }
        g.DrawBatch(g.batches[m++], state, false, stats_);
      } else {
        if (drawing != Using::WorldUi) {
          g.ui.Use();
          glUniformMatrix4fv(g.ui.Uniform("uViewProjection"), 1, GL_FALSE, &frame.viewProjection[0][0]);
          glUniform1i(g.ui.Uniform("uTexture"), 0);
          glBindVertexArray(g.uiVao);
          g.SetCulling(false);
          glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
          drawing = Using::WorldUi;
        }
        // The world UI before the next transparent mesh, in as few calls as its looks allow.
        size_t end = u + 1;
        while (end < frame.worldUi.size() && (m >= g.batches.size() || g.batches[m].depth < frame.worldUi[end].depth)) ++end;
        u = g.DrawWorldUi(frame, spans, u, end, stats_);
      }
    }
  }
  if (ownTarget) g.Resolve(size, window);
  glViewport(0, 0, window.x, window.y);

  // Leave the state the UI drawer expects.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    g.warnings.Once("gl:" + std::to_string(error), "SceneRenderer - OpenGL error " + std::to_string(error) + " while drawing");
}

}  // namespace platform
