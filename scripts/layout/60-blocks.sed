# The block runner's skeleton: include paths, build paths, class and target names named after the executable, old -> new.
# Usage: git grep -lE 'blocks/|Zududo(Core|Host|Programa)|zududo_fixture' | xargs sed -i -f scripts/layout/60-blocks.sed
s#"blocks/core/zududo_core\.h"#"blocks/core/blocks_core.h"#g
s#"blocks/core/parametros\.h"#"blocks/core/command_line.h"#g
s#"blocks/core/dravin\.h"#"blocks/core/state.h"#g
s#"blocks/forms/programa\.h"#"blocks/forms/program.h"#g
s#"tests/blocks/zududo_fixture\.h"#"tests/blocks/blocks_fixture.h"#g
s#\bcore/zududo_core\.\(h\|cpp\)\b#core/blocks_core.\1#g
s#\bcore/parametros\.\(h\|cpp\)\b#core/command_line.\1#g
s#\bcore/dravin\.h\b#core/state.h#g
s#\bforms/programa\.\(h\|cpp\)\b#forms/program.\1#g
s/\bZududoCore\b/BlocksCore/g
s/\bZududoHost\b/BlocksHost/g
s/\bZududoPrograma\b/Program/g
s/\btavelo_zududo_fixture\b/tavelo_blocks_fixture/g
s/\bzududo_fixture\.\(h\|cpp\)\b/blocks_fixture.\1/g
