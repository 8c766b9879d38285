// The kit's hardware path (Kestrix_D3D) on a real context (SDL offscreen, EGL + llvmpipe): after
// a block load the LR window and HR textures show the block's pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Bodentexturen.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "Pictures.h"
#include "Variablen.h"

namespace {

namespace fs = std::filesystem;
using kx::kit::Pixel;
using kx::kit::rgb;

TEST(BodentexturenD3DGuiTest, WindowAndHRTexturesShowTheBlockAfterALoad) {
  // A 32 x 32 offscreen context; the test stops at once if it cannot be created, so nothing after
  // it runs without GL.
  kx::kit::test::GLContext context(32, 32);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D renderer(&kx::kit::test::GLContext::load, 32, 32);
  ASSERT_TRUE(renderer.ok());
  renderer.setView({0, 31, 0, 31}, 1.0);
  renderer.setDepthRange(1, 1000);
  kx::kit::setRenderer3D(&renderer);
  // The globals are reset before the paths and tile tables are filled, so state from earlier tests
  // cannot leak in.
  SetzeVariablenZurueck();
  SetzeBodentexturenZurueck();

  // The process id keeps the folder apart from other runs of the same test.
  const fs::path folder = fs::temp_directory_path() / ("kx_bodentexturen_d3d_" + std::to_string(getpid()));
  fs::create_directories(folder / "LRSat");
  fs::create_directories(folder / "HRSat");
  Datenpfade.LRBilder = (folder / "LRSat").string() + "/";
  Datenpfade.HRBilder = (folder / "HRSat").string() + "/";
  // 2 x 2 pictures at 20 m per pixel: north-west red, north-east green, south-west blue,
  // south-east white.
  const Pixel farben[2][2] = {{rgb(220, 30, 30), rgb(30, 200, 40)}, {rgb(30, 40, 210), rgb(250, 250, 250)}};
  for (bool hr : {false, true}) {
    // At 20 m per pixel an LR picture of 1024 pixels spans 20480 m and an HR picture of 512 pixels
    // spans 10240 m.
    const int seite = hr ? 512 : 1024;
    for (int c = 0; c < 2; ++c) {
      for (int r = 0; r < 2; ++r) {
        KachelTyp& k = hr ? HRKacheln[c][r] : LRKacheln[c][r];
        k.Name = "P" + std::to_string(c) + std::to_string(r) + ".jpg";
        k.xWest = c * seite * 20.0f;
        k.xOst = (c + 1) * seite * 20.0f;
        k.yNord = r * seite * 20.0f;
        k.ySued = (r + 1) * seite * 20.0f;
        // The colour table is indexed row first, so column c of row r gets farben[r][c].
        ASSERT_EQ(kx::kit::writeJpeg(folder / (hr ? "HRSat" : "LRSat") / k.Name, kx::kit::Buffer(seite, seite, farben[r][c]), 95),
                  kx::kit::PictureStatus::Ok);
      }
    }
  }
  LRKachelSpalten = LRKachelZeilen = HRKachelSpalten = HRKachelZeilen = 2;

  auto zeichne = [&](kx::kit::TextureHandle h) {
    renderer.clearDepth();
    renderer.setRenderState(13);
    renderer.selectTexture(h);
    // Every vertex carries texture coordinate (8, 8), so the whole quad shows one texel and the
    // centre pixel is that texel's colour.
    const kx::kit::TexPoint3 quad[4] = {{-20, 20, 10, 8, 8}, {20, 20, 10, 8, 8}, {20, -20, 10, 8, 8}, {-20, -20, 10, 8, 8}};
    renderer.drawTexturedPolygon(quad, 4);
    std::vector<uint32_t> bild(32 * 32, 0);
    renderer.readBack({bild.data(), 32, 32, 32});
    return bild[16 * 32 + 16];
  };
  // A tolerance below 8 per channel absorbs the loss from saving at JPEG quality 95.
  auto near = [](Pixel p, Pixel q) {
    return std::abs(kx::kit::redOf(p) - kx::kit::redOf(q)) < 8 && std::abs(kx::kit::greenOf(p) - kx::kit::greenOf(q)) < 8 &&
           std::abs(kx::kit::blueOf(p) - kx::kit::blueOf(q)) < 8;
  };

  ErzeugeTexturHandles();
  // 40960 m is twice 20480 m, the south-east corner of the 2 x 2 LR block.
  AugeX = AugeY = 40960;  // east and south edge: the window 4..8
  WaehleLRKachel();
  LadeLRTexturen(LRKachelSpalte, LRKachelZeile);
  EXPECT_TRUE(near(zeichne(LRTexturHandles[4][4]), farben[1][1]));
  EXPECT_TRUE(near(zeichne(LRTexturHandles[0][0]), farben[0][0]));  // store (4, 4): pixel (1000, 1000)
  // 9000 m lies inside HR column and row 0, which end at 10240 m.
  AugeX = AugeY = 9000;
  WaehleHRKachel();
  LadeHRTexturen(HRKachelSpalte, HRKachelZeile);
  EXPECT_TRUE(near(zeichne(HRTexturHandles[4][0]), farben[0][1]));  // pixel (962, 8)
  EXPECT_TRUE(near(zeichne(HRTexturHandles[0][4]), farben[1][0]));

  // The renderer is local, so it is unset before it goes out of scope.
  kx::kit::setRenderer3D(nullptr);
  SetzeBodentexturenZurueck();
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  fs::remove_all(folder, ec);
}

}  // namespace
