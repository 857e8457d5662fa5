# Namespaces of common/ that follow their folders (relatorio -> report, midia -> media, som -> sound,
# dbtext -> db), and the pupils' register moved from common/register to common/pupils: include and build
# paths, namespace and library target names, old -> new. Safe to run again.
# Usage: git mv common/register common/pupils && git mv tests/common/register tests/common/pupils &&
#   git grep -lE 'relatorio|midia|\bsom\b|registro|register|dbtext' | xargs sed -i -f scripts/layout/60-common.sed
s#\([\"/ (]\)common/register/#\1common/pupils/#g
s#\([\"/ (]\)common/register\([\" )]\)#\1common/pupils\2#g
s#^add_subdirectory(register)#add_subdirectory(pupils)#
s#\btavelo_register\b#tavelo_pupils#g
s#\btavelo_register_#tavelo_pupils_#g
s#\btavelo::registro\b#tavelo::pupils#g
s#\bregistro::#pupils::#g
s#\bnamespace registro\b#namespace pupils#g
s#\btavelo::relatorio\b#tavelo::report#g
s#\brelatorio::#report::#g
s#\bnamespace relatorio\b#namespace report#g
s#\btavelo::midia\b#tavelo::media#g
s#\bmidia::#media::#g
s#\bnamespace midia\b#namespace media#g
s#\btavelo::som\b#tavelo::sound#g
s#\bsom::#sound::#g
s#\bnamespace som\b#namespace sound#g
s#\btavelo::dbtext\b#tavelo::db#g
s#\bdbtext::#db::#g
s#\bnamespace dbtext\b#namespace db#g
