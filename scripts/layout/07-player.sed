# The player split into its widget-free core and its forms: old include path -> new.
# Usage: git grep -l player/core | xargs sed -i -f scripts/layout/07-player.sed
s#"player/core/panel/ctr\.h"#"player/forms/panel/ctr.h"#g
s#"player/core/panel/mouse_serial\.h"#"player/forms/panel/mouse_serial.h"#g
s#"player/core/print/impressao\.h"#"player/forms/print/impressao.h"#g
s#"player/core/startup/finicial\.h"#"player/forms/startup/finicial.h"#g
s#"player/core/startup/player_application\.h"#"player/forms/startup/player_application.h"#g
s#"player/core/services/rewards\.h"#"player/forms/services/rewards.h"#g
# The activity forms' base FormaAtividade left the contract for the forms; the
# widget overloads of Perc_X, Perc_Y, Perc_X2, Perc_Y2, Aponta_Controle,
# Executa_Programa and Abre_Material_Didatico went to
# player/forms/services/window_services.h, which forma_atividade.h includes.
# For the forms' headers only (the core keeps the contract):
#   sed -i 's#"player/core/activity_contract\.h"#"player/forms/forma_atividade.h"#' player/activities/*/*.h
