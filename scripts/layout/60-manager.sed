# The script manager's skeleton: its core, state and command line named after the folder, old -> new
# (include paths, CMake source lists, class names).
# Usage: git grep -lE 'kestal_core|kestal_state|command_options|KestalCore|KestalState' | xargs sed -i -f scripts/layout/60-manager.sed
s#"manager/core/kestal_core\.h"#"manager/core/manager_core.h"#g
s#"manager/core/kestal_state\.h"#"manager/core/state.h"#g
s#"manager/core/command_options\.h"#"manager/core/command_line.h"#g
s#\bcore/kestal_core\.\(h\|cpp\)\b#core/manager_core.\1#g
s#\bcore/kestal_state\.h\b#core/state.h#g
s#\bcore/command_options\.\(h\|cpp\)\b#core/command_line.\1#g
s/\bKestalCore\b/ManagerCore/g
s/\bKestalState\b/ManagerState/g
# The manager's tests beside what they test: tests/manager/core for manager/core, tests/manager/forms for
# manager/forms (apply to tests/manager/CMakeLists.txt only; safe to run again).
s#\([ (]\)command_options_test\.cpp#\1core/command_line_test.cpp#g
s#\([ (]\)\(lesson_text_test\|script_walk_test\|replies_test\|lists_test\|choice_test\|estrutura_aula_test\)\.cpp#\1core/\2.cpp#g
s#\([ (]\)\(lesson_save_test\|eletro_test\|random_requests_test\|random_save_test\|random_dispatch_test\)\.cpp#\1core/\2.cpp#g
s#\([ (]\)\(frm_kestal_test\|ass_peca_test\|gate_sequence_test\|captions_test\)\.cpp#\1forms/\2.cpp#g
