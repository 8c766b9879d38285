#pragma once
// 2D drawing into the kit's active buffer (screen pixels; colours red, green, blue 0..255).
#include <cstdint>
#include <string_view>

// Alignment -1 left, 0 centred, 1 right; the text's lower edge at y.
void ZeichneText(int32_t x, int32_t y, int32_t ausrichtung, int32_t rot, int32_t gruen, int32_t blau,
                 std::string_view text);   // printed over the whole buffer, whatever the clip
void ZeichneText2(int32_t x, int32_t y, int32_t ausrichtung, int32_t rot, int32_t gruen,
                  int32_t blau, std::string_view text);  // clipped to the buffer's clip rectangle
void ZeichneKreis(int32_t x, int32_t y, int32_t radius, int32_t rot, int32_t gruen, int32_t blau);
void ZeichneKreisGefuellt(int32_t x, int32_t y, int32_t radius, int32_t rot, int32_t gruen, int32_t blau);
void ZeichneRechteck(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rot, int32_t gruen, int32_t blau);
void ZeichneRahmen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t randX, int32_t randY,
                   int32_t rot, int32_t gruen, int32_t blau);
void ZeichneLinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rot, int32_t gruen, int32_t blau);
// Wind or heading arrow centred at (x, y): a black and white disc, a red ring and a red head;
// direction in degrees clockwise from up. The red may be handed over as another colour (a page
// whose red and blue are exchanged on the way to the screen).
void ZeichneRichtungspfeil(int32_t x, int32_t y, float richtung, int32_t rot = 255, int32_t gruen = 0,
                           int32_t blau = 0);
