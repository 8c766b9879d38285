#pragma once
// The kit's 3D side drawn by our own rasteriser into a colour target: perspective-correct,
// depth-buffered, polygons and lines clipped at the near and far distance and at the view
// rectangle. Output depends only on the calls made, so it is the same on every machine and with
// any number of threads.
//
// Polygons are recorded with the state they were drawn with and queued (those wholly outside the
// view are dropped at once). A pool of threads completes the queue when flush() is called, when
// the target buffer's pixels are touched through the kit's Buffer (see QueuedDrawingHook), or
// when the target or the depth buffer is read or replaced: first the threads clip and set up
// stretches of the queue, then each takes bands of rows and draws them. Within a band everything
// is drawn in the order of the calls.
#include <memory>
#include <vector>

#include "Kit3D.h"

namespace kx::kit {

class BandPool;

class SoftwareRenderer3D : public Renderer3D {
 public:
  SoftwareRenderer3D();
  ~SoftwareRenderer3D() override;
  SoftwareRenderer3D(const SoftwareRenderer3D&) = delete;
  SoftwareRenderer3D& operator=(const SoftwareRenderer3D&) = delete;

  // The colour target every following call draws into. The depth buffer follows the target's size
  // (a new size clears it). The view rectangle is limited to the target when drawing.
  void setTarget(const ColourTarget& target);
  const ColourTarget& target() const { return target_; }

  void setView(const ViewRect& rect, double ratio) override;
  void setDepthRange(double nearDistance, double farDistance) override;
  void setRenderState(int32_t flags) override;
  void setTextureMode(int32_t mode) override;
  void setColourRGB(int red, int green, int blue) override;
  void drawPolygon(const Point3* points, int n) override;
  void drawTexturedPolygon(const TexPoint3* points, int n) override;
  void drawLine(const Point3& a, const Point3& b) override;
  TextureHandle createTexture(const uint32_t* texels, int width, int height,
                              std::optional<uint32_t> transparent) override;
  void selectTexture(TextureHandle handle) override;
  void releaseTexture(TextureHandle handle) override;
  void releaseAllTextures() override;
  void clearDepth() override;
  bool setCoverage(Coverage coverage) override;
  void clearCoverage() override;
  void flush() override;

  // Threads that draw the bands (at least 1); by default the processors this process may run on.
  void setThreadCount(int count);
  int threadCount() const { return threads_; }

  // Depth buffer value at a pixel: 1 / depth of the nearest drawn point, 0 where nothing is.
  float depthAt(int x, int y);
  int liveTextures() const;

  // Pixels between two perspective divisions along a row for a texture mode (see setTextureMode).
  static int spanLength(int32_t mode);

 private:
  using Vertex = TexPoint3;  // a textured polygon's points are queued as they come
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint32_t> texels;  // bit 24 set: transparent
  };
  struct Screen {
    double sx, sy, w, uw, vw;
  };
  // A triangle set up for drawing: its edges, the screen gradients of w = 1/z, u/z and v/z from
  // the origin (ox, oy), and everything of the state it was drawn with.
  struct Triangle {
    double topX, topY, midX, midY, botX, botY;
    double ox, oy, w, wdx, wdy, uw, udx, udy, vw, vdx, vdy;
    int rowFirst, rowLast, colFirst, colLast;
    const uint32_t* texels;  // nullptr: flat in `colour`
    int texWidth, texHeight, span;
    uint32_t colour;
    bool depthTest, depthWrite;
    Coverage coverage;
    double depthScale;  // 1/z of a point nearer by the state's depth bias: w x depthScale
  };
  struct Line {
    double m0, m1, other0, dOther, w0, dw;
    int first, last, rowFirst, rowLast, colFirst, colLast;
    bool xMajor, depthTest, depthWrite;
    Coverage coverage;
    uint32_t colour;
    double depthScale;
  };
  struct Command {
    enum Kind : uint8_t { Fill, Stroke, ClearDepth, ClearCoverage } kind;
    uint32_t index;  // Fill: the polygon (queue) or triangle (chunk); Stroke: the line
  };
  // What a polygon is clipped, projected and set up against: the projection, the depth range
  // and the drawable rectangle when it was drawn.
  struct View {
    double f, cx, cy;
    ViewPlanes planes;  // with the guard band
    int x0, y0, x1, y1;
    bool drawable;
  };
  // A polygon as recorded: its points in vertices_ and the state it was drawn with.
  struct Polygon {
    uint32_t first, count, view;
    uint32_t colour;
    const uint32_t* texels;  // nullptr: flat
    int texWidth, texHeight, span;
    bool depthTest, depthWrite;
    Coverage coverage;
    double depthScale;
    bool inside;  // every point inside the six planes: nothing to clip
  };
  // One stretch of the queue, set up by one thread: its triangles and, per band, the commands
  // touching that band, with the thread's clipping scratch.
  struct Chunk {
    std::vector<Triangle> triangles;
    std::vector<std::vector<Command>> bands;
    std::vector<Vertex> poly, scratch;
    std::vector<Screen> screen;
  };

  template <class P>
  void queuePolygon(const P* points, int n, const Texture* texture);
  static void clipPolygon(const View& view, std::vector<Vertex>& poly, std::vector<Vertex>& scratch);
  uint32_t currentView();
  void record(Command command);
  void setUpChunk(int chunk, int bands);
  void setUpPolygon(const Polygon& p, Chunk& chunk);
  static void setUpTriangle(const View& view, const Polygon& p, const Screen& a, const Screen& b,
                            const Screen& c, Chunk& chunk);
  void drawBand(int band);
  void fillRows(const Triangle& t, int yFrom, int yTo);
  template <Coverage C>
  void fillRowsAs(const Triangle& t, int yFrom, int yTo);
  void strokeRows(const Line& l, int yFrom, int yTo);
  const Texture* selected() const;
  void discardQueue();
  static void completeQueuedFor(const uint32_t* begin, const uint32_t* end);

  ColourTarget target_;
  std::vector<float> depth_;
  std::vector<uint8_t> covered_;  // per pixel of the depth buffer: 1 drawn under Coverage::Mark
  int depthWidth_ = 0, depthHeight_ = 0;
  double near_ = 1.0, far_ = 15000.0;
  RenderState state_;
  Coverage coverage_ = Coverage::Off;
  int span_ = 8;
  uint32_t colour_ = 0xFFFFFF;
  std::vector<Texture> textures_;  // index = handle - 1; empty texels: free slot
  TextureHandle selected_ = kNoTexture;
  std::vector<Vertex> poly_, scratch_;  // lines' clipping on the calling thread

  // The queue: the calls in order, the recorded polygons and their points, the set-up lines, the
  // views; at the flush, the chunks the queue is set up in.
  std::vector<Command> commands_;
  std::vector<Polygon> polygons_;
  std::vector<Vertex> vertices_;
  std::vector<Line> lines_;
  std::vector<View> views_;
  bool viewChanged_ = true;
  std::vector<Chunk> chunks_;
  int chunksUsed_ = 0;
  std::vector<std::vector<uint32_t>> retired_;  // texels released while still queued
  bool queued_ = false;
  int threads_ = 1;
  std::unique_ptr<BandPool> pool_;
};

}  // namespace kx::kit
