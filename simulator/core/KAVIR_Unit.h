#pragma once
// Unit KAVIR_Unit: the glider's position as NMEA 0183 sentences on a serial port, so that a
// navigation device or a moving-map program can follow the flight.
//
// While KavirAusgabe is 1 (set at start-up when the settings name a device, KavirPort), the
// main window's Timer1 runs: once a second WriteKavir sends one $GPGGA and one $GPRMC sentence.
// The frame loop enables the timer from frame 6 on; the slide show and the reloading of the
// ground textures stop it while they run; the end of the run stops it.
//
// Positions carry N/S and E/W by their sign with absolute values in the fields; time and date are
// the current UTC ones.
#include <cstdint>
#include <string>

namespace kx::system {
class SerialPort;
}

// The serial device the output writes to (settings file, line 79); "" when the output is off.
extern std::string KavirPort;

// Time and date of a sentence (UTC).
struct NmeaZeit {
  int32_t Jahr = 2000, Monat = 1, Tag = 1;  // full year, 1..12, 1..31
  int32_t Stunde = 0, Minute = 0, Sekunde = 0;
};

// The checksum of a sentence: the exclusive-or of every character between "$" and "*" (or the end
// of `satz`), as two upper-case hexadecimal digits.
std::string NmeaPruefsumme(const std::string& satz);

// The two sentences of one position (degrees, m, km/h, degrees), each ending with CR LF.
std::string GGASatz(const NmeaZeit& zeit, double Breite, double Laenge, double Hoehe);
std::string RMCSatz(const NmeaZeit& zeit, double Breite, double Laenge, double Geschwindigkeit, double Kurs);

// The current UTC time.
NmeaZeit NmeaJetzt();

// Builds both sentences for now and writes them, GGA first; the port is opened on the first call
// (and again after a failure). A failure is logged (rate-limited) and the next tick tries again.
void SendNmeaSentences(double Breite, double Laenge, double Hoehe, double Geschwindigkeit, double Kurs);

// The timer's handler: the glider's position, altitude (-FlugzeugZ), speed (Fahrt x 3.6) and
// course (Kompasskurs).
void WriteKavir();

// Timer1 (1000 ms): enabling a stopped timer starts its interval anew, enabling a running one
// changes nothing.
void SetzeTimer1(bool an);
bool Timer1Aktiv();
// Called once per pass of the frame loop: runs WriteKavir when the interval has passed.
void PruefeTimer1();

// The port the unit writes to: a termios port unless a test put another in its place (nullptr:
// back to termios). Not owned.
void useSerialPort(kx::system::SerialPort* port);
// Closes the port at the end of the run.
void SchliesseKavirPort();
// Timer stopped, port closed, back to termios; KavirPort empty.
void SetzeKavirZurueck();
