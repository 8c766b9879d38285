/*
 * Sends the glider's position as NMEA sentences over a serial port, once a second. PruefeTimer1 is
 * polled once per pass of the frame loop and fires WriteKavir when the interval armed by
 * SetzeTimer1 has passed. WriteKavir hands the flight state to SendNmeaSentences, which builds a
 * GGA and an RMC sentence for the current UTC time and writes them. The port is the one given to
 * useSerialPort, or else a termios port created on first use and opened with KavirPort. Failures
 * go through warne, which logs at most one message a minute.
 */
#include "KAVIR_Unit.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "NumberFormat.h"
#include "SerialPort.h"
#include "SimulatorServices.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

std::string KavirPort;

namespace {

// Injected port, not owned; while it is null, port() falls back to g_termios, which this unit owns
// and creates lazily.
kx::system::SerialPort* g_port = nullptr;
std::unique_ptr<kx::system::TermiosSerialPort> g_termios;
bool g_timerAn = false;
int64_t g_naechsterTick = 0;  // ms
// -1 means no warning has been logged yet, so the first one always passes.
int64_t g_letzteWarnung = -1;  // ms

constexpr int64_t kIntervall = 1000;  // ms

kx::system::SerialPort& port() {
  if (g_port) return *g_port;
  if (!g_termios) g_termios = std::make_unique<kx::system::TermiosSerialPort>();
  return *g_termios;
}

// %02d pads to two digits; values above 99 print in full.
std::string zweistellig(int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", static_cast<int>(v));
  return b;
}

std::string uhrzeit(const NmeaZeit& z) { return zweistellig(z.Stunde) + zweistellig(z.Minute) + zweistellig(z.Sekunde); }

// ddmm.mmmm (latitude) or dddmm.mmmm (longitude) of the absolute value. The minutes are rounded to
// four decimals first and carry into the degrees, so 59.99999 minutes never print as "60.0000".
std::string koordinate(double grad, int gradstellen) {
  // Example: 47.5 degrees gives 28500000 ten-thousandths of a minute, so 47 degrees and 30.0000
  // minutes, printed as "4730.0000". Rounding 47.99999999 gives 28800000, which prints as
  // "4800.0000".
  const int64_t zehntausendstel = static_cast<int64_t>(std::llround(std::fabs(grad) * 600000.0));
  const int64_t ganzeGrad = zehntausendstel / 600000;
  const int64_t rest = zehntausendstel % 600000;
  char b[32];
  // The * width takes gradstellen from the argument list: 2 digits for latitude, 3 for longitude.
  std::snprintf(b, sizeof b, "%0*lld%02lld.%04lld", gradstellen, static_cast<long long>(ganzeGrad),
                static_cast<long long>(rest / 10000), static_cast<long long>(rest % 10000));
  return b;
}

// A value with one decimal in at least two characters.
std::string zahl(double v) { return kx::files::formatReal(v, 2, 1); }

// The checksum is taken over the text including its leading $, which NmeaPruefsumme skips.
std::string satz(const std::string& inhalt) { return inhalt + "*" + NmeaPruefsumme(inhalt) + "\r\n"; }

std::string position(double Breite, double Laenge) {
  return koordinate(Breite, 2) + (Breite < 0 ? ",S," : ",N,") + koordinate(Laenge, 3) + (Laenge < 0 ? ",W," : ",E,");
}

// Drops any warning that comes within 60000 ms of the last one logged.
void warne(const std::string& text) {
  const int64_t jetzt = LiesMillisekunden();
  if (g_letzteWarnung >= 0 && jetzt - g_letzteWarnung < 60000) return;
  g_letzteWarnung = jetzt;
  kx::sim::warn("serial position output: " + text);
}

}  // namespace

std::string NmeaPruefsumme(const std::string& s) {
  // Only a leading $ is skipped, and the loop stops at the first * or at the end. Example: "$A"
  // gives 0x41, so "41".
  size_t i = !s.empty() && s[0] == '$' ? 1 : 0;
  unsigned int x = 0;
  for (; i < s.size() && s[i] != '*'; ++i) x ^= static_cast<unsigned char>(s[i]);
  char b[4];
  std::snprintf(b, sizeof b, "%02X", x & 0xFFu);
  return b;
}

std::string GGASatz(const NmeaZeit& zeit, double Breite, double Laenge, double Hoehe) {
  // Altitude is written in metres with one decimal; the trailing fields are left empty.
  return satz("$GPGGA," + uhrzeit(zeit) + ".00," + position(Breite, Laenge) + "1,07,1.1," + zahl(Hoehe) + ",M,,M,,");
}

std::string RMCSatz(const NmeaZeit& zeit, double Breite, double Laenge, double Geschwindigkeit, double Kurs) {
  // km/h to knots: dividing by 3.6 gives m/s, then dividing by 0.5144 gives knots. So 100 km/h
  // gives about 54.0 knots.
  const double knoten = Geschwindigkeit / 3.6 / 0.5144;
  // The date is ddmmyy, with the year taken modulo 100.
  return satz("$GPRMC," + uhrzeit(zeit) + ".00,A," + position(Breite, Laenge) + zahl(knoten) + "," + zahl(Kurs) +
              "," + zweistellig(zeit.Tag) + zweistellig(zeit.Monat) + zweistellig(zeit.Jahr % 100) + ",,");
}

NmeaZeit NmeaJetzt() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm u{};
  // gmtime_r (POSIX) splits the time into UTC calendar fields; tm_year counts from 1900 and tm_mon
  // from 0.
  gmtime_r(&t, &u);
  NmeaZeit z;
  z.Jahr = u.tm_year + 1900;
  z.Monat = u.tm_mon + 1;
  z.Tag = u.tm_mday;
  z.Stunde = u.tm_hour;
  z.Minute = u.tm_min;
  z.Sekunde = u.tm_sec;
  return z;
}

void SendNmeaSentences(double Breite, double Laenge, double Hoehe, double Geschwindigkeit, double Kurs) {
  const NmeaZeit jetzt = NmeaJetzt();
  kx::system::SerialPort& p = port();
  std::string fehler;
  // The port is opened only when it is closed; after a failed open the call returns, and the next
  // tick tries to open it again.
  if (!p.isOpen() && !p.open(KavirPort, fehler)) {
    warne(fehler);
    return;
  }
  // || short-circuits, so when the GGA write fails the RMC sentence is not sent.
  if (!p.write(GGASatz(jetzt, Breite, Laenge, Hoehe), fehler) ||
      !p.write(RMCSatz(jetzt, Breite, Laenge, Geschwindigkeit, Kurs), fehler)) {
    warne(fehler);
  }
}

void WriteKavir() {
  // Altitude is the negated FlugzeugZ, and speed is Fahrt in m/s turned into km/h.
  SendNmeaSentences(FlugzeugBreite, FlugzeugLaenge, -FlugzeugZ, Fahrt * 3.6, Kompasskurs);
}

void SetzeTimer1(bool an) {
  // The interval restarts only when a stopped timer is enabled; enabling a running timer keeps its
  // tick.
  if (an && !g_timerAn) g_naechsterTick = LiesMillisekunden() + kIntervall;
  g_timerAn = an;
}

bool Timer1Aktiv() { return g_timerAn; }

void PruefeTimer1() {
  if (!g_timerAn) return;
  const int64_t jetzt = LiesMillisekunden();
  if (jetzt < g_naechsterTick) return;
  // A late tick does not catch up: the next one follows a whole interval later.
  g_naechsterTick = jetzt + kIntervall;
  WriteKavir();
}

void useSerialPort(kx::system::SerialPort* p) { g_port = p; }

// Closes an injected port but leaves g_port set; SetzeKavirZurueck clears it.
void SchliesseKavirPort() {
  if (g_port) g_port->close();
  g_termios.reset();
}

void SetzeKavirZurueck() {
  SchliesseKavirPort();
  g_port = nullptr;
  g_timerAn = false;
  g_naechsterTick = 0;
  g_letzteWarnung = -1;
  KavirPort.clear();
}
