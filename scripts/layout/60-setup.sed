# The installer's skeleton: include paths, build paths and the core's class name, old -> new.
# Usage: git grep -lE 'm_install|MInstall' | xargs sed -i -f scripts/layout/60-setup.sed
s#"setup/core/m_install\.h"#"setup/core/setup_core.h"#g
s#\bcore/m_install\.\(h\|cpp\)\b#core/setup_core.\1#g
s#\bm_install_test\.cpp\b#core/setup_core_test.cpp#g
s#\bm_install\.h\b#setup_core.h#g
s/\bMInstall\b/SetupCore/g
