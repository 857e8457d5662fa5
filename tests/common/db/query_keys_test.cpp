// The shape of record-set queries: the tables a FROM clause names and by what
// name, which queries make rows that are not table rows, and the keys put in
// front of a select list.
#include <gtest/gtest.h>

#include "common/db/query_keys.h"

namespace {

using tavelo::db::fromTables;
using tavelo::db::groupsRows;
using tavelo::db::withKeys;

// Renders each FROM reference as table=name joined by commas, so a query with no table references
// gives an empty string; "FROM PR_Projeto p" gives "PR_Projeto=p".
QString refsOf(const char* sql) {
  QStringList out;
  for (const auto& r : fromTables(QString::fromUtf8(sql))) out << r.table + u'=' + r.ref;
  return out.join(u',');
}

// A table without an alias is named by itself, a subquery in FROM or in the select list adds no
// reference, and a prefix such as main. is dropped from the table.
TEST(QueryKeys, FromTablesAndTheirNames) {
  const struct {
    const char* sql;
    const char* refs;
  } cases[] = {
      {"SELECT * FROM AL_Alunos", "AL_Alunos=AL_Alunos"},
      {"select a.x from AL_Alunos a where a.x = 1", "AL_Alunos=a"},
      {"SELECT x FROM \"AL Alunos\" AS \"A b\" ORDER BY x", "AL Alunos=A b"},
      {"Select OA.AU_Cod, CM_Nome from OA_OpcoesDeAula OA, CM_ComplementosDeAula where CM_Cod = OA.CM_Cod",
       "OA_OpcoesDeAula=OA,CM_ComplementosDeAula=CM_ComplementosDeAula"},
      {"SELECT p.PR_Cod FROM PR_Projeto p INNER JOIN PRxDI d ON (p.PR_Cod = d.PR_Cod AND d.DI_Cod IN (1, 2)) "
       "LEFT OUTER JOIN TO_Topicos ON TO_Topicos.PR_Cod = p.PR_Cod GROUP BY p.PR_Cod",
       "PR_Projeto=p,PRxDI=d,TO_Topicos=TO_Topicos"},
      {"SELECT * FROM (A INNER JOIN B ON A.k = B.k) INNER JOIN C ON C.k = B.k", "A=A,B=B,C=C"},
      {"SELECT * FROM (SELECT * FROM A) AS s, B", "B=B"},
      {"SELECT * FROM main.A x, B USING (k)", "A=x,B=B"},
      {"SELECT (SELECT max(k) FROM Z) FROM A LIMIT 3", "A=A"},
      {"SELECT 1", ""},
      {"UPDATE A SET k = 1", ""},
  };
  // The SQL goes into the failure message so that a broken case names itself.
  for (const auto& c : cases) EXPECT_EQ(refsOf(c.sql), QString::fromUtf8(c.refs)) << c.sql;
}

TEST(QueryKeys, RowsThatAreNotTableRows) {
  // A DISTINCT inside a subquery of the WHERE clause does not count.
  EXPECT_FALSE(groupsRows("SELECT * FROM A WHERE k IN (SELECT DISTINCT k FROM B)", false));
  EXPECT_TRUE(groupsRows("SELECT DISTINCT k FROM A", false));
  // With the second argument true, DISTINCT alone no longer counts, but GROUP BY still does.
  EXPECT_FALSE(groupsRows("SELECT DISTINCT k FROM A", true));
  EXPECT_TRUE(groupsRows("SELECT DISTINCT k FROM A GROUP BY k", true));
  EXPECT_TRUE(groupsRows("SELECT k FROM A UNION SELECT k FROM B", false));
  // Keywords inside quotes are text or names, not clauses.
  EXPECT_FALSE(groupsRows("SELECT 'GROUP BY' AS t, \"DISTINCT\" FROM A", false));
}

TEST(QueryKeys, KeysGoFirstAndAfterADistinctRow) {
  // Each reference gets its quoted rowid, in the order given, before the selected columns.
  EXPECT_EQ(withKeys("SELECT a.x FROM T a", {"a"}, false),
            QStringLiteral("SELECT \"a\".rowid, a.x FROM T a"));
  EXPECT_EQ(withKeys("select DISTINCT x, y FROM T, U", {"T", "U"}, true),
            QStringLiteral("select DISTINCT \"T\".rowid, \"U\".rowid, x, y FROM T, U"));
  // A statement that is not a SELECT gets no keys: the result is an empty string.
  EXPECT_EQ(withKeys("PRAGMA table_info(T)", {"T"}, false), QString());
}

}  // namespace
