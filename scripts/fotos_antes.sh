#!/usr/bin/env bash
# Pictures of a screen as it was before a mend: the tree of an older commit is
# exported into a scratch folder of the build tree, built with the tests of a
# later commit laid over it, and the given tests are run there; the pictures
# they write whose names match a pattern are copied next to today's with a
# suffix ("siltra_telas_roteiros.png" -> "siltra_telas_roteiros_antes.png").
#
#   scripts/fotos_antes.sh <old commit> <tests' commit> <test file>... -- \
#       <targets> -- <ctest regex> <picture pattern> [suffix]
#
# The test files are laid over on every run; with none given, the scratch copies
# stay as they are, so that one changed there to build against the old code is kept.
# A test file given as <path>=<file> is the file of this checkout laid at
# <path> of the old tree (a picture-only test that exists nowhere else). A
# suffix given as <from>=<to> renames instead of adding: "_after_=_before_"
# keeps "item04_after_x.png" as "item04_before_x.png".
#
# Example (the lesson runner's screens before their names and places were mended):
#   scripts/fotos_antes.sh 4d7bc72^ 6951f49 tests/e2e/lessons_e2e_test.cpp -- \
#       siltra kestal ruvo test_e2e_lessons tavelo_test_programs -- \
#       'SiltraNoDemo' 'siltra_(telas|grafico)_.*'
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$raiz/build}"
antigo="$1" testes="$2"
shift 2
arquivos=()
while [[ "$1" != "--" ]]; do arquivos+=("$1"); shift; done
shift
alvos=()
while [[ "$1" != "--" ]]; do alvos+=("$1"); shift; done
shift
regex="$1" padrao="$2" sufixo="${3:-_antes}"

# Inside the build tree, at the same depth as the sources, so that ccache's
# relative paths find the objects of the current build.
nome="${PASTA_ANTES:-antes_$(git -C "$raiz" rev-parse --short "$antigo")}"
fonte="$build/$nome/src"
if [[ ! -d "$fonte" ]]; then
  mkdir -p "$fonte"
  git -C "$raiz" archive "$antigo" | tar -x -C "$fonte"
fi
for f in "${arquivos[@]}"; do
  if [[ "$f" == *=* ]]; then
    mkdir -p "$(dirname "$fonte/${f%%=*}")"
    cp "${f#*=}" "$fonte/${f%%=*}"
  else
    git -C "$raiz" show "$testes:$f" >"$fonte/$f"
  fi
done

cmake -S "$fonte" -B "$fonte/build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
nice ninja -C "$fonte/build" -j"${JOBS:-2}" "${alvos[@]}"
# Pictures left by an earlier run would pass for this one's when a test stops
# before taking its own: they go first.
shopt -s nullglob
for png in "$fonte"/build/tests/artefacts/*/*.png; do
  if [[ "$(basename "$png" .png)" =~ ^${padrao}$ ]]; then rm -f "$png"; fi
done
# The old code fails the new checks; the pictures are what is wanted here.
(cd "$fonte/build" && QT_QPA_PLATFORM=offscreen ctest -R "$regex" --timeout 600) || true

mkdir -p "$build/tests/artefacts/antes"
for origem in "$fonte"/build/tests/artefacts/*/; do
  for png in "$origem"*.png; do
    base="$(basename "$png" .png)"
    if [[ "$base" =~ ^${padrao}$ ]]; then
      if [[ "$sufixo" == *=* ]]; then
        nomeAntes="${base/"${sufixo%%=*}"/"${sufixo#*=}"}.png"
      else
        nomeAntes="${base}${sufixo}.png"
      fi
      cp "$png" "$build/tests/artefacts/antes/$nomeAntes"
      echo "$nomeAntes"
    fi
  done
done
