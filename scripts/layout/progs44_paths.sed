s#"setup/folder_ops\.h"#"setup/core/folder_ops.h"#g
s#"setup/importa_imagens\.h"#"setup/core/importa_imagens.h"#g
s#"setup/m_install\.h"#"setup/core/m_install.h"#g
s#"setup/f_install\.h"#"setup/forms/f_install.h"#g
