#include "Kit3DOpenGL.h"

#include "BandPool.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdio>
#include <cstring>

namespace kx::kit {

namespace {

#define KX_GL_FUNCTIONS(X)                                                                         \
  X(glViewport) X(glScissor) X(glEnable) X(glDisable) X(glDepthFunc) X(glDepthMask) X(glClear)    \
  X(glClearDepth) X(glMatrixMode) X(glLoadMatrixd) X(glLoadIdentity) X(glGenTextures)             \
  X(glBindTexture) X(glTexParameteri) X(glTexImage2D) X(glDeleteTextures) X(glPixelStorei)        \
  X(glReadPixels) X(glEnableClientState) X(glDisableClientState) X(glVertexPointer)               \
  X(glTexCoordPointer) X(glColorPointer) X(glDrawArrays) X(glLineWidth) X(glColorMask)            \
  X(glCreateShader) X(glShaderSource) X(glCompileShader) X(glGetShaderiv) X(glGetShaderInfoLog)   \
  X(glCreateProgram) X(glAttachShader) X(glLinkProgram) X(glGetProgramiv) X(glGetProgramInfoLog)  \
  X(glUseProgram) X(glGetUniformLocation) X(glUniform1i) X(glUniform1f) X(glDeleteShader)                        \
  X(glDeleteProgram) X(glActiveTexture) X(glGetIntegerv) X(glUniform1iv) X(glStencilFunc) X(glStencilOp)                  \
  X(glStencilMask) X(glClearStencil) X(glFlush) X(glClearColor)

struct GL {
#define KX_DECLARE(name) decltype(&::name) name = nullptr;
  KX_GL_FUNCTIONS(KX_DECLARE)
#undef KX_DECLARE
};

const char* kVertexShader = R"(#version 120
varying vec2 vTexel;
varying float vDepth;
void main() {
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
  gl_FrontColor = gl_Color;
  vTexel = gl_MultiTexCoord0.xy;
  vDepth = -gl_Vertex.z;
}
)";

// Without a depth test (painter's order: cloud puffs, far terrain) a batch binds up to
// kBatchUnits textures, one per texture unit, so polygons of several textures are drawn in one
// call and in their order. A batch of one texture is drawn by the plain shader, since the chain of
// the other costs every fragment all its lookups; the depth-tested passes (near terrain, models)
// keep one texture per batch, where the many-lookup shader was measured slower than more calls.
constexpr int kBatchUnits = 8;

// A driver starts drawing the calls it has been given at a flush (llvmpipe rasterises a finished
// command stream on its threads while the next one is recorded). Without one, the whole scene
// would be drawn only at the read-back, after it has all been recorded.
constexpr size_t kFlushVertices = 8000;

// Rows of a band of the read-back's merge.
constexpr int kPassRows = 32;

// Every fragment shader ends by storing log(depth) (see the header).
#define KX_DEPTH_AND_END \
  "  gl_FragDepth = clamp(log2(max(vDepth * uDepthScale, 0.001) / 0.001) / 34.0, 0.0, 1.0);\n}\n"

// Alpha of the vertex colour: 255 flat, otherwise the texture unit of a textured polygon. Texel t
// is addressed at its centre as in the software back-end, index = floor(coordinate + 0.5) clamped
// to the texture: the vertices carry (coordinate + 0.5) / size, which nearest sampling with the
// edge clamp turns into that index.
const char* kFragmentShader = R"(#version 120
uniform sampler2D uTexture;
uniform float uDepthScale;
varying vec2 vTexel;
varying float vDepth;
void main() {
  vec4 c = gl_Color;
  if (c.a < 0.5) {
    vec4 t = texture2D(uTexture, vTexel);
    if (t.a < 0.5) discard;
    c = t;
  }
  gl_FragColor = vec4(c.rgb, 1.0);
)" KX_DEPTH_AND_END;

// A batch of flat polygons only, and one of textured polygons of one texture only: the same
// without the branch (a branch costs a software rasteriser both of its sides).
const char* kFlatFragmentShader = R"(#version 120
uniform float uDepthScale;
varying float vDepth;
void main() {
  gl_FragColor = vec4(gl_Color.rgb, 1.0);
)" KX_DEPTH_AND_END;

const char* kTexturedFragmentShader = R"(#version 120
uniform sampler2D uTexture;
uniform float uDepthScale;
varying vec2 vTexel;
varying float vDepth;
void main() {
  vec4 t = texture2D(uTexture, vTexel);
  if (t.a < 0.5) discard;
  gl_FragColor = vec4(t.rgb, 1.0);
)" KX_DEPTH_AND_END;

// The same for a batch of several textures: samplers of an array take constant indices only,
// hence the chain.
const char* kBatchFragmentShader = R"(#version 120
uniform sampler2D uTexture[8];
uniform float uDepthScale;
varying vec2 vTexel;
varying float vDepth;
vec4 texel(int k, vec2 at) {
  if (k < 4) {
    if (k < 2) return k == 0 ? texture2D(uTexture[0], at) : texture2D(uTexture[1], at);
    return k == 2 ? texture2D(uTexture[2], at) : texture2D(uTexture[3], at);
  }
  if (k < 6) return k == 4 ? texture2D(uTexture[4], at) : texture2D(uTexture[5], at);
  return k == 6 ? texture2D(uTexture[6], at) : texture2D(uTexture[7], at);
}
void main() {
  vec4 c = gl_Color;
  if (c.a < 0.5) {
    vec4 t = texel(int(c.a * 255.0 + 0.5), vTexel);
    if (t.a < 0.5) discard;
    c = t;
  }
  gl_FragColor = vec4(c.rgb, 1.0);
)" KX_DEPTH_AND_END;

// Read pixels as little-endian words: BGRA bytes are 0xAARRGGBB, RGBA bytes 0xAABBGGRR; the kit's
// pixels are 0x00RRGGBB.
inline uint32_t kitPixel(uint32_t c, bool rgba) {
  return rgba ? (c & 0xFF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu) : c & 0xFFFFFFu;
}
#if defined(__SSE2__)
inline __m128i kitPixels(__m128i c, bool rgba) {
  const __m128i low = _mm_set1_epi32(0xFF);
  if (!rgba) return _mm_and_si128(c, _mm_set1_epi32(0xFFFFFF));
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(c, _mm_set1_epi32(0xFF00)), _mm_slli_epi32(_mm_and_si128(c, low), 16)),
                      _mm_and_si128(_mm_srli_epi32(c, 16), low));
}
#endif

struct Vertex {
  float x, y, z;  // OpenGL eye space: right, up, -depth
  float u, v;
  uint8_t r, g, b, a;
};

}  // namespace

struct OpenGLRenderer3D::Impl {
  GL gl;
  bool ok = false;
  struct Program {
    GLuint id = 0;
    GLint depthScale = -1;
  };
  enum { kMixed, kSeveral, kFlat, kTextured, kPrograms };
  Program programs[kPrograms];  // by the batch's contents
  int targetWidth = 0, targetHeight = 0;
  double nearDistance = 1.0, farDistance = 15000.0;
  RenderState state;   // of the batch
  RenderState wanted;  // of the following calls: a state set and left before anything is drawn in
                       // it costs no flush
  Coverage coverage = Coverage::Off;
  bool stencil = false;  // the drawable has a stencil buffer: coverage is kept in it
  std::vector<uint32_t> readRows;
  bool readsRGBA = false;  // the drawable reads fastest in RGBA byte order (else BGRA)
  int readWidth = 0, readHeight = 0;  // of readRows, from the drawable's top-left corner
  // Merges and compares the read picture by bands of rows: passes over every pixel that one
  // thread would spend a millisecond on at 1280 x 1024.
  BandPool pool{std::min(4, machineThreads())};
  bool readCurrent = false;           // nothing drawn since readRows were read
  std::vector<uint8_t> changed;       // changedTiles' flags, tile rows x tile columns
  uint8_t colour[3] = {255, 255, 255};
  struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
  };
  std::vector<Texture> textures;  // index = handle - 1; id 0: free
  TextureHandle selected = kNoTexture;
  std::vector<Vertex> batch;
  ViewPlanes planes;          // of the view and depth range (no guard band: OpenGL clips exactly)
  bool planesChanged = true;  // since planes were computed
  GLenum batchMode = GL_TRIANGLES;
  int units = 1;                        // texture units a batch may use
  TextureHandle batchTextures[kBatchUnits] = {};  // bound to units 0.. at the flush
  int batchTextureCount = 0;
  bool batchHasFlat = false;  // flat polygons beside textured ones
  size_t unflushed = 0;       // vertices drawn since the last flush of the command stream

  // Texture unit of the selected texture in the batch; -1 when the batch has no unit left (a
  // depth-tested batch has one).
  int unitOfSelected() {
    for (int i = 0; i < batchTextureCount; ++i)
      if (batchTextures[i] == selected) return i;
    if (batchTextureCount == (state.depthTest ? 1 : units)) return -1;
    batchTextures[batchTextureCount] = selected;
    return batchTextureCount++;
  }

  // True for a polygon that draws no pixel: every point outside one of the view's planes. About
  // half of a terrain frame's polygons; dropped here, they cost no vertex work in the driver.
  template <class P>
  bool outsideView(const Projection& projection, const P* points, int n) {
    if (planesChanged) {
      planes = ViewPlanes(projection, nearDistance, farDistance, 0.0);
      planesChanged = false;
    }
    unsigned allOut;
    planes.outside(points, n, allOut);
    return allOut != 0;
  }

  const Texture* texture(TextureHandle h) const {
    if (h < 1 || static_cast<size_t>(h) > textures.size()) return nullptr;
    const Texture& t = textures[static_cast<size_t>(h) - 1];
    return t.id ? &t : nullptr;
  }

  GLuint compile(GLenum kind, const char* source) {
    GLuint s = gl.glCreateShader(kind);
    gl.glShaderSource(s, 1, &source, nullptr);
    gl.glCompileShader(s);
    GLint done = 0;
    gl.glGetShaderiv(s, GL_COMPILE_STATUS, &done);
    if (!done) {
      char log[1024] = {};
      gl.glGetShaderInfoLog(s, sizeof log, nullptr, log);
      std::fprintf(stderr, "kit3d: shader not compiled: %s\n", log);
      gl.glDeleteShader(s);
      return 0;
    }
    return s;
  }
};

OpenGLRenderer3D::OpenGLRenderer3D(GLProcLoader loader, int targetWidth, int targetHeight)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.targetWidth = targetWidth;
  m.targetHeight = targetHeight;
  projection_.setView({0, std::max(1, targetWidth) - 1, 0, std::max(1, targetHeight) - 1}, 1.0);
  if (!loader) return;
  bool all = true;
#define KX_LOAD(name)                                                   \
  m.gl.name = reinterpret_cast<decltype(m.gl.name)>(loader(#name)); \
  all = all && m.gl.name != nullptr;
  KX_GL_FUNCTIONS(KX_LOAD)
#undef KX_LOAD
  if (!all) {
    std::fprintf(stderr, "kit3d: OpenGL functions missing\n");
    return;
  }
  GLint units = 0;
  m.gl.glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  m.units = std::clamp(static_cast<int>(units), 1, kBatchUnits);
  const GLint samplers[kBatchUnits] = {0, 1, 2, 3, 4, 5, 6, 7};
  const char* fragments[Impl::kPrograms] = {kFragmentShader, kBatchFragmentShader, kFlatFragmentShader,
                                           kTexturedFragmentShader};
  for (int k = 0; k < Impl::kPrograms; ++k) {
    GLuint vs = m.compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = m.compile(GL_FRAGMENT_SHADER, fragments[k]);
    if (!vs || !fs) return;
    const GLuint program = m.gl.glCreateProgram();
    m.gl.glAttachShader(program, vs);
    m.gl.glAttachShader(program, fs);
    m.gl.glLinkProgram(program);
    m.gl.glDeleteShader(vs);
    m.gl.glDeleteShader(fs);
    GLint linked = 0;
    m.gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[1024] = {};
      m.gl.glGetProgramInfoLog(program, sizeof log, nullptr, log);
      std::fprintf(stderr, "kit3d: shader program not linked: %s\n", log);
      m.gl.glDeleteProgram(program);
      return;
    }
    Impl::Program& p = m.programs[k];
    p.id = program;
    m.gl.glUseProgram(program);
    m.gl.glUniform1iv(m.gl.glGetUniformLocation(program, "uTexture"), k == Impl::kSeveral ? kBatchUnits : 1, samplers);
    p.depthScale = m.gl.glGetUniformLocation(program, "uDepthScale");
  }
  m.gl.glUseProgram(0);
  GLint stencilBits = 0;
  m.gl.glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  m.stencil = stencilBits > 0;
  GLint readFormat = 0, readType = 0;
  m.gl.glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
  m.gl.glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
  m.readsRGBA = readFormat == GL_RGBA && readType == GL_UNSIGNED_BYTE;
  m.ok = true;
}

OpenGLRenderer3D::~OpenGLRenderer3D() {
  if (!impl_->ok) return;
  releaseAllTextures();
  for (const Impl::Program& p : impl_->programs) impl_->gl.glDeleteProgram(p.id);
}

bool OpenGLRenderer3D::ok() const { return impl_->ok; }

void OpenGLRenderer3D::setTargetSize(int width, int height) {
  flush();
  impl_->targetWidth = width;
  impl_->targetHeight = height;
}

void OpenGLRenderer3D::setView(const ViewRect& rect, double ratio) {
  flush();
  projection_.setView(rect, ratio);
  impl_->planesChanged = true;
}

void OpenGLRenderer3D::setDepthRange(double nearDistance, double farDistance) {
  flush();
  impl_->nearDistance = std::max(0.001, nearDistance);
  impl_->farDistance = std::max(impl_->nearDistance * 1.0001, farDistance);
  impl_->planesChanged = true;
}

void OpenGLRenderer3D::setRenderState(int32_t flags) {
  impl_->wanted = renderStateFor(flags);
}

void OpenGLRenderer3D::setColourRGB(int red, int green, int blue) {
  auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  impl_->colour[0] = c(red);
  impl_->colour[1] = c(green);
  impl_->colour[2] = c(blue);
}

void OpenGLRenderer3D::drawPolygon(const Point3* points, int n) {
  Impl& m = *impl_;
  if (!m.ok || !points || n < 3 || m.outsideView(projection_, points, n)) return;
  if (m.batchMode != GL_TRIANGLES || !(m.state == m.wanted)) flush();
  m.batchMode = GL_TRIANGLES;
  m.state = m.wanted;
  m.batchHasFlat = true;
  auto vertex = [&](const Point3& p) {
    return Vertex{float(p.x), float(p.y), float(-p.z), 0, 0, m.colour[0], m.colour[1], m.colour[2], 255};
  };
  for (int i = 1; i + 1 < n; ++i) {
    m.batch.push_back(vertex(points[0]));
    m.batch.push_back(vertex(points[i]));
    m.batch.push_back(vertex(points[i + 1]));
  }
}

void OpenGLRenderer3D::drawTexturedPolygon(const TexPoint3* points, int n) {
  Impl& m = *impl_;
  if (!m.ok || !points || n < 3 || !m.texture(m.selected) || m.outsideView(projection_, points, n)) return;
  if (m.batchMode != GL_TRIANGLES || !(m.state == m.wanted)) flush();
  m.batchMode = GL_TRIANGLES;
  m.state = m.wanted;
  int unit = m.unitOfSelected();
  if (unit < 0) {
    flush();
    unit = m.unitOfSelected();
  }
  const uint8_t a = static_cast<uint8_t>(unit);
  const Impl::Texture& t = *m.texture(m.selected);
  const double su = 1.0 / t.width, sv = 1.0 / t.height;
  auto vertex = [&](const TexPoint3& p) {
    return Vertex{float(p.x), float(p.y), float(-p.z), float((p.u + 0.5) * su), float((p.v + 0.5) * sv),
                  255, 255, 255, a};
  };
  for (int i = 1; i + 1 < n; ++i) {
    m.batch.push_back(vertex(points[0]));
    m.batch.push_back(vertex(points[i]));
    m.batch.push_back(vertex(points[i + 1]));
  }
}

void OpenGLRenderer3D::drawLine(const Point3& a, const Point3& b) {
  Impl& m = *impl_;
  if (!m.ok) return;
  if (m.batchMode != GL_LINES || !(m.state == m.wanted)) flush();
  m.batchMode = GL_LINES;
  m.state = m.wanted;
  m.batch.push_back({float(a.x), float(a.y), float(-a.z), 0, 0, m.colour[0], m.colour[1], m.colour[2], 255});
  m.batch.push_back({float(b.x), float(b.y), float(-b.z), 0, 0, m.colour[0], m.colour[1], m.colour[2], 255});
}

TextureHandle OpenGLRenderer3D::createTexture(const uint32_t* texels, int width, int height,
                                              std::optional<uint32_t> transparent) {
  Impl& m = *impl_;
  if (!m.ok || !texels || width <= 0 || height <= 0 || width > 8192 || height > 8192) return kNoTexture;
  size_t slot = 0;
  while (slot < m.textures.size() && m.textures[slot].id) ++slot;
  if (slot >= static_cast<size_t>(kMaxTextures)) return kNoTexture;
  flush();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const uint32_t c = texels[i] & 0xFFFFFFu;
    rgba[4 * i] = uint8_t(c >> 16);
    rgba[4 * i + 1] = uint8_t(c >> 8);
    rgba[4 * i + 2] = uint8_t(c);
    rgba[4 * i + 3] = (transparent && c == (*transparent & 0xFFFFFFu)) ? 0 : 255;
  }
  GLuint id = 0;
  m.gl.glGenTextures(1, &id);
  if (!id) return kNoTexture;
  m.gl.glBindTexture(GL_TEXTURE_2D, id);
  m.gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  m.gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  m.gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  m.gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  m.gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  m.gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (slot == m.textures.size()) m.textures.emplace_back();
  m.textures[slot] = {id, width, height};
  return static_cast<TextureHandle>(slot + 1);
}

void OpenGLRenderer3D::selectTexture(TextureHandle handle) { impl_->selected = handle; }

void OpenGLRenderer3D::releaseTexture(TextureHandle handle) {
  Impl& m = *impl_;
  if (!m.texture(handle)) return;
  flush();
  Impl::Texture& t = m.textures[static_cast<size_t>(handle) - 1];
  m.gl.glDeleteTextures(1, &t.id);
  t = {};
  if (m.selected == handle) m.selected = kNoTexture;
}

void OpenGLRenderer3D::releaseAllTextures() {
  for (size_t i = 0; i < impl_->textures.size(); ++i) releaseTexture(static_cast<TextureHandle>(i + 1));
  impl_->textures.clear();
  impl_->selected = kNoTexture;
}

void OpenGLRenderer3D::clearDepth() {
  Impl& m = *impl_;
  if (!m.ok) return;
  flush();
  m.gl.glDisable(GL_SCISSOR_TEST);
  m.gl.glDepthMask(GL_TRUE);
  m.gl.glClearDepth(1.0);
  if (m.stencil) {
    m.gl.glStencilMask(0xFF);
    m.gl.glClearStencil(0);
  }
  m.gl.glClear(m.stencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

void OpenGLRenderer3D::clearColour(uint32_t colour) {
  Impl& m = *impl_;
  if (!m.ok) return;
  flush();
  m.gl.glDisable(GL_SCISSOR_TEST);
  m.gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  m.gl.glClearColor(static_cast<float>(redOf(colour)) / 255.0f, static_cast<float>(greenOf(colour)) / 255.0f,
                    static_cast<float>(blueOf(colour)) / 255.0f, 1.0f);
  m.gl.glClear(GL_COLOR_BUFFER_BIT);
}

bool OpenGLRenderer3D::setCoverage(Coverage coverage) {
  Impl& m = *impl_;
  if (!m.ok || !m.stencil) return false;
  if (coverage != m.coverage) {
    flush();
    m.coverage = coverage;
  }
  return true;
}

void OpenGLRenderer3D::clearCoverage() {
  Impl& m = *impl_;
  if (!m.ok || !m.stencil) return;
  flush();
  m.gl.glDisable(GL_SCISSOR_TEST);
  m.gl.glStencilMask(0xFF);
  m.gl.glClearStencil(0);
  m.gl.glClear(GL_STENCIL_BUFFER_BIT);
}

void OpenGLRenderer3D::flush() {
  Impl& m = *impl_;
  if (!m.ok || m.batch.empty()) return;
  m.readCurrent = false;
  const GL& gl = m.gl;
  const ViewRect& r = projection_.view();
  const int w = r.width(), h = r.height();
  const int glY = m.targetHeight - 1 - r.bottom;
  gl.glViewport(r.left, glY, w, h);
  gl.glScissor(r.left, glY, w, h);
  gl.glEnable(GL_SCISSOR_TEST);
  // x_ndc = 2f/W * right/depth: the software back-end's projection about the view's centre.
  const double f = projection_.focal(), n = m.nearDistance, F = m.farDistance;
  double p[16] = {};
  p[0] = 2.0 * f / w;
  p[5] = 2.0 * f / h;
  p[10] = -(F + n) / (F - n);
  p[11] = -1.0;
  p[14] = -2.0 * F * n / (F - n);
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadIdentity();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadMatrixd(p);
  gl.glDisable(GL_CULL_FACE);
  gl.glDisable(GL_BLEND);
  gl.glDisable(GL_ALPHA_TEST);
  gl.glDisable(GL_FOG);
  gl.glDisable(GL_LIGHTING);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(m.state.depthTest ? GL_LESS : GL_ALWAYS);
  gl.glDepthMask(m.state.depthWrite ? GL_TRUE : GL_FALSE);
  gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Coverage in the stencil's lowest bit: set where drawn (Mark), drawn only where clear (Under).
  if (m.coverage == Coverage::Off) {
    gl.glDisable(GL_STENCIL_TEST);
  } else {
    gl.glEnable(GL_STENCIL_TEST);
    gl.glStencilMask(0x01);
    const bool mark = m.coverage == Coverage::Mark;
    gl.glStencilFunc(mark ? GL_ALWAYS : GL_EQUAL, mark ? 1 : 0, 0x01);
    gl.glStencilOp(GL_KEEP, GL_KEEP, mark ? GL_REPLACE : GL_KEEP);
  }
  gl.glLineWidth(1.0f);
  const Impl::Program& program = m.programs[m.batchTextureCount > 1 ? Impl::kSeveral
                                            : m.batchTextureCount == 0 ? Impl::kFlat
                                            : m.batchHasFlat           ? Impl::kMixed
                                                                       : Impl::kTextured];
  gl.glUseProgram(program.id);
  gl.glUniform1f(program.depthScale, 1.0f - m.state.depthBias);
  for (int i = 0; i < m.batchTextureCount; ++i) {
    const Impl::Texture* t = m.texture(m.batchTextures[i]);  // live: a release flushes first
    gl.glActiveTexture(GL_TEXTURE0 + i);
    gl.glBindTexture(GL_TEXTURE_2D, t ? t->id : 0);
  }
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glEnableClientState(GL_COLOR_ARRAY);
  const Vertex* v = m.batch.data();
  gl.glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &v->x);
  gl.glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
  gl.glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &v->r);
  gl.glDrawArrays(m.batchMode, 0, static_cast<GLsizei>(m.batch.size()));
  m.unflushed += m.batch.size();
  if (m.unflushed >= kFlushVertices) {
    gl.glFlush();
    m.unflushed = 0;
  }
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.glDisableClientState(GL_COLOR_ARRAY);
  gl.glUseProgram(0);
  gl.glDepthMask(GL_TRUE);
  gl.glDisable(GL_STENCIL_TEST);
  m.batch.clear();
  m.batchTextureCount = 0;
  m.batchHasFlat = false;
}

void OpenGLRenderer3D::readBack(const ColourTarget& target) { readInto(target, false, 0); }

void OpenGLRenderer3D::readBackUnderKey(const ColourTarget& target, uint32_t key) { readInto(target, true, key); }

void OpenGLRenderer3D::readInto(const ColourTarget& target, bool keyed, uint32_t key) {
  Impl& m = *impl_;
  if (!m.ok || !target.pixels || target.width <= 0 || target.height <= 0) return;
  flush();
  const int w = std::min(target.width, m.targetWidth), h = std::min(target.height, m.targetHeight);
  if (w <= 0 || h <= 0) return;
  std::vector<uint32_t>& rows = m.readRows;  // kept: no allocation per frame
  rows.resize(static_cast<size_t>(w) * h);
  m.gl.glDisable(GL_SCISSOR_TEST);
  m.gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  const bool rgba = m.readsRGBA;
  m.gl.glReadPixels(0, m.targetHeight - h, w, h, rgba ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  m.readWidth = w;
  m.readHeight = h;
  m.readCurrent = true;
#if defined(__SSE2__)
  const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
#endif
  // OpenGL rows run bottom to top.
  const BandPool::Job merge = [&](int band) {
    for (int y = band * kPassRows; y < std::min(h, (band + 1) * kPassRows); ++y) {
      const uint32_t* src = rows.data() + static_cast<size_t>(h - 1 - y) * w;
      uint32_t* dst = target.pixels + static_cast<size_t>(y) * target.stride;
      int x = 0;
#if defined(__SSE2__)
      // Four pixels at a time; under the key, the scene's pixel where the page has the key.
      for (; x + 4 <= w; x += 4) {
        const __m128i s = kitPixels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), rgba);
        __m128i* to = reinterpret_cast<__m128i*>(dst + x);
        if (keyed) {
          const __m128i d = _mm_loadu_si128(to), onKey = _mm_cmpeq_epi32(d, keys);
          _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(onKey, s), _mm_andnot_si128(onKey, d)));
        } else {
          _mm_storeu_si128(to, s);
        }
      }
#endif
      for (; x < w; ++x)
        if (!keyed || dst[x] == key) dst[x] = kitPixel(src[x], rgba);
    }
  };
  m.pool.run(0, merge, (h + kPassRows - 1) / kPassRows, merge);
}

bool OpenGLRenderer3D::changedTiles(const Buffer& page, int tile, std::vector<Rect>& tiles) const {
  Impl& m = *impl_;
  tiles.clear();
  if (!m.ok || !m.readCurrent || !m.batch.empty() || page.width() != m.readWidth || page.height() != m.readHeight ||
      tile < 4)
    return false;
  const int w = page.width(), h = page.height(), columns = (w + tile - 1) / tile;
  const bool rgba = m.readsRGBA;
  const int bands = (h + tile - 1) / tile;
  const uint32_t* pixels = page.pixels();
  std::vector<uint8_t>& changed = m.changed;
  changed.assign(static_cast<size_t>(bands) * columns, 0);
  const BandPool::Job compare = [&](int band) {
    uint8_t* flags = changed.data() + static_cast<size_t>(band) * columns;
    for (int y = band * tile; y < std::min(h, (band + 1) * tile); ++y) {
      const uint32_t* read = m.readRows.data() + static_cast<size_t>(h - 1 - y) * w;  // bottom to top
      const uint32_t* row = pixels + static_cast<size_t>(y) * w;
      for (int c = 0; c < columns; ++c) {
        if (flags[c]) continue;
        const int x1 = std::min(w, (c + 1) * tile);
        int x = c * tile;
        bool differs = false;
#if defined(__SSE2__)
        __m128i any = _mm_setzero_si128();
        for (; x + 4 <= x1; x += 4)
          any = _mm_or_si128(any, _mm_xor_si128(kitPixels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(read + x)), rgba),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x))));
        differs = _mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) != 0xFFFF;
#endif
        for (; x < x1 && !differs; ++x) differs = kitPixel(read[x], rgba) != row[x];
        flags[c] = differs;
      }
    }
  };
  m.pool.run(0, compare, bands, compare);
  for (int band = 0; band < bands; ++band)
    for (int c = 0; c < columns; ++c)
      if (changed[static_cast<size_t>(band) * columns + c])
        tiles.push_back({c * tile, std::min(w, (c + 1) * tile) - 1, band * tile, std::min(h, (band + 1) * tile) - 1});
  return true;
}

}  // namespace kx::kit
