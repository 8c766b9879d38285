#pragma once
// The frame drawn last, read back from the context's back buffer.
#include "Buffer.h"

// The back buffer (Bildbreite x Bildhoehe) as a kit picture, top row first, after glFinish.
kx::kit::Buffer LiesRueckpuffer();
