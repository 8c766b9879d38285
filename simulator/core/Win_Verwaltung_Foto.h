#pragma once
// Screenshots, turn-point photos, the logo and the video recording.
//
// Photos are 24-bit RLE PCX files (the variant the slide show and the debriefing program read) of
// the whole page `Bildschirmpuffer`, in the photo folder, named after the landscape. A build whose
// 3D view is not drawn into the page reads it there first (kx::sim::backend::readFrameIntoPage);
// the callers do that before they save a photo.
//
// The video is an AVI file (`Videodatei`) of `AviBreite` x `AviHoehe` frames at `AviBildrate`,
// codec `AviCodec` (recordedAviCodec: Motion-JPEG for the compressed codecs older settings
// files name), written one frame per frame step while `VideoaufnahmeLaeuft` = 1. It stops
// for the rest of the run at `AviGroesse` MB of its own, when the free space where it lies falls
// below kVideoReserve, or before the file's 32-bit size fields would overflow. A recording that
// stops or is switched off before its first frame says so on the message line. The free space
// comes from kx::system::diskSpace(); the working folder never changes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern uint8_t AviOffen;           // the video file is open
extern uint8_t VideospeicherVoll;  // the recording reached its limit; stays set for the run
extern int32_t Videobildzahl;      // frames written
// The logo's texture (the kit builds: the kit buffer holding the picture; Kestrix_GL: its OpenGL
// texture name); 9999 until the logo is first loaded.
extern uint32_t Logotextur;

// Free bytes the recording always leaves where the video lies, for the track and result files
// written at the end of the run.
inline constexpr int64_t kVideoReserve = int64_t(50) * 1024 * 1024;
// A numbered screenshot is written only with more than this many bytes free.
inline constexpr int64_t kFotoMindestfrei = 5000000;

// Kind 0: the numbered screenshot NummerierterFotoname(<photo folder><landscape>), written only
// with more than kFotoMindestfrei bytes free in the photo folder. Kinds 1..4: `<landscape>-WP1`,
// `-WP2`, `-Start`, `-Finish` (.PCX), overwritten. Returns the file name (Windows form) in every
// case, also when nothing was written.
std::string Bildschirmfoto(int32_t art);
// `anfang` + n + ".PCX" for the first n = 1, 2, ... whose file `vorhanden` does not report; n has
// five digits with leading zeros (00001 .. 99999) and goes on past 99999 (100000, 100001, ...), so
// an existing screenshot is never replaced.
std::string NummerierterFotoname(const std::string& anfang,
                                 const std::function<bool(const std::string&)>& vorhanden);

// Opens the video file; on failure recording is switched off (`AviOffen`, `VideoaufnahmeLaeuft`
// 0) until the pilot switches it on again.
void StarteVideoaufnahme();
// One video frame of the kit builds, taken from `Bildschirmpuffer`.
void NimmVideobildAuf();
// The frame capture of every build: `liesBild` fills the frame (Bildbreite x Bildhoehe pixels of
// blue, green, red, bottom row first); it is scaled to the video's size only when the sizes differ.
void NimmVideobild(const std::function<void(std::vector<uint8_t>&)>& liesBild);
// "Video: no frame recorded" on the message line (and stderr): a recording ended empty.
void MeldeVideoOhneBild();
// End of the run: closes the file (index and sizes written) and frees the frame arrays.
void BeendeVideoaufnahme();

// The kit builds' logo: "Logo.pcx" (128 x 128) into a kit buffer, drawn 1:1 with its top-left
// corner at (Bildbreite - 137, 20).
void LadeLogo();
void ZeichneLogo();

// Start values of this unit's state (closes an open recording).
void SetzeFotoZurueck();
