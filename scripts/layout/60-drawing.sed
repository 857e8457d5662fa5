# The drawing editor's skeleton: its program logic, state and command line out of core/editor into
# core/ under the skeleton's names, old -> new (include paths, CMake source lists, class names).
# Usage: git grep -lE 'ProgramaDesenho|core/editor/(programa|estado|parametros)' | xargs sed -i -f scripts/layout/60-drawing.sed
s#"drawing/core/editor/programa\.h"#"drawing/core/drawing_core.h"#g
s#"drawing/core/editor/estado\.h"#"drawing/core/state.h"#g
s#"drawing/core/editor/parametros\.h"#"drawing/core/command_line.h"#g
s#\bcore/editor/programa\.\(h\|cpp\)\b#core/drawing_core.\1#g
s#\bcore/editor/estado\.h\b#core/state.h#g
s#\bcore/editor/parametros\.\(h\|cpp\)\b#core/command_line.\1#g
s/\bProgramaDesenho\b/DrawingCore/g
# The drawing editor's tests beside what they test: tests/drawing/core (and its model and editor
# sub-folders) and tests/drawing/forms (and forms/control), the rest where they were (apply to
# tests/drawing/CMakeLists.txt only; safe to run again).
s#\([ (]\)parametros_test\.cpp#\1core/command_line_test.cpp#g
s#\([ (]\)\(carga_test\|texto_desenho_test\|marcas_test\|objetos_test\|edicao_test\|gravacao_test\)\.cpp#\1core/model/\2.cpp#g
s#\([ (]\)ferramentas_test\.cpp#\1core/editor/ferramentas_test.cpp#g
s#\([ (]\)\(comandos_test\|sequencias_test\)\.cpp#\1core/\2.cpp#g
s#\([ (]\)\(feditor_test\|formularios_test\|captions_test\|dialogos_abertos_test\)\.cpp#\1forms/\2.cpp#g
s#\([ (]\)zudozir_widget_test\.cpp#\1forms/control/zudozir_widget_test.cpp#g
# The moved tests reach the shared fixtures from the root (apply to tests/drawing/core and tests/drawing/forms).
s#"\(objetos_fixture\|banco_fixture\|instalacao_teste\)\.h"#"tests/drawing/\1.h"#g
