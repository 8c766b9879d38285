#pragma once
// The OpenGL build's model textures: a model's BMP picture (128 or 256 texels square) becomes an
// RGBA texture in a slot of the shared model texture cache (ObjekteTools_Texturen.h), with the
// colour of the picture's top-left texel as the transparent key. The resolvers look a model's
// picture up in the cache by folder + name and load it when it is missing; the renderers call them
// on the first textured face of a model whose slot is still negative.
#include <cstdint>
#include <string>

// Slots left above the one the last load attempt took (199 - slot); 0 when nothing was loaded.
extern int32_t FreieTexturplaetze;

// Loads the picture `ordner` (Windows form) + `name` as a `groesse` x `groesse` texture (128; any
// other value 256) into the first free cache slot and returns the slot; -1 when the cache is full.
// A picture that is missing, unreadable or of another size gives one console line, -1, and is not
// tried again.
int32_t LadeObjektTexturGL(int32_t groesse, uint8_t filter, uint8_t mipmaps, const std::string& ordner,
                           const std::string& name);

// Resolve texture k (0 or 1) of a model into its slot k (-1 when it cannot be loaded). Object and
// generated models follow the tree rule: pictures named "Laubbaeume..." or "Nadelbaeume..." are
// made with mipmaps and without linear filtering.
void TexturFuerObjektModellGL(int32_t modell, int32_t k);    // ObjektModelle; nothing when the slot is set
void TexturFuerFlugzeugModellGL(int32_t modell, int32_t k);  // FlugzeugModelle; the same
void TexturFuerAutoGenModellGL(int32_t modell, int32_t k);   // AutoGenModelle; names of one character: none
void TexturFuerBodenflaecheGL(int32_t modell, int32_t k);    // ground patches of ObjektModelle; no tree rule

// Forgets every model texture: the cache emptied and every model's slots -1, so that each picture
// is loaded anew on its model's next textured face (the names died with their context).
void VergissModelltexturenGL();

// ---- Pure parts -------------------------------------------------------------------------------

// Alpha of a texel of colour (r, g, b) against the key colour: 0 for the key, else its mean
// brightness, at least 10.
uint8_t TexelAlphaGL(uint8_t r, uint8_t g, uint8_t b, uint32_t schluessel);
// Whether a picture name falls under the tree rule.
bool BaumTexturGL(const std::string& name);
// A model's texture coordinate (texels of a `groesse` picture, u along a row, v down the rows, (0,
// 0) the centre of the top-left texel) as OpenGL's (s, t) of the texture LadeObjektTexturGL made,
// whose first row is the picture's bottom row.
void TexturkoordinateGL(float u, float v, int32_t groesse, float& s, float& t);
