#!/usr/bin/env bash
# Installs what is missing, builds the suite, lays out the demo installation
# (tavelo-demo) and starts the lesson runner, which starts the script manager;
# the pupil walks the lesson tree to a script that the manager runs in the
# player. Without a display it says how to run it under a virtual one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
install_missing
build_suite

BIN="$BUILD_DIR/bin"
echo "Built: $(ls "$BIN" 2>/dev/null | tr '\n' ' ')"

if [ ! -x "$BIN/tavelo-demo" ]; then
  echo "The demo installer (tavelo-demo) was not built." >&2
  exit 1
fi

# The installer prints key=value lines: data folder, configuration file, script, pupil, class.
saida=$("$BIN/tavelo-demo")
valor() { sed -n "s/^$1=//p" <<<"$saida"; }
dados=$(valor dados)
cfg=$(valor cfg)
echo "Demo installation in $dados (set TAVELO_DATA_DIR to choose another folder)."

comando=("$BIN/siltra" "/cfg:$cfg")
# The block runner with the demo's blocks of level F1 (months March and April).
blocos=("$BIN/zududo" "/CD" "/CFG:$cfg" "/NIVEL:F1")
echo "The block runner with the demo's blocks: $(printf '%q ' "${blocos[@]}")"

faltam=()
for programa in siltra kestal ruvo; do
  [ -x "$BIN/$programa" ] || faltam+=("$programa")
done
if ((${#faltam[@]})); then
  echo "Not built yet: ${faltam[*]}; the demo needs the lesson runner (siltra), the script manager (kestal)"
  echo "and the player (ruvo)."
  echo "Once they are built, start it with:"
  echo "  $(printf '%q ' "${comando[@]}")"
  exit 0
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the lesson runner. To reach the demo script \"Ache a figura\": the star (\"Atenção\"),"
  echo "the option \"1\", the star again, then the medal; click the passing figure when it is the target."
  echo "Closing the runner (or Ctrl+C) closes the script manager too."
  exec "${comando[@]}"
fi

echo "No display (DISPLAY and WAYLAND_DISPLAY are not set). To run the demo script under a virtual display:"
echo "  xvfb-run -a -s '-screen 0 1280x1024x24' $(printf '%q ' "${comando[@]}")"
echo "or start a server yourself and point the programs at it:"
echo "  Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp -noreset &"
echo "  DISPLAY=:99 $(printf '%q ' "${comando[@]}")"
