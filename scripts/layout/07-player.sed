# The player split into its widget-free core and its forms: old include path -> new.
s#"player/core/panel/ctr\.h"#"player/forms/panel/ctr.h"#g
s#"player/core/panel/mouse_serial\.h"#"player/forms/panel/mouse_serial.h"#g
s#"player/core/print/impressao\.h"#"player/forms/print/impressao.h"#g
s#"player/core/startup/finicial\.h"#"player/forms/startup/finicial.h"#g
s#"player/core/startup/player_application\.h"#"player/forms/startup/player_application.h"#g
s#"player/core/services/rewards\.h"#"player/forms/services/rewards.h"#g
