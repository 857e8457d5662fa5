# The book viewer on the one program skeleton: its tests' folders (core/, forms/), old -> new.
# Usage: git grep -l 'tests/books/form_fixture' -- tests/books | xargs sed -i -f scripts/layout/60-books.sed
s#"tests/books/form_fixture\.h"#"tests/books/forms/form_fixture.h"#g
