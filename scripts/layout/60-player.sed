# The player's skeleton: its command line and state files moved beside its core. Old include path -> new.
# Usage: git grep -lE 'player/core/(startup/linha_comando|state/core_state)' | xargs sed -i -f scripts/layout/60-player.sed
s#"player/core/startup/linha_comando\.h"#"player/core/command_line.h"#g
s#"player/core/state/core_state\.h"#"player/core/state.h"#g
# Tests of the player that run it as a process or share a fixture moved up to tests/player; the print's test to tests/player/forms.
# Usage (tests): git grep -l player/core/licao_teste | xargs sed -i -f scripts/layout/60-player.sed
s#"player/core/licao_teste\.h"#"player/licao_teste.h"#g
