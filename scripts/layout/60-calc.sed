# The calculator on the one program skeleton: its state header and its program class, old -> new.
# Usage: git grep -lE 'calc/core/estado|calc/forms/programa|CalcPrograma|core/estado\.h|forms/programa\.' -- calc tests/calc bench/calc | xargs sed -i -f scripts/layout/60-calc.sed
s#"calc/core/estado\.h"#"calc/core/state.h"#g
s#"calc/forms/programa\.h"#"calc/forms/program.h"#g
s#\bcore/estado\.h\b#core/state.h#g
s#\bforms/programa\.h\b#forms/program.h#g
s#\bforms/programa\.cpp\b#forms/program.cpp#g
s/\bCalcPrograma\b/Program/g
