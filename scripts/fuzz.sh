#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) into ./build-fuzz,
# seeds them from the demo installation and runs them; a crash fails the run.
#
#   scripts/fuzz.sh                       every target a fixed number of inputs from its seeds
#                                         and a fixed random seed, a few seconds each (./test)
#   scripts/fuzz.sh -t 600 -k fuzz_hoehen one target 10 min, keeping its corpus in
#                                         build-fuzz/corpus/<target>/ for the next run
#   -j N                                  at most N targets at a time (default: one per core)
#
# Without clang++ it says so and does nothing. Crash inputs land in build-fuzz/crashes/; a
# target's log is build-fuzz/logs/<target>.log. Run a crash input again with
# `build-fuzz/fuzz/<target> <file>`.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=0
keep=0
jobs_max=$(nproc)
while getopts "t:kj:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    k) keep=1 ;;
    j) jobs_max=$OPTARG ;;
    *) echo "usage: $0 [-t seconds] [-k] [-j parallel targets] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, the fuzz targets are skipped"
  exit 0
fi

out=build-fuzz
if [ ! -f $out/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B $out -G Ninja -DKX_FUZZ=ON -DKX_BUILD_TESTS=OFF \
    -DKX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build $out -j "$(nproc)" --target fuzz_targets

# Seeds: the demo installation's files, from the ordinary build's generator.
if [ ! -x build/bin/kestrix_demo ]; then ./scripts/build.sh kestrix_demo; fi
demo=$out/demo
rm -rf "$demo" $out/seeds
build/bin/kestrix_demo "$demo" >/dev/null
d=$demo/Daten
seed() {  # seed TARGET FILE...
  mkdir -p $out/seeds/$1
  local t=$1; shift
  cp "$@" $out/seeds/$t/
}
seed fuzz_setupfile $d/KSXInfo.txt
seed fuzz_einstellungen $d/KSXInfo.txt
seed fuzz_flugzeugdaten $d/AC-Daten/Kestrel15/Kestrel15ACData.txt
seed fuzz_cockpit $d/AC-Daten/Kestrel15/Kestrel15Cockpit.txt
seed fuzz_kumpelinfo $d/Objekte/Kumpelinfo.txt
seed fuzz_airportinfo $d/Landschaften/Hochwald/Airportinfo.txt
seed fuzz_thermikkarte $d/Landschaften/Hochwald/Hochwald.tvi
seed fuzz_kachelindex $d/Landschaften/Hochwald/LRHochwald.tei $d/Landschaften/Hochwald/HRHochwald.tei
seed fuzz_patchinfo $d/Landschaften/Hochwald/patchinfo.txt
seed fuzz_menudateien $demo/EXE/MENU.INI $d/Menu/Szenarios2.ini $d/AC-Daten/Kestrel15/Flugzeug.ini \
  $d/Objekte/Kumpelinfo.txt
seed fuzz_aufgabendateien $d/Menu/Szenarios2.ini $d/Menu/Dreieck.WPS \
  $d/Landschaften/Hochwald/Airportinfo.txt
seed fuzz_polardatei $d/AC-Daten/Kestrel15/Kestrel15ACData.txt
seed fuzz_ergebnisdatei $d/Allgemeines/results.txt
# The track's first samples: the whole flight is too large to mutate.
mkdir -p $out/seeds/fuzz_flugwegdatei
head -n 30 $d/Allgemeines/flightpath.trs >$out/seeds/fuzz_flugwegdatei/flightpath.trs
seed fuzz_pcx $d/Allgemeines/Logo.pcx
seed fuzz_bmp $d/Menu/GelbSchwarz.BMP
seed fuzz_jpeg $d/Allgemeines/schreibtisch.jpg
seed fuzz_wav $d/Sound/button.wav $d/Sound/blip.wav
# The height file's header and first values: the whole grid is too large to mutate.
mkdir -p $out/seeds/fuzz_hoehen
head -n 40 $d/Landschaften/Hochwald/heights.txh >$out/seeds/fuzz_hoehen/heights.txh
# The KX41 import: an export of the demo installation's files, written with the library's builder.
mkdir -p $out/seeds/fuzz_resultfile
$out/fuzz/kx41_seed "$demo" Kestrel15 $out/seeds/fuzz_resultfile/Kestrel15.KX41
seed fuzz_cairnset $demo/EXE/CAIRNSET.INI $d/Menu/HochwaldMAP.cal $d/Menu/WPListe.txt \
  $d/Menu/UserWPListe.txt $d/Landschaften/Hochwald/Airportinfo.txt
# A GPS track of a few points: the demo installation holds none.
mkdir -p $out/seeds/fuzz_spur
printf 'N51\xb045.12 E009\xb020.50 14.06.26 12:11:36\r\nN51\xb046.03 E009\xb021.91 14.06.26 12:12:06\r\nS00\xb000.00 W179\xb059.99 31.12.49 23:59:59\r\n' \
  >$out/seeds/fuzz_spur/track.TRK
seed fuzz_kartenbeschreibung $d/Landschaften/Hochwald/HochwaldICAO.inf
seed fuzz_nachbesprechung $d/Allgemeines/Highscore.txt $d/Landschaften/Hochwald/Airportinfo.txt
head -n 6 $d/Landschaften/Hochwald/heights.txh >$out/seeds/fuzz_nachbesprechung/heights.txh
# Tallyview: an archived flight's result file, NUL, its track around the start, NUL, its settings.
mkdir -p $out/seeds/fuzz_tallyview
{ cat $demo/Archiv/Dreieck-A.rst; printf '\0'; printf '30\r\n'; sed -n 340,369p $demo/Archiv/Dreieck-A.trs
  printf '\0'; cat $demo/Archiv/Dreieck-A.ifo; } >$out/seeds/fuzz_tallyview/Dreieck-A
# The scenery's models and files, the traffic, the airfields with their objects, the effects, and
# the launcher's preview model and registration marks.
hochwald=$d/Landschaften/Hochwald
seed fuzz_dddmodell $d/Objekte/Halle.DDD $d/Objekte/winde.DDD $d/Objekte/zugvogel.DDD
seed fuzz_autogen $hochwald/AutoGenObjekte.txt $hochwald/AutoGenDefinition.txt
seed fuzz_verkehr $hochwald/MoveObjects.txt
seed fuzz_platzierteobjekte $hochwald/placedobjects.txt
mkdir -p $out/seeds/fuzz_flugplatz
{ cat $hochwald/Airportinfo.txt; printf '\0'; cat $d/Objekte/airportobjects.txt; } >$out/seeds/fuzz_flugplatz/Hochwald
seed fuzz_effektdatei $d/Allgemeines/KSXEffects.FFE
seed fuzz_vorschau $d/AC-Daten/Kestrel15/Vorschau.mdl
seed fuzz_kennzeichen $d/AC-Daten/Kestrel15/Kestrel15.POS
# Inputs of faults found before, so that every run tries them again.
awk 'NR == 4 { $0 = "-2147483648 !screen size\r" } { print }' $d/KSXInfo.txt \
  >$out/seeds/fuzz_einstellungen/screen-size-int-min
awk 'NR == 33 { n = $1 } NR > 33 && NR == 65 + n { $0 = "9223372036854775807 !video MB\r" }
     { print }' $d/KSXInfo.txt >$out/seeds/fuzz_einstellungen/video-size-int64-max
printf 'Hochwald heights\r\n9.25\r\n0\r\n5e19\r\n51.75\r\n' \
  >$out/seeds/fuzz_hoehen/bounds-5e19
printf 'Hochwald hei\n0.00208332\r\n5083308332\r\n52\r\n0\r\n' \
  >$out/seeds/fuzz_hoehen/degrees-5e9
printf 'HochwaldThermik.pcx\r\n256\r\n256\r\n-3e38\r\n10\r\n51\r\n52\r\n' \
  >$out/seeds/fuzz_thermikkarte/west-beyond-float
# An airfield far outside the map (the planner's circles) and a heading beyond any integer (the
# debriefing's replay arrow).
awk 'NR == 11 || NR == 12 { $0 = "1e30 -1e30\r" } { print }' $d/Landschaften/Hochwald/Airportinfo.txt \
  >$out/seeds/fuzz_cairnset/airfield-1e30
printf '2\r\n1 43200 51.7 9.3 500 300 0 0 1e30 25 0 0 0\r\n100 0 0\r\n' \
  >$out/seeds/fuzz_flugwegdatei/heading-1e30
# Language texts: language (4 bytes), units, row, then a text from the demo.
mkdir -p $out/seeds/fuzz_sprachtexte
for l in 1 2 3; do
  { printf "\\x0$l\\x00\\x00\\x00\\x0$((l % 2))\\x0$l"; cat $d/AC-Daten/Kestrel15/Beschr_*.txt; } \
    >$out/seeds/fuzz_sprachtexte/$l
done
# Paths: every demo file in the Windows form, relative to EXE\ and to the root.
mkdir -p $out/seeds/fuzz_paths
n=0
while IFS= read -r f; do
  n=$((n + 1))
  printf '..\\%s' "${f//\//\\}" >$out/seeds/fuzz_paths/$n
  printf '%s' "${f^^}" >$out/seeds/fuzz_paths/$n.up
done < <(cd "$demo" && find Daten -type f | sort)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in $out/fuzz/fuzz_*; do [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi

mkdir -p $out/logs $out/crashes
# Inputs per target for the short run: a few seconds each here.
declare -A runs=(
  [fuzz_setupfile]=1500 [fuzz_einstellungen]=5000 [fuzz_hoehen]=8000 [fuzz_airportinfo]=6000
  [fuzz_kumpelinfo]=8000 [fuzz_jpeg]=2000 [fuzz_flugzeugdaten]=50000 [fuzz_cockpit]=40000
  [fuzz_pcx]=50000 [fuzz_bmp]=500000 [fuzz_wav]=500000 [fuzz_sprachtexte]=50000
  [fuzz_paths]=15000 [fuzz_thermikkarte]=10000 [fuzz_kachelindex]=5000 [fuzz_patchinfo]=5000
  [fuzz_polardatei]=20000 [fuzz_menudateien]=2000 [fuzz_aufgabendateien]=10000 [fuzz_ergebnisdatei]=30000 [fuzz_flugwegdatei]=30000
  [fuzz_resultfile]=4000 [fuzz_cairnset]=2000 [fuzz_spur]=10000 [fuzz_kartenbeschreibung]=30000
  [fuzz_nachbesprechung]=3000 [fuzz_tallyview]=2000 [fuzz_dddmodell]=1200 [fuzz_autogen]=300
  [fuzz_verkehr]=2000 [fuzz_platzierteobjekte]=400 [fuzz_flugplatz]=800 [fuzz_effektdatei]=50000
  [fuzz_vorschau]=2500 [fuzz_kennzeichen]=4000)

# Without address-space randomisation where the system allows it: the sanitizers of older clang
# releases can fail to start on kernels with more randomisation bits.
norandom=()
if setarch -R true 2>/dev/null; then norandom=(setarch -R); fi

run_one() {
  local t=$1 corpus limit leaks=1
  if [ $keep -eq 1 ]; then
    corpus=$out/corpus/$t
    mkdir -p "$corpus"
  else
    corpus=$(mktemp -d)
  fi
  if [ "$seconds" -gt 0 ]; then
    limit=-max_total_time=$seconds
  else
    limit=-runs=${runs[$t]:-10000}
    # LeakSanitizer needs ptrace, which some CI containers deny; long runs keep it.
    leaks=0
  fi
  local rc=0
  "${norandom[@]}" $out/fuzz/$t "$corpus" $out/seeds/$t -seed=1 "$limit" -timeout=60 \
    -detect_leaks=$leaks \
    -rss_limit_mb=4096 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix=$out/crashes/$t- >$out/logs/$t.log 2>&1 || rc=$?
  [ $keep -eq 1 ] || rm -rf "$corpus"
  echo $rc >$out/logs/$t.rc
  if [ $rc -eq 0 ]; then
    echo "fuzz: $t ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' $out/logs/$t.log |
      grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $t FAILED (exit $rc), log $out/logs/$t.log:"
    grep -A40 -m1 -E '^==[0-9]+==ERROR|runtime error|deadly signal|ERROR: libFuzzer' \
      $out/logs/$t.log || tail -40 $out/logs/$t.log
  fi
  return $rc
}

# One target per core at a time (-j); each leaves its exit status in logs/<target>.rc.
rm -f $out/logs/*.rc
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$t" &
done
wait
passed=0
failed=0
for t in "${targets[@]}"; do
  if [ "$(cat $out/logs/$t.rc 2>/dev/null)" = 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ $failed -eq 0 ]
