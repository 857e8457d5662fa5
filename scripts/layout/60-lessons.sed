# The lesson runner's skeleton: include paths, build paths and the class names named after the executable, old -> new.
# Usage: git grep -lE 'lessons/|SiltraCore|ProgramaSiltra' | xargs sed -i -f scripts/layout/60-lessons.sed
s#"lessons/core/siltra_core\.h"#"lessons/core/lessons_core.h"#g
s#"lessons/core/estado\.h"#"lessons/core/state.h"#g
s#"lessons/forms/programa\.h"#"lessons/forms/program.h"#g
s#\bcore/siltra_core\.\(h\|cpp\)\b#core/lessons_core.\1#g
s#\bcore/estado\.h\b#core/state.h#g
s#\bforms/programa\.\(h\|cpp\)\b#forms/program.\1#g
s/\bSiltraCore\b/LessonsCore/g
s/\bProgramaSiltra\b/Program/g
